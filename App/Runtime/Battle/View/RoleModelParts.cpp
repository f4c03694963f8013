// The role view's model parts: weapon parts, the wing, the ribbon, the
// ground shadow; and the completions of their loads.
#include "App/Runtime/Battle/View/RoleModelParts.h"

#include <string>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/Ribbon.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/Battle/View/ShadowModel.h"
#include "App/Runtime/Battle/View/UIFloatingText.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/MeshRenderer.h"
#include "Vell/Render/SkinnedMeshRenderer.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;

namespace {

// Hangs extra parts on a role's model and takes them down again. BindParts starts the work; wing,
// weapons and shadow arrive through asynchronous loads whose callbacks check that the view still
// lives, then instantiate the asset, parent it and enter the copy in the view's fields. The Clear
// methods work from those fields alone, so a part that is not entered there is never destroyed by
// them. The hand weapon is borrowed from the object pool instead and goes back to it. The effect
// and shadow templates are shared by the views, while each view owns its copies.
constexpr const char* kSpeechAsset = "UIFloatingText";
constexpr const char* kLevelUpEffectAsset = "Effect/fx_point_hero_levelup";
constexpr const char* kShenqiEffectAsset = "Effect/fx_point_shenqishiyong01";
constexpr const char* kShadowAsset = "clothesmale/shadow";

// An engine reset forgets the shared shadow with the assets it came from.
[[maybe_unused]] const bool shadowTemplateReset =
    (Vell::Engine::AddResetHook([] { RoleController::_clothesmaleShadowTemplate = {}; }), true);

// Slot 0 holds the level-up template and slot 1 the one for kShenqiEffectAsset; the index is not
// checked. The array is allocated on the first call and never deleted, and an engine reset empties
// the slots without moving them, so a reference or pointer to a slot stays valid while a load is
// pending.
Vell::Ref<Vell::GameObject>& SharedTemplate(int which) {
    static Vell::Ref<Vell::GameObject>* templates = [] {
        auto* t = new Vell::Ref<Vell::GameObject>[2];
        Vell::Engine::AddResetHook([t] { t[0] = t[1] = {}; });
        return t;
    }();
    return templates[which];
}

// Shows a copy and plays its particles from the start, or hides it.
void ShowCopy(const Vell::Ref<Vell::GameObject>& copy, bool show) {
    if (!copy.IsAlive()) return;
    if (!show) {
        if (copy->activeSelf()) copy->SetActive(false);
        return;
    }
    if (!copy->activeSelf()) copy->SetActive(true);
    if (const Vell::Ref<Vell::ParticleSystem> ps = copy->GetComponentInChildren<Vell::ParticleSystem>(true);
        ps.IsSet())
        ps->Play(true);
}

// Under the bone, at its origin, unturned and unscaled, shown.
void Mount(const Vell::Ref<Vell::GameObject>& part, const Vell::Ref<Vell::Transform>& bone) {
    // Parenting without keeping the world pose comes first, because the local values set next are
    // relative to the bone. Activation comes last, so the part is already in place when it
    // appears; it also brings back a wing that ResetWing had hidden.
    part->transform()->SetParent(bone, false);
    part->transform()->localPosition(Vell::Vector3::zero());
    part->transform()->localRotation(Vell::Quaternion::identity());
    part->transform()->localScale(Vell::Vector3::one());
    part->SetActive(true);
}

// Gathers renderers of one concrete type but returns them as base Renderer references, so skinned
// and plain meshes can be kept in separate lists of the same element type.
template <class R>
std::vector<Vell::Ref<Vell::Renderer>> RenderersOf(const Vell::Ref<Vell::GameObject>& part) {
    std::vector<Vell::Ref<Vell::Renderer>> out;
    for (const Vell::Ref<R>& r : part->GetComponentsInChildren<R>(true)) out.push_back(r);
    return out;
}

}  // namespace

// The wing is a model of its own, tracked in attachedModel, while the halo goes through AddEffect
// and is tracked with the view's effects. Both use the "wingpos" bone. Where a name is empty
// nothing will be loaded, so the trail is reset at once.
void RoleController::BindParts() {
    if (!IsBound()) return;
    if (!role->wingModelName.empty()) {
        AttachModel(role->wingModelName, "wingpos");
    } else {
        resetDragEffect();
    }
    if (!role->haloModelName.empty()) {
        AddEffect(role->haloModelName, "wingpos", Vell::Vector3::zero(), true, {});
    } else {
        resetDragEffect();
    }
    AddWeaponParts();
    AddRibbonModel();
    AddShadowModel();
}

void RoleController::AddWeaponParts() {
    if (!IsBound() || role->weapSkinData == nullptr) return;
    // Parts of an earlier skin go first, since the loads below append to the lists and would
    // otherwise mix two skins.
    ClearWeaponParts();
    const cfg::Combat::FFFashionCfg& skin = *role->weapSkinData;
    // The lists run in parallel; a mount point without its resource is left out.
    if (skin.Dummy.size() > skin.Resource.size())
        Vell::Log::Error("Weapon skin " + std::to_string(skin.Key) + " has more mount points than resources");
    // The shorter list sets the count: three mount points with two resources load two parts after
    // the error above, while surplus resources are passed over without a message.
    for (std::size_t i = 0; i < skin.Dummy.size() && i < skin.Resource.size(); ++i)
        loadSingleWeapon(std::string(skin.Module) + "/" + std::string(skin.Resource[i]), std::string(skin.Dummy[i]));
}

void RoleController::loadSingleWeapon(const std::string& loadPath, const std::string& bornName) {
    // The bone is looked up before the load is requested, so a missing mount point leaves no asset
    // to give back.
    const Vell::Ref<Vell::Transform> bone = getBoneTrans(bornName);
    if (!bone.IsAlive()) {
        Vell::Log::Error("没有找到武器挂点");
        return;
    }
    const Vell::Ref<RoleController> self = SelfAs<RoleController>();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        loadPath, [self, bone, loadPath](Vell::Ref<Vell::GameObject> asset) {
            if (!self.IsAlive()) return;
            // Checked again on arrival, because the bone may have been destroyed while the asset
            // was loading.
            if (asset.IsAlive() && bone.IsAlive()) {
                Vell::Ref<Vell::GameObject> part = Vell::GameObject::Instantiate(asset);
                Mount(part, bone);
                // An empty renderer list is not stored, so positions here need not match
                // weaponModels. If the first part has only skinned meshes and the second only
                // plain ones, each part sits at index 0 of its own list.
                if (auto skinned = RenderersOf<Vell::SkinnedMeshRenderer>(part); !skinned.empty())
                    self->weaponSkinnedRenders.push_back(std::move(skinned));
                if (auto plain = RenderersOf<Vell::MeshRenderer>(part); !plain.empty())
                    self->weaponmeshRenders.push_back(std::move(plain));
                ResRecorder::RecordInstNew(part->name());
                self->weaponModels.push_back(part);
                // One path is kept per loaded part, duplicates included, so that ClearWeaponParts
                // makes one Unload for each successful load.
                self->weaponAssetNames.push_back(loadPath);
            } else {
                // This path never reaches weaponAssetNames, so ClearWeaponParts could not release
                // it later.
                ResManager::Unload(loadPath);
            }
            // The trail copies the renderers it gathered: the new part joins it.
            self->resetDragEffect();
        });
}

void RoleController::ClearWeaponParts() {
    for (const Vell::Ref<Vell::GameObject>& part : weaponModels) {
        if (!part.IsAlive()) continue;
        // The name is read for the release record before Destroy, and pairs with the RecordInstNew
        // made when the part was mounted.
        ResRecorder::RecordInstRel(part->name());
        Vell::Object::Destroy(part);
    }
    // Runs over the paths separately from the parts, so an asset is released even if its part was
    // already destroyed elsewhere.
    for (const std::string& path : weaponAssetNames) ResManager::Unload(path);
    weaponModels.clear();
    weaponAssetNames.clear();
    weaponSkinnedRenders.clear();
    weaponmeshRenders.clear();
}

void RoleController::AttachModel(const std::string& modelName, const std::string& boneName) {
    const Vell::Ref<RoleController> self = SelfAs<RoleController>();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        modelName, [self, boneName](Vell::Ref<Vell::GameObject> asset) {
            if (!self.IsAlive()) return;
            // Unlike the weapon parts, the bone is looked up when the asset arrives, so the bone
            // table as it is at that moment decides.
            const Vell::Ref<Vell::Transform> bone = self->getBoneTrans(boneName);
            if (!bone.IsAlive()) {
                Vell::Log::Error("没有找到挂点");
                return;
            }
            // The old model stays visible until the new load has finished. It is removed before
            // the asset is tested, so a failed load leaves the role with no attached model.
            self->ClearAttachedModel();
            if (!asset.IsAlive()) return;
            self->attachedModel = Vell::GameObject::Instantiate(asset);
            Mount(self->attachedModel, bone);
            self->wingSkinnedRenders = RenderersOf<Vell::SkinnedMeshRenderer>(self->attachedModel);
            self->wingmeshRenders = RenderersOf<Vell::MeshRenderer>(self->attachedModel);
            ResRecorder::RecordInstNew(self->attachedModel->name());
        });
}

// Moves the attached model to another bone without reloading it. If the bone is missing the model
// is hidden but kept, and a later call with a valid bone shows it again.
void RoleController::ResetWing(const std::string& boneName) {
    if (!attachedModel.IsAlive()) return;
    const Vell::Ref<Vell::Transform> bone = getBoneTrans(boneName);
    if (!bone.IsAlive()) {
        attachedModel->SetActive(false);
        return;
    }
    Mount(attachedModel, bone);
}

void RoleController::ClearAttachedModel() {
    // The renderer lists are emptied even without a live model, so they never outlast the object
    // they were gathered from.
    wingSkinnedRenders.clear();
    wingmeshRenders.clear();
    if (attachedModel.IsAlive()) {
        ResRecorder::RecordInstRel(attachedModel->name());
        Vell::Object::Destroy(attachedModel);
    }
    attachedModel = {};
}

void RoleController::AddRibbonModel() {
    if (!IsBound() || role->clothData == nullptr) return;
    // A Ribbon already on the object is reused, so repeated calls reconfigure one component and do
    // not stack several.
    ribbon = GetComponent<Ribbon>();
    if (!ribbon.IsSet()) ribbon = gameObject()->AddComponent<Ribbon>();
    ribbon->setRole(role);
    ribbon->setMaterials(std::string(role->clothData->RibbonName));
    ribbon->setRibbonWidth(0.18f, 0.18f);
}

void RoleController::ChangeWeaponModel(const std::string& weaponName) {
    // Asking for the weapon already named in CurrWeaponName changes nothing, so a repeated
    // animation event does not send it through the pool again.
    if (weaponName.empty() || weaponName == CurrWeaponName) return;
    ClearHandWeapon();
    Hepler::ObjectAgent* agent = Hepler::BattleObjectPoolManager::Take("Units/", weaponName, false);
    // The bone table lists no "righthand": without the model's own node the
    // swap would never show a weapon.
    Vell::Ref<Vell::Transform> hand = getBoneTrans("righthand");
    if (!hand.IsAlive()) hand = Controllers::BonesMapping::FindTransformInChild(transform(), "righthand", false);
    if (agent != nullptr && agent->Exists() && hand.IsAlive()) {
        WeaponAgent = agent->Self();
        agent->transform()->SetParent(hand, false);
        agent->transform()->localPosition(Vell::Vector3::zero());
        agent->transform()->localRotation(Vell::Quaternion::identity());
    } else if (agent != nullptr) {
        // Nowhere to hold it: kept, every swap would hold one more holder out of its pool.
        Hepler::BattleObjectPoolManager::Unspawn(agent, nullptr);
    }
    // Has to follow ClearHandWeapon, which empties the name. It is set even when no weapon could
    // be mounted, so the same name is not tried again until another one comes or the hand is
    // cleared.
    CurrWeaponName = weaponName;
}

void RoleController::ClearHandWeapon() {
    // A retired or dead agent is not handed back to the pool; only the view's reference to it is
    // dropped.
    if (WeaponAgent.IsAlive() && !WeaponAgent->retired)
        Hepler::BattleObjectPoolManager::Unspawn(WeaponAgent.get(), nullptr);
    WeaponAgent = {};
    CurrWeaponName.clear();
}

Vell::Ref<Vell::GameObject>& RoleController::UIlevelUpEffect() {
    return SharedTemplate(0);
}
Vell::Ref<Vell::GameObject>& RoleController::UIShenqiEffect() {
    return SharedTemplate(1);
}

namespace {

// The role view's copy of a shared effect: made from the template when it is
// loaded, else after its load; a failed load leaves the view without one.
void InitUIEffect(const Vell::Ref<RoleController>& self, Vell::Ref<Vell::GameObject> RoleController::*copy,
                  Vell::Ref<Vell::GameObject>& shared, const char* address, bool show) {
    // The pointer to member lets one function serve both effect fields. An existing copy is merely
    // shown or hidden, with no new instance.
    if ((self.get()->*copy).IsAlive()) {
        ShowCopy(self.get()->*copy, show);
        return;
    }
    const auto place = [self, copy, show](const Vell::Ref<Vell::GameObject>& tpl) {
        // Two requests may wait for the same load. The first to finish makes the copy and the
        // second stops here, so the view ends up with one.
        if (!self.IsAlive() || (self.get()->*copy).IsAlive()) return;
        Vell::Ref<Vell::GameObject> obj = Vell::GameObject::Instantiate(tpl);
        obj->transform()->SetParent(self->transform(), false);
        obj->transform()->localPosition(Vell::Vector3::zero());
        self.get()->*copy = obj;
        ShowCopy(obj, show);
        ResRecorder::RecordInstNew(obj->name());
    };
    if (shared.IsAlive()) {
        place(shared);
        return;
    }
    // The callback needs the slot itself, since capturing the reference by value would copy its
    // content. The slot outlives the load because SharedTemplate never frees its array.
    Vell::Ref<Vell::GameObject>* slot = &shared;
    ResManager::LoadAssetAsync<Vell::GameObject>(address, [slot, place](Vell::Ref<Vell::GameObject> asset) {
        // A failed load leaves the slot as it was, so the next call can request the asset again.
        if (!asset.IsAlive()) return;
        *slot = asset;
        place(asset);
    });
}

}  // namespace

void RoleController::InitUIlevelUpEffect(bool show) {
    InitUIEffect(SelfAs<RoleController>(), &RoleController::UIlevelUpEffectObj, UIlevelUpEffect(),
                 kLevelUpEffectAsset, show);
}

void RoleController::InitUIShenqiEffect(bool show) {
    InitUIEffect(SelfAs<RoleController>(), &RoleController::UIShenqiEffectObj, UIShenqiEffect(),
                 kShenqiEffectAsset, show);
}

void RoleController::SayPopup(const std::string& content) {
    // Stored before anything else because the load callback reads it on arrival: with "A" and then
    // "B" said while loading, the text shows "B".
    sayContent = content;
    if (fText.IsAlive()) {
        fText->ShowContent(content);
        return;
    }
    const Vell::Ref<RoleController> self = SelfAs<RoleController>();
    ResManager::LoadAssetAsync<Vell::GameObject>(kSpeechAsset, [self](Vell::Ref<Vell::GameObject> asset) {
        // Of several loads started before the first one finished, only the first creates a text;
        // the later ones find fText alive and stop.
        if (!self.IsAlive() || !asset.IsAlive() || self->fText.IsAlive()) return;
        const Vell::Ref<Vell::GameObject> obj = Vell::GameObject::Instantiate(asset);
        ResRecorder::RecordInstNew(obj->name());
        const Vell::Ref<UIFloatingText> text = obj->GetComponent<UIFloatingText>();
        if (!text.IsSet()) return;
        self->fText = text;
        obj->transform()->SetParent(self->HolderTransform(), false);
        // Half the bar offset, in the opposite direction: a FloatingBarPos of (0, 2, 0) puts the
        // text at (0, -1, 0) under the holder.
        obj->transform()->localPosition(self->FloatingBarPos * -0.5f);
        obj->SetActive(false);
        text->ShowContent(self->sayContent);
    });
}

// ---- ground shadow ----------------------------------------------------------

void RoleController::AddShadowModel() {
    if (!IsBound() || role->BaseData == nullptr || role->BaseData->ShadowSize <= 0) return;
    // ShadowSize is in hundredths, so 150 gives a scale of 1.5. Zero and negative sizes have
    // already returned above and get no shadow.
    const float scaleX = static_cast<float>(role->BaseData->ShadowSize) / 100.0f;
    auto* agent = dynamic_cast<Hepler::ObjectAgent*>(objectAgent);
    // Shared by the reuse path and the load path. It leaves the shadow inactive in both, so
    // showShadowModel must be called before it can be seen; an unbound view keeps whatever scale
    // the component already has.
    const auto setUp = [](RoleController& view, const Vell::Ref<Vell::GameObject>& obj,
                          const Vell::Ref<Vell::Transform>& holder, bool bound, float scale) {
        obj->transform()->SetParent(holder, false);
        Vell::Ref<Battle::ShadowModel> shadow = obj->GetComponent<Battle::ShadowModel>();
        if (!shadow.IsSet()) shadow = obj->AddComponent<Battle::ShadowModel>();
        if (bound) shadow->scaleX = scale;
        shadow->controller = &view;
        obj->transform()->localPosition(Vell::Vector3::zero());
        obj->SetActive(false);
    };
    // A live shadow is moved to the current holder and set up again, which avoids a second load
    // and copy.
    if (ShadowModel.IsAlive() && agent != nullptr && agent->Exists()) {
        setUp(*this, ShadowModel, agent->transform(), true, scaleX);
        return;
    }
    ClearShadowParts();
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        kShadowAsset, [self, scaleX, setUp](Vell::Ref<Vell::GameObject> asset) {
            if (!asset.IsAlive() || !self.IsAlive()) return;
            // The holder is fetched again because the view may have changed or lost its agent
            // during the load.
            auto* holder = dynamic_cast<Hepler::ObjectAgent*>(self->objectAgent);
            if (holder == nullptr || !holder->Exists()) return;
            _clothesmaleShadowTemplate = asset;
            // A second answer for the same view replaces the first copy.
            self->ClearShadowParts();
            self->ShadowModel = Vell::GameObject::Instantiate(asset);
            setUp(*self, self->ShadowModel, holder->transform(), self->IsBound(), scaleX);
            ResRecorder::RecordInstNew(self->ShadowModel->name());
        });
}

void RoleController::ClearEffectAssets() {
    // The template doubles as the sign that the shadow asset was loaded; without it there is
    // nothing to unload.
    if (!_clothesmaleShadowTemplate.IsSet()) return;
    _clothesmaleShadowTemplate = {};
    ResManager::Unload(kShadowAsset);
}

void RoleController::showShadowModel() {
    // Does nothing while hide time remains, so a request to show cannot cut a HideShadow short.
    if (ShadowModel.IsAlive() && hideShadowTime <= 0.0f) ShadowModel->SetActive(true);
}

void RoleController::HideShadow(float time) {
    // Without a live shadow the time is not stored either, so a shadow created later does not
    // start with a pending hide time.
    if (!ShadowModel.IsAlive()) return;
    hideShadowTime = time;
    ShadowModel->SetActive(false);
}

void RoleController::ClearShadowParts() {
    if (ShadowModel.IsAlive()) {
        ResRecorder::RecordInstRel(ShadowModel->name());
        Vell::Object::Destroy(ShadowModel);
    }
    ShadowModel = {};
}

}  // namespace App::Runtime::Battle
