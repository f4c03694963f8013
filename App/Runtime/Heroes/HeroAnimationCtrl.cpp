/*
 * Builds a hero model under this component's transform from a HeroAnimationData and plays its idle
 * animation. LoadRes starts the asynchronous body load; OnBodyArrived places the body, reads its
 * bones and requests the models that hang on them. Update then waits until a weapon is attached or
 * no bone model is pending, and FinishLoad adds the decoration effects and starts the animation.
 * The callbacks share _generation, which each new load raises, so late arrivals for an earlier
 * look are dropped. _data holds the current look, and a repeated request for it is not built
 * again.
 */
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"

#include <utility>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/View/BattleModel.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/ParticleSystemRenderer.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {
namespace {

using Oru::Core::Manager::ResManager;

// The engine's layer of UI objects.
constexpr int kUILayer = Oru::Core::UI::kUILayerNumber;

// Parents without keeping the world position, then resets position and rotation. The scale is left
// alone: LoadModel sets it for attached models, Init and SetParam for the body.
void Place(const Vell::Ref<Vell::GameObject>& obj, const Vell::Ref<Vell::Transform>& parent) {
    obj->transform()->SetParent(parent, false);
    Oru::Core::Extensions::GameObjectExtension::SetLayerRecursively(obj, kUILayer);
    obj->transform()->localPosition(Vell::Vector3::zero());
    obj->transform()->localRotation(Vell::Quaternion::identity());
}

// Made straight under its point, so a model that looks for its screen as it
// wakes is built once, for the screen; under a point not yet shown it wakes
// when the point is.
Vell::Ref<Vell::GameObject> CopyUnder(const Vell::Ref<Vell::GameObject>& asset,
                                      const Vell::Ref<Vell::Transform>& point) {
    return Vell::GameObject::Instantiate(asset, point.IsAlive() ? point : Vell::Ref<Vell::Transform>());
}

template <std::size_t N>
Vell::Ref<Vell::Transform> Named(const std::array<Vell::Ref<Vell::Transform>, N>& points, int index) {
    // An unknown name has a negative index and gives an empty reference. A known name can still
    // lead to an empty slot, so callers check IsAlive in either case.
    return index < 0 ? Vell::Ref<Vell::Transform>() : points[static_cast<std::size_t>(index)];
}

template <class Map>
bool SameEntries(const Map& a, const Map& b) {
    // Equal counts are what lets j advance beside i without its own end check. Entries are
    // compared in iteration order, so the same pairs in another order count as different.
    if (a.Count() != b.Count()) return false;
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || i->second != j->second) return false;
    return true;
}

// Compares what decides the built result: the body, its placement, the attached models and the
// effects. A difference in one of them makes LoadRes build anew.
bool SameLook(const HeroAnimationData& a, const HeroAnimationData& b) {
    return a.RoleModelName == b.RoleModelName && a.Position == b.Position && a.Scale == b.Scale &&
           SameEntries(a.BoneModelResDict, b.BoneModelResDict) &&
           SameEntries(a.DecorationEffectDic, b.DecorationEffectDic);
}

bool HasChild(const Battle::Controllers::BonesMapping::Bones& bones, const char* name) {
    const Vell::Ref<Vell::Transform> bone = Named(bones, Battle::Controllers::BonesMapping::BoneIndex(name));
    return bone.IsAlive() && bone->childCount() > 0;
}

}  // namespace

ORU_REGISTER_COMPONENT(HeroAnimationCtrl);

void HeroAnimationCtrl::LoadRes(std::shared_ptr<HeroAnimationData> data, bool isSetEffectLayer,
                                UILayer effectLayer) {
    // The look shown (or on its way) again: a screen asks for it at each show
    // and tab, and building the model anew only ends where it already is.
    if (data && _data && _lookIntact && (_loading || _animationModel.IsAlive()) &&
        isSetEffectLayer == _isSetEffectLayer && effectLayer == _effectLayer && SameLook(*data, *_data)) {
        // A finished model is put back to its start pose and idle clip. While a load is still
        // running nothing is done, because FinishLoad will call Init itself.
        if (!_loading) Init();
        return;
    }
    _lookIntact = true;
    // The callbacks of this load carry this number. If load 4 is still on its way when LoadRes is
    // called again, the field becomes 5, and the late callback sees 4 against 5 and returns.
    const std::uint32_t generation = ++_generation;
    _data = std::move(data);
    _isSetEffectLayer = isSetEffectLayer;
    _effectLayer = effectLayer;
    _waitingForWeapon = false;
    // Started from zero because callbacks of the previous load return before they count themselves
    // down.
    _pendingBoneModels = 0;
    _loading = false;
    const Vell::Ref<Vell::Transform> self = transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list at once.
    // This runs before the null check, so LoadRes with null data clears the display.
    for (int i = self->childCount() - 1; i >= 0; --i) Vell::Object::Destroy(self->GetChild(i)->gameObject());
    if (!_data) return;
    _loading = true;
    // The callback holds a reference it can test, so it does not touch members once the component
    // has been destroyed.
    const Vell::Ref<HeroAnimationCtrl> me = SelfAs<HeroAnimationCtrl>();
    ResManager::LoadAssetAsync<Vell::GameObject>(_data->RoleModelName,
                                                 [me, generation](Vell::Ref<Vell::GameObject> asset) {
                                                     if (!me.IsAlive() || generation != me->_generation)
                                                         return;
                                                     me->OnBodyArrived(asset);
                                                 });
}

void HeroAnimationCtrl::OnBodyArrived(const Vell::Ref<Vell::GameObject>& asset) {
    // Ending the load here matters: with _loading still set, a repeated request for this look
    // would be taken as on its way and never tried again.
    if (!asset.IsAlive()) {
        _loading = false;
        return;
    }
    if (_animationModel.IsAlive()) Vell::Object::Destroy(_animationModel);
    _animationModel = CopyUnder(asset, transform());
    Place(_animationModel, transform());
    // The order counts: the bones must be read before LoadBoneModel looks up its points, and the
    // bone models must be requested before the wait starts, or Update could find nothing pending
    // and finish without the weapon.
    InitSkeletons();
    LoadBoneModel();
    _waitingForWeapon = true;
}

void HeroAnimationCtrl::Update() {
    if (!_waitingForWeapon) return;
    // A weapon that can no longer come (missing asset, no weapon bone) ends
    // the wait as well, so the idle animation always starts.
    if (!WeaponAttached() && _pendingBoneModels > 0) return;
    _waitingForWeapon = false;
    FinishLoad();
}

bool HeroAnimationCtrl::WeaponAttached() const {
    return HasChild(_boneTransDict, "RightWeapon") || HasChild(_boneTransDict, "LeftWeapon");
}

// The anchors must be read before the effects are hung on them. _loading is cleared last, so a
// repeated LoadRes counts the look as finished only after Init has run.
void HeroAnimationCtrl::FinishLoad() {
    InitEffectPos();
    LoadDecorationEffect(_isSetEffectLayer, _effectLayer);
    Init();
    _loading = false;
}

void HeroAnimationCtrl::InitSkeletons() {
    _animationModelBonesMapping = _animationModel.IsAlive()
                                      ? _animationModel->GetComponent<Battle::Controllers::BonesMapping>()
                                      : Vell::Ref<Battle::Controllers::BonesMapping>();
    if (!_animationModelBonesMapping.IsSet()) {
        Vell::Log::Error("没有骨骼映射脚本（BonesMapping），name：" + gameObject()->name());
        return;
    }
    _boneTransDict = _animationModelBonesMapping->BoneArray();
}

void HeroAnimationCtrl::LoadBoneModel() {
    if (!_data) return;
    for (const auto& [address, bone] : _data->BoneModelResDict) {
        const Vell::Ref<Vell::Transform> point = GetBoneTrans(bone);
        // A model whose bone is missing is not requested and so not counted, and cannot hold up
        // the wait in Update. The last argument marks the request as one to count.
        if (point.IsAlive()) LoadModel(address, point, false, UILayer::UIDefault, true);
    }
}

void HeroAnimationCtrl::InitEffectPos() {
    _animationModelBonesMapping = _animationModel.IsAlive()
                                      ? _animationModel->GetComponent<Battle::Controllers::BonesMapping>()
                                      : Vell::Ref<Battle::Controllers::BonesMapping>();
    if (!_animationModelBonesMapping.IsSet()) {
        Vell::Log::Error("没有骨骼映射脚本（BonesMapping），name：" + gameObject()->name());
        return;
    }
    _effectTransDict = _animationModelBonesMapping->DecorationEffectArray();
}

void HeroAnimationCtrl::LoadDecorationEffect(bool isSetEffectLayer, UILayer effectLayer) {
    if (!_data) return;
    for (const auto& [anchorName, effect] : _data->DecorationEffectDic) {
        const Vell::Ref<Vell::Transform> anchor = GetEffectTrans(anchorName);
        if (!anchor.IsAlive()) continue;
        // For the two weapon anchors the effect is the name of a child already under the anchor,
        // which is only switched on. For other anchors it is the name of an asset to load and
        // attach.
        if (anchorName == "DecorationLeftWeapon" || anchorName == "DecorationRightWeapon") {
            if (const Vell::Ref<Vell::Transform> part = anchor->Find(effect); part.IsAlive())
                part->gameObject()->SetActive(true);
            // The weapon's own effects always take the screen's layer.
            SetEffectLayer(anchor, effectLayer);
        } else {
            LoadSingleModel(effect, anchor, isSetEffectLayer, effectLayer);
        }
    }
}

void HeroAnimationCtrl::LoadSingleModel(const std::string& modelName, const Vell::Ref<Vell::Transform>& point,
                                        bool isSetEffectLayer, UILayer effectLayer) {
    // Passes false for boneModel: effects and exchanged wings stay out of the count that Update
    // waits on.
    LoadModel(modelName, point, isSetEffectLayer, effectLayer, false);
}

void HeroAnimationCtrl::LoadModel(const std::string& modelName, const Vell::Ref<Vell::Transform>& point,
                                  bool isSetEffectLayer, UILayer effectLayer, bool boneModel) {
    const std::uint32_t generation = _generation;
    if (boneModel) ++_pendingBoneModels;
    // Named now: a point destroyed by the time the model arrives can no longer say its name.
    std::string pointName = point.IsAlive() ? point->name() : std::string("null");
    const Vell::Ref<HeroAnimationCtrl> me = SelfAs<HeroAnimationCtrl>();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        modelName, [me, generation, point, pointName = std::move(pointName), isSetEffectLayer, effectLayer,
                    boneModel](Vell::Ref<Vell::GameObject> asset) {
            // The generation is checked before the count goes down, so an old callback cannot
            // lower the count of the new load. The count goes down before the returns below, so a
            // lost point or a missing asset also counts as arrived and Update does not wait for it
            // forever.
            if (!me.IsAlive() || generation != me->_generation) return;
            if (boneModel) --me->_pendingBoneModels;
            if (!point.IsAlive()) {
                Vell::Log::Error("没有找到挂点" + pointName);
                return;
            }
            if (!asset.IsAlive()) return;
            const Vell::Ref<Vell::GameObject> instance = CopyUnder(asset, point);
            Place(instance, point);
            // Overrides the scale saved in the asset, so the attached model takes its size from
            // the point it hangs on.
            instance->transform()->localScale(Vell::Vector3::one());
            if (isSetEffectLayer) SetEffectLayer(instance->transform(), effectLayer);
            instance->SetActive(true);
        });
}

void HeroAnimationCtrl::SetEffectLayer(const Vell::Ref<Vell::Transform>& point, UILayer effectLayer) {
    if (!point.IsAlive()) return;
    // Only objects with a particle renderer are changed, but the walk goes on through those
    // without one, as their children may have one.
    if (const auto r = point->gameObject()->GetComponent<Vell::ParticleSystemRenderer>(); r.IsSet())
        r->sortingLayerID = static_cast<int>(effectLayer);
    for (int i = 0; i < point->childCount(); ++i) SetEffectLayer(point->GetChild(i), effectLayer);
}

// Reached from FinishLoad for a new model and from LoadRes when the same look is asked for again,
// so it must be fit to run repeatedly on one model.
void HeroAnimationCtrl::Init() {
    if (!_animationModel.IsAlive()) return;
    const Vell::Ref<Vell::Transform> t = _animationModel->transform();
    t->localPosition(Vell::Vector3::zero());
    t->localRotation(Vell::Quaternion::identity());
    t->localScale(Vell::Vector3::one());
    _animator = _animationModel->GetComponent<Vell::Animator>();
    // Must follow the reset above, which would otherwise overwrite the look's own position and
    // scale. The rotation stays at identity.
    SetParam();
    _currDetailState = RoleDetailState::IdleNormal;
    PlayAnimation(RoleDetailState::None, RoleDetailState::IdleNormal);
}

void HeroAnimationCtrl::SetParam() {
    if (!_animationModel.IsAlive() || !_data) return;
    _animationModel->transform()->localPosition(_data->Position);
    _animationModel->transform()->localScale(_data->Scale);
}

void HeroAnimationCtrl::ChangeState(RoleDetailState fromState, RoleDetailState toState) {
    _currDetailState = toState;
    PlayAnimation(fromState, toState);
}

// The clip depends only on the state being entered. It goes to the Animator, if there is one, and
// to the BattleModel figures under the body, inactive ones included.
void HeroAnimationCtrl::PlayAnimation(RoleDetailState, RoleDetailState toState) {
    const std::string name = GetAnimationName(toState);
    if (name.empty()) return;
    if (_animator.IsAlive()) _animator->Play(name, 0);
    // A placeholder model plays the clip on its figures, where they have it.
    if (_animationModel.IsAlive())
        for (const Vell::Ref<Battle::BattleModel>& body :
             _animationModel->GetComponentsInChildren<Battle::BattleModel>(true))
            body->Play(name, true);
}

std::string HeroAnimationCtrl::GetAnimationName(RoleDetailState state) {
    // States other than IdleNormal share the plain idle clip, so the name is never empty here.
    return state == RoleDetailState::IdleNormal ? "Idleui" : "Idle";
}

void HeroAnimationCtrl::ChangeWingModel(const cfg::WingCfg& wingCfg) {
    const Vell::Ref<Vell::Transform> bone = GetBoneTrans(std::string(wingCfg.ModelMapPoint));
    if (!bone.IsAlive()) return;
    // From here on the model differs from _data. Without this mark, a later LoadRes with the old
    // look would be taken as already shown and the exchanged wing would stay.
    _lookIntact = false;
    // Everything on the wing's bone is removed first, so the new wing does not appear together
    // with the old one.
    for (int i = bone->childCount() - 1; i >= 0; --i) Vell::Object::Destroy(bone->GetChild(i)->gameObject());
    LoadSingleModel(std::string(wingCfg.WingMdoel), bone, false, UILayer::UIDefault);
}

Vell::Ref<Vell::Transform> HeroAnimationCtrl::GetBoneTrans(const std::string& name) const {
    return Named(_boneTransDict, Battle::Controllers::BonesMapping::BoneIndex(name));
}

Vell::Ref<Vell::Transform> HeroAnimationCtrl::GetEffectTrans(const std::string& name) const {
    return Named(_effectTransDict, Battle::Controllers::BonesMapping::DecorationEffectIndex(name));
}

Vell::Vector3 HeroAnimationCtrl::GetFeetPosition() const {
    // Measured upwards from this component's own transform, not from the model, so the position
    // and scale set by SetParam do not shift it. The head point below works the same way and lies
    // 12 units higher (13.2 against 1.2).
    return transform()->position() + Vell::Vector3(0, 1.2f, 0);
}

Vell::Vector3 HeroAnimationCtrl::GetHeadPosition() const {
    return transform()->position() + Vell::Vector3(0, 13.2f, 0);
}

}  // namespace App::Runtime::Heroes
