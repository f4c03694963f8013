#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "App/Runtime/Battle/Logic/Role/RoleDetailState.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Heroes/HeroAnimationData.h"
#include "Oru/Core/UI/UILayer.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"

namespace cfg {
struct WingCfg;
}  // namespace cfg

namespace App::Runtime::Heroes {

// Shows a hero look in a screen: the body model, the models hung on its
// bones, the decoration effects, then the idle animation. Only the latest
// LoadRes may attach anything: an earlier load that completes late is
// dropped, so overlapping loads never stack effects.
class HeroAnimationCtrl : public Vell::Cloneable<HeroAnimationCtrl, Vell::Behaviour> {
public:
    using RoleDetailState = Battle::RoleDetailState;
    using UILayer = Oru::Core::UI::UILayer;

    // The model's bones and decoration anchors, by their place in the mapping's name lists.
    Battle::Controllers::BonesMapping::Bones _boneTransDict;
    RoleDetailState _currDetailState = RoleDetailState::None;
    Vell::Ref<Vell::GameObject> _animationModel;
    Vell::Ref<Battle::Controllers::BonesMapping> _animationModelBonesMapping;
    Vell::Ref<Vell::Animator> _animator;
    std::shared_ptr<HeroAnimationData> _data;
    Battle::Controllers::BonesMapping::DecorationEffects _effectTransDict;

    void LoadRes(std::shared_ptr<HeroAnimationData> data, bool isSetEffectLayer, UILayer effectLayer);
    void ChangeState(RoleDetailState fromState, RoleDetailState toState);
    void PlayAnimation(RoleDetailState fromState, RoleDetailState toState);
    static std::string GetAnimationName(RoleDetailState state);
    void ChangeWingModel(const cfg::WingCfg& wingCfg);
    Vell::Ref<Vell::Transform> GetBoneTrans(const std::string& name) const;
    Vell::Ref<Vell::Transform> GetEffectTrans(const std::string& name) const;
    Vell::Vector3 GetFeetPosition() const;
    Vell::Vector3 GetHeadPosition() const;

    void InitSkeletons();
    void LoadBoneModel();
    void InitEffectPos();
    void LoadDecorationEffect(bool isSetEffectLayer, UILayer effectLayer);
    void LoadSingleModel(const std::string& modelName, const Vell::Ref<Vell::Transform>& point,
                         bool isSetEffectLayer, UILayer effectLayer);
    static void SetEffectLayer(const Vell::Ref<Vell::Transform>& point, UILayer effectLayer);
    void Init();
    void SetParam();

    // True from a LoadRes until its look is complete and idling.
    bool IsLoading() const { return _loading; }

protected:
    void Update() override;

private:
    void OnBodyArrived(const Vell::Ref<Vell::GameObject>& asset);
    void LoadModel(const std::string& modelName, const Vell::Ref<Vell::Transform>& point,
                   bool isSetEffectLayer, UILayer effectLayer, bool boneModel);
    bool WeaponAttached() const;
    void FinishLoad();

    // Raised by every LoadRes; a completion of another generation is stale.
    std::uint32_t _generation = 0;
    bool _loading = false;
    bool _waitingForWeapon = false;
    // Bone models of this generation still on their way: once none is, no
    // weapon can arrive any more and the wait ends.
    int _pendingBoneModels = 0;
    bool _isSetEffectLayer = false;
    UILayer _effectLayer = UILayer::UIFloating;
    // False once a part of the model is swapped outside LoadRes (a wing tried
    // on): the same look asked for again must then be built again.
    bool _lookIntact = false;
};

}  // namespace App::Runtime::Heroes
