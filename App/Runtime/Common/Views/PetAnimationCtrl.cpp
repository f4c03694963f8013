/*
 * Shows one pet's animated model at the upper or lower anchor of a screen. A pet is chosen by id
 * or by following the battle pet; both ways store the id in _cid and end in Load, which drops the
 * old model, looks up the pet's row and starts LoadModel without waiting for it. The two share
 * loadSerial_, by which a finished load learns whether a newer one has overtaken it.
 */
#include "App/Runtime/Common/Views/PetAnimationCtrl.h"

#include <exception>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Common {
namespace {

// The engine's layer of UI objects.
constexpr int kUILayer = 5;

ORU_REGISTER_COMPONENT(PetAnimationCtrl, .Reference("TopPoint", &PetAnimationCtrl::TopPoint)
                                             .Reference("BottomPoint", &PetAnimationCtrl::BottomPoint));
ORU_REGISTER_COMPONENT(PetViewAni);

Vell::Vector3 Of(const cfg::Vector3& v) {
    return {v.x, v.y, v.z};
}

// Recurses through the children, so it has to run once the body is parented under the holder.
void SetLayer(const Vell::Ref<Vell::Transform>& t) {
    t->gameObject()->layer(kUILayer);
    for (int i = 0; i < t->childCount(); ++i) SetLayer(t->GetChild(i));
}

}  // namespace

void PetAnimationCtrl::SetPetData() {
    // The flag keeps repeated calls from subscribing a second time. The handler captures a bare
    // this, so the subscription is tied to the destruction of this game object.
    if (!IsChangeEvnt) {
        Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
            GameArchitecture::Interface().RegisterEvent<SetBattlePetEvent>(
                [this](const SetBattlePetEvent&) { ShowBattlePet(); }),
            gameObject());
        IsChangeEvnt = true;
    }
    ShowBattlePet();
}

void PetAnimationCtrl::SetPetData(std::int32_t cid) {
    if (cid == _cid) return;
    _cid = cid;
    Load();
}

void PetAnimationCtrl::ShowBattlePet() {
    const auto* pets = GameArchitecture::Interface().GetUtility<IBattlePetQueries>();
    const std::optional<std::int32_t> cid = pets ? pets->BattlePetCid() : std::nullopt;
    if (!cid || *cid == _cid) return;
    _cid = *cid;
    Load();
}

void PetAnimationCtrl::Load() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::Pets::PetCfg* row = t && t->Pet() ? t->Pet()->GetOrDefault(_cid) : nullptr;
    SetShown(TopPoint, row != nullptr);
    SetShown(BottomPoint, row != nullptr);
    if (_pet.IsAlive()) Vell::Object::Destroy(_pet);
    _pet = {};
    _ani = {};
    // Raised before the row check, so an id without a row also cancels a load still in flight. If
    // pet A loads under serial 1 and pet B is then asked for, the serial becomes 2 and A's load
    // ends without placing its model.
    const std::uint32_t serial = ++loadSerial_;
    if (!row) return;
    Model model{row->ID,
                std::string(row->ModelRes),
                row->PetShowPos == cfg::PetShowPosType::Bottom,
                Of(row->ModelPosition),
                Of(row->ModelScale),
                Of(row->ModelRotation)};
    LoadModel(Vell::Ref<PetAnimationCtrl>(std::static_pointer_cast<PetAnimationCtrl>(shared_from_this())),
              std::move(model), serial)
        .Forget();
}

// Static, with parameters taken by value: the coroutine's frame keeps them across the co_await,
// and self can be tested for life afterwards.
Vell::Task<void> PetAnimationCtrl::LoadModel(Vell::Ref<PetAnimationCtrl> self, Model model,
                                             std::uint32_t serial) {
    Vell::Ref<Vell::SkeletonDataAsset> data;
    try {
        data = co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::SkeletonDataAsset>(model.res);
    } catch (const std::exception& e) {
        Vell::Log::Error("Pet model " + model.res + ": " + e.what());
        co_return;
    }
    // Gone, or another pet asked for, while the model was loading.
    if (!self.IsAlive() || serial != self->loadSerial_ || !data.IsSet()) co_return;
    const Vell::Ref<Vell::Transform> anchor = model.bottom ? self->BottomPoint : self->TopPoint;
    if (!anchor.IsAlive()) co_return;
    auto holder = Vell::GameObject::Create<Vell::RectTransform>(std::to_string(model.id));
    holder->transform()->SetParent(anchor, false);
    auto body = Vell::GameObject::Create<Vell::RectTransform>(model.res);
    body->transform()->SetParent(holder->transform(), false);
    body->transform()->localPosition(Vell::Vector3(0, 0, 0));
    auto skeleton = body->AddComponent<Vell::SkeletonGraphic>();
    skeleton->SetData(data);
    // A screen's model idles on its screen clip, where the model has one.
    if (data->FindAnimation("Idleui")) {
        skeleton->AnimationName = "Idleui";
        skeleton->loop = true;
    }
    skeleton->Initialize(true);
    if (!body->GetComponent<PetViewAni>().IsSet()) body->AddComponent<PetViewAni>();
    // The row's placement goes on the holder while the body stays at zero inside it. Position and
    // scale are relative to the anchor; the rotation is set through the non-local setter, after
    // parenting.
    holder->transform()->rotation(Vell::Quaternion::Euler(model.rotation));
    holder->transform()->localPosition(model.position);
    holder->transform()->localScale(model.scale);
    SetLayer(holder->transform());
    // The holder is kept rather than the body, because Load destroys _pet to remove the whole
    // model.
    self->_pet = holder;
    self->_ani = skeleton;
    self->_cid = model.id;
}

}  // namespace App::Runtime::Common
