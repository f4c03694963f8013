/*
 * Shows the short-lived visuals of a battle: effects, the pair of wall effects, the popup text
 * fonts and the flying gold and experience pieces. Logic positions are converted to world space
 * first, then objects come from the create manager or, for drops, from two local free queues
 * backed by a model loaded on first use. Loads finish later than the call that began them, so
 * continuations hold handles and check that the view is still alive before touching it. The clear
 * methods release what was loaded by address.
 */
#include "App/Runtime/Battle/View/BattleSceneView.h"

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Random.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;

const char* NameOf(FFUIPoputTextType t) {
    // Indexed by the enum's value, so the names must stay in the enum's order: 0 gives "EnemyHurt"
    // and 10 gives "Buff". Values outside 0 to 10 give an empty string. The count of 11 is
    // repeated in the font methods below and has to change along with this table.
    static const char* const names[] = {
        "EnemyHurt",          "Heal",        "PlayerHurt",      "PlayerCrit", "EnemyCrit", "ExclusiveSkill",
        "ExclusiveSkillCrit", "CommonSkill", "CommonSkillCrit", "Dodge",      "Buff"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 11 ? names[i] : "";
}

ObjectAgent* BattleSceneView::PlayEffect(const std::string& name, Vell::Vector3 pos, Vell::Vector3 dir,
                                         Vell::Vector3 scale) {
    // Without a create manager, as in a battle with no views installed, effects are skipped
    // quietly; callers must accept a null result.
    if (name.empty() || Views().createManager == nullptr) return nullptr;
    ObjectAgent* agent = Views().createManager->CreateEffect(name, pos, dir, scale);
    if (agent == nullptr) {
        Vell::Log::Error("No Effect Agent Created by name: " + name);
        return nullptr;
    }
    // Once loaded the object carries a fresh effect view bound to this handle,
    // turned against `dir`.
    agent->SetOnLoadAction([dir](ObjectAgent& loaded) {
        // The action may run after this call has returned, so dir is captured by value and the
        // view is taken from the agent passed in. Reset comes first, so that it cannot undo the
        // binding and the rotation applied after it.
        IEffectController* view = loaded.GetEffectController(true);
        if (view == nullptr) return;
        view->Reset();
        view->SetObjectAgent(&loaded);
        view->ApplyReverseRotate(dir);
    });
    agent->SetPosition(pos);
    agent->SetLocalScale(scale);
    return agent;
}

void BattleSceneView::PlayEffect(const std::string& name, const TSVector& pos, const TSVector& dir) {
    PlayEffect(name, BattleMapManager::LogicToWorldPos(pos), BattleMapManager::LogicToWorldDir(dir),
               Vell::Vector3{1, 1, 1});
}

void BattleSceneView::CreateWallEffect(const std::string& effectName, Vell::Vector3 wpos, Vell::Vector3 wdir,
                                       int leftOrRight) {
    // A reference to the pointer lets the same code release and replace either side: 0 picks the
    // left wall, any other value the right.
    ObjectAgent*& slot = leftOrRight == 0 ? LeftWallObject : RightWallObject;
    // The old effect goes back before the slot is overwritten, as the slot is this view's only
    // record of it. If the new effect cannot be made, the slot ends up null.
    if (slot != nullptr && Views().createManager != nullptr) Views().createManager->Unspawn(slot);
    slot = PlayEffect(effectName, wpos, wdir, Vell::Vector3{1, 1, 1});
}

void BattleSceneView::ClearWallEffect() {
    // Each slot is set to null even when there is no create manager, so an agent is never handed
    // back twice.
    for (ObjectAgent** slot : {&LeftWallObject, &RightWallObject}) {
        if (*slot != nullptr && Views().createManager != nullptr) Views().createManager->Unspawn(*slot);
        *slot = nullptr;
    }
}

Vell::Task<void> BattleSceneView::InitBattleFonts() {
    // The view may be destroyed while a font loads, so after each wait the handle is tested before
    // any member is used.
    Vell::Ref<BattleSceneView> self = SelfAs<BattleSceneView>();
    UIPoputTextFonts.fill({});
    for (int i = 0; i < 11; ++i) {
        // The address comes from the type's name, for example "EnemyHurt_Font" for index 0. Fonts
        // load one after another, and the first failure throws, leaving the earlier ones stored.
        const std::string address = std::string(NameOf(static_cast<FFUIPoputTextType>(i))) + "_Font";
        Vell::Ref<Vell::Object> font = co_await ResManager::LoadAssetAsync<Vell::Object>(address);
        if (!self.IsAlive()) co_return;
        if (!font.IsAlive()) throw Vell::InvalidOperationError("Battle font failed to load: " + address);
        self->UIPoputTextFonts[static_cast<std::size_t>(i)] = font;
    }
}

Vell::Ref<Vell::Object> BattleSceneView::GetBattleFont(FFUIPoputTextType type) const {
    const int i = static_cast<int>(type);
    // An unset handle is returned for a type out of range and for a font that has not been loaded
    // yet.
    return i >= 0 && i < 11 ? UIPoputTextFonts[static_cast<std::size_t>(i)] : Vell::Ref<Vell::Object>{};
}

void BattleSceneView::ClearBattleFonts() {
    UIPoputTextFonts.fill({});
    // Unloads by address for all 11 types, whether or not InitBattleFonts got as far as loading
    // them.
    for (int i = 0; i < 11; ++i)
        ResManager::Unload(std::string(NameOf(static_cast<FFUIPoputTextType>(i))) + "_Font");
}

}  // namespace App::Runtime::Battle

namespace App::Runtime::Battle {

// ---- drop pieces ----------------------------------------------------------

void BattleSceneView::CreateDropItem(const TSVector& pos, DropItemModelType itemModelType,
                                     std::function<void()> callBack) {
    Vell::Vector3 world = BattleMapManager::LogicToWorldPos(pos);
    Role* player = Logic != nullptr ? Logic->MainGamePlayer() : nullptr;
    auto* view = player != nullptr ? dynamic_cast<RoleController*>(player->Controller()) : nullptr;
    // Held by handle: the player's view may go while the model loads.
    const Vell::Ref<RoleController> target =
        view != nullptr && view->IsAlive() ? view->gameObject()->GetComponent<RoleController>() : nullptr;
    // Other kinds of drop end here, with no piece made and callBack not run.
    if (itemModelType != DropItemModelType::GoldItem && itemModelType != DropItemModelType::ExpItem) return;
    // Spreads pieces that drop at the same spot: a world x of 10 lands anywhere from 8.5 to 11.5.
    // The shift is made before the branch, so it applies equally to a loaded model and to one
    // still loading.
    world.x += Vell::Random::Range(-1.5f, 1.5f);
    const bool gold = itemModelType == DropItemModelType::GoldItem;
    if ((gold ? _goldModelObj : _expModelObj).IsAlive()) {
        CreateItemModel(world, target.get(), itemModelType, std::move(callBack));
        return;
    }
    Vell::Ref<BattleSceneView> self = SelfAs<BattleSceneView>();
    // Several drops can get here before the first load completes. Each keeps its own position,
    // target and callback, and makes its own piece when its load returns.
    ResManager::LoadAssetAsync<Vell::GameObject>(
        gold ? _goldRes : _expRes, [self, world, target, itemModelType, gold,
                                    cb = std::move(callBack)](Vell::Ref<Vell::GameObject> model) {
            if (!self.IsAlive()) return;
            (gold ? self->_goldModelObj : self->_expModelObj) = model;
            // A target that vanished during the load is passed on as null, so the piece is still
            // created.
            self->CreateItemModel(world, target.IsAlive() ? target.get() : nullptr, itemModelType, cb);
        });
}

void BattleSceneView::CreateItemModel(Vell::Vector3 worldPos, RoleController* targetCtrl,
                                      DropItemModelType itemModelType, std::function<void()> callBack) {
    Vell::Ref<Vell::GameObject>* model = nullptr;
    RingQueue<Vell::Ref<Vell::GameObject>>* free = nullptr;
    if (itemModelType == DropItemModelType::GoldItem) {
        model = &_goldModelObj;
        free = &FreeGoldObjQueue;
    } else if (itemModelType == DropItemModelType::ExpItem) {
        model = &_expModelObj;
        free = &FreeExpObjQueue;
    }
    // Also reached when a load came back without a live model; the error is logged and no piece is
    // made.
    if (model == nullptr || !model->IsAlive()) {
        Vell::Log::Error("No Item Model Object Loaded, Create Failed");
        return;
    }
    Vell::Ref<Vell::GameObject> piece;
    while (!free->Empty() && !piece.IsAlive()) piece = free->Dequeue();
    Vell::Ref<DropModelCtrl> ctrl;
    // The loop above drops queued pieces that were destroyed in the meantime, so what remains is
    // either a live piece to reuse or nothing. A reused piece was hidden when it was recycled, so
    // it is moved first and then shown.
    if (piece.IsAlive()) {
        piece->transform()->position(worldPos);
        piece->transform()->rotation(Vell::Quaternion::identity());
        piece->SetActive(true);
        ctrl = piece->GetComponent<DropModelCtrl>();
        if (!ctrl.IsSet()) ctrl = piece->AddComponent<DropModelCtrl>();
    } else {
        piece = Vell::GameObject::Instantiate(*model, worldPos, Vell::Quaternion::identity());
        ResRecorder::RecordInstNew(piece->name());
        ctrl = piece->AddComponent<DropModelCtrl>();
        // Set only on new pieces: each kind has its own queue, so a reused piece already has the
        // right type.
        ctrl->dropItemModelType = itemModelType;
        // Recorded once, when the piece is made. Reused pieces are already in this list, which
        // lets ClearItemDropModel find those still in flight.
        _madePieces.push_back(ctrl);
    }
    ctrl->SetFlyTarget(targetCtrl, std::move(callBack));
}

void BattleSceneView::RecycleGoldObject(const Vell::Ref<Vell::GameObject>& obj) {
    if (!obj.IsAlive()) return;
    // Hidden before it is queued, since a free piece stays in the scene until CreateItemModel
    // shows it again.
    if (obj->activeSelf()) obj->SetActive(false);
    FreeGoldObjQueue.Enqueue(obj);
}

void BattleSceneView::RecycleExpObject(const Vell::Ref<Vell::GameObject>& obj) {
    if (!obj.IsAlive()) return;
    if (obj->activeSelf()) obj->SetActive(false);
    // Gold and experience pieces must go back to their own queues, because CreateItemModel picks
    // the queue by type and does not check what it takes out.
    FreeExpObjQueue.Enqueue(obj);
}

void BattleSceneView::ClearItemDropModel() {
    for (auto* queue : {&FreeGoldObjQueue, &FreeExpObjQueue}) {
        while (!queue->Empty()) {
            Vell::Ref<Vell::GameObject> piece = queue->Dequeue();
            if (!piece.IsAlive()) continue;
            // Balances the RecordInstNew made when the piece was instantiated, and reads the name
            // while the object is still alive.
            ResRecorder::RecordInstRel(piece->name());
            Vell::Object::Destroy(piece);
        }
    }
    // Pieces still out go too: a landing after the clean-up would credit a
    // role the battle has handed back.
    for (const Vell::Ref<DropModelCtrl>& flying : _madePieces)
        if (flying.IsAlive() && !flying->Recycled) flying->DestroySelf();
    _madePieces.clear();
    // Released by address, loaded or not: a load still in flight is cancelled.
    _goldModelObj = {};
    _expModelObj = {};
    ResManager::Unload(_goldRes);
    ResManager::Unload(_expRes);
}

Vell::Task<void> BattleSceneView::DelayHideGold(Vell::Ref<Vell::GameObject> obj, float waitTime) {
    // Both handles are kept in the coroutine across the wait, and either object may be gone by the
    // end of it. The object then goes to the shared battle pools, not to this view's free queues.
    Vell::Ref<BattleSceneView> self = SelfAs<BattleSceneView>();
    co_await Vell::Delay(waitTime);
    if (!self.IsAlive() || !obj.IsAlive()) co_return;
    Hepler::BattleObjectPoolManager::Unspawn(obj, nullptr);
}

}  // namespace App::Runtime::Battle
