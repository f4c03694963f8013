/*
 * Runs the decoration screen: a hero model with left and right switching, a pet model, and weapon
 * and clothes tabs that open DecorationSubView as a child. _curHeroId and _curType are the shared
 * state; Step changes the hero, Refresh changes the tab, and both then reload the model and the
 * name. Events let other views preview a look, restore the hero's own look, or hide the models
 * while something covers them.
 */
#include "App/Runtime/Heroes/Views/DecorationView.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/Views/DecorationSubView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/Canvas.h"

namespace App::Runtime::Heroes {
namespace {

using Oru::Core::EventSystems::IUnregisterExtension;
using Oru::Core::UI::UILayer;

using namespace Common::ViewKit;

// Function pointers rather than cached objects: each Heroes() or Model() call looks the object up
// again, and callers check the result for null.
constexpr auto Heroes = &SystemOf<HeroSystem>;
constexpr auto Model = &ModelOf<HeroModel>;

// Writes the local position, so the target is relative to the object's parent; a missing object is
// skipped.
void Move(const Vell::Ref<Vell::GameObject>& obj, Vell::Vector3 to) {
    if (obj.IsAlive()) obj->transform()->localPosition(to);
}

}  // namespace

ORU_REGISTER_VIEW(DecorationView);

void DecorationView::Open(DecorationType type) {
    auto p = std::make_shared<DecorationViewParam>();
    p->DecorationType = type;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(DecorationView), p).Forget();
}

void DecorationView::OnCreate() {
    UIView::OnCreate();
    // The order of HeroDict becomes the order in which Step walks the heroes. The list is filled
    // before the controller check, so it does not depend on the widgets.
    if (const HeroModel* model = Model())
        for (const auto& [id, hero] : model->HeroDict) _heroIdList.push_back(id);
    const auto& c = controller();
    if (!c.IsAlive()) return;
    Common::StaticHelper::BtnAddlistener(
        c->BackBtn, Oru::Core::UI::BindWeak(this, [](DecorationView& v) { v.Close(false); }));
    // The tab buttons hand over the address of their onClick event, which means dereferencing the
    // button here; hence the check that it is alive first.
    if (c->WeaponBtn.IsAlive())
        Common::StaticHelper::BtnAddlistener(
            &c->WeaponBtn->onClick,
            Oru::Core::UI::BindWeak(this, [](DecorationView& v) { v.Refresh(DecorationType::Weapon); }));
    if (c->ClothesBtn.IsAlive())
        Common::StaticHelper::BtnAddlistener(
            &c->ClothesBtn->onClick,
            Oru::Core::UI::BindWeak(this, [](DecorationView& v) { v.Refresh(DecorationType::Clothes); }));
    Common::StaticHelper::BtnAddlistener(
        c->LeftBtn, Oru::Core::UI::BindWeak(this, [](DecorationView& v) { v.Step(-1); }));
    Common::StaticHelper::BtnAddlistener(c->RightBtn,
                                         Oru::Core::UI::BindWeak(this, [](DecorationView& v) { v.Step(1); }));
    // The three registrations below are tied to the controller's game object, so they end when
    // that object is destroyed, not when the view closes or loses focus.
    auto& game = GameArchitecture::Interface();
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<SelectTempModelEvent>(Oru::Core::UI::BindWeak(
            this,
            [](DecorationView& v, const SelectTempModelEvent& e) {
                // A preview replaces only the displayed model; _curHeroId stays as it is, so a
                // later RefreshModelEvent brings back the current hero's own look. An event
                // without data is ignored.
                if (const auto& ctl = v.controller(); ctl.IsAlive() && ctl->HeroAniCtrl.IsAlive() && e.Data)
                    ctl->HeroAniCtrl->LoadRes(e.Data, false, UILayer::UIFloating);
            })),
        c->gameObject());
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<RefreshModelEvent>(Oru::Core::UI::BindWeak(
            this, [](DecorationView& v, const RefreshModelEvent&) { v.SetHeroModel(); })),
        c->gameObject());
    IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<TempRefreshEvent>(Oru::Core::UI::BindWeak(
            this, [](DecorationView& v, const TempRefreshEvent& e) { v.ShowModels(e.isShow); })),
        c->gameObject());
    if (c->PetAniCtrl.IsAlive()) c->PetAniCtrl->SetPetData();
}

// Each show starts from the battle hero. The hero id must be set before Refresh, because
// OpenSubView passes it to the child. If that hero is not in the list, _curIndex stays 0 and Step
// moves on from there.
void DecorationView::OnShow() {
    UIView::OnShow();
    const HeroModel* model = Model();
    _curHeroId = model ? model->BattleHeroId : 0;
    _curIndex = 0;
    for (std::size_t i = 0; i < _heroIdList.size(); ++i)
        if (_heroIdList[i] == _curHeroId) _curIndex = static_cast<std::int32_t>(i);
    SetHeroModel();
    // The models may still be hidden from an earlier blur or event. When the hero object is
    // already active, this is skipped and its animation state is left alone.
    if (const auto& c = controller();
        c.IsAlive() && c->HeroAniCtrl.IsAlive() && !c->HeroAniCtrl->gameObject()->activeSelf())
        ShowModels(true);
    Refresh(param()->DecorationType);
}

void DecorationView::OnFocus() {
    UIView::OnFocus();
    ShowModels(true);
}

// Losing focus is not enough to hide the models: they go only when this view's canvas exists and
// is disabled. With the canvas still enabled they stay visible behind whatever took the focus.
void DecorationView::OnBlur() {
    UIView::OnBlur();
    const auto& c = controller();
    const auto canvas = c.IsAlive() ? c->GetComponent<Vell::Canvas>() : Vell::Ref<Vell::Canvas>();
    if (canvas.IsSet() && !canvas->enabled()) ShowModels(false);
}

void DecorationView::OnClose() {
    UIView::OnClose();
    // The next opening opens its list again.
    _curType = DecorationType::None;
}

void DecorationView::ShowModels(bool show) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->HeroAniCtrl.IsAlive()) c->HeroAniCtrl->gameObject()->SetActive(show);
    if (c->PetAniCtrl.IsAlive()) c->PetAniCtrl->gameObject()->SetActive(show);
    // Showing also puts the hero into the normal idle state, so each call with true restarts from
    // there; hiding leaves the state untouched.
    if (show && c->HeroAniCtrl.IsAlive())
        c->HeroAniCtrl->ChangeState(HeroAnimationCtrl::RoleDetailState::None,
                                    HeroAnimationCtrl::RoleDetailState::IdleNormal);
}

// Reloads the current hero's look from HeroSystem, which also discards any preview. If no data is
// found, the model already on screen remains.
void DecorationView::SetHeroModel() {
    const HeroSystem* heroes = Heroes();
    const auto& c = controller();
    if (!heroes || !c.IsAlive() || !c->HeroAniCtrl.IsAlive()) return;
    if (auto data = heroes->GetHeroAnimationDataByHeroId(_curHeroId))
        c->HeroAniCtrl->LoadRes(std::move(data), false, UILayer::UIFloating);
}

// Tapping the tab that is already open does nothing. _curType is assigned before OpenSubView
// because that method reads it to fill the child's parameter.
void DecorationView::Refresh(DecorationType type) {
    if (type == _curType) return;
    _curType = type;
    SetHeroModel();
    OpenSubView();
    RefreshUI();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const bool weapon = _curType == DecorationType::Weapon;
    const bool clothes = _curType == DecorationType::Clothes;
    // The open tab's icon is raised by 21 units and the other returns to zero, so exactly one is
    // lifted for Weapon or Clothes.
    Move(c->WeaponIconGme, weapon ? Vell::Vector3(0, 21, 0) : Vell::Vector3::zero());
    Move(c->ClothesIconGme, clothes ? Vell::Vector3(0, 21, 0) : Vell::Vector3::zero());
    Vell::Vector3 select = Vell::Vector3::zero();
    // The marker takes the selected button's local position, which lines up only while the marker
    // and the buttons share the same parent space.
    if (weapon && c->WeaponBtn.IsAlive()) select = c->WeaponBtn->transform()->localPosition();
    if (clothes && c->ClothesBtn.IsAlive()) select = c->ClothesBtn->transform()->localPosition();
    Move(c->SelectGme, select);
}

// Types other than Weapon and Clothes have no list, so nothing opens for them. Passing this view
// as the parent and ChildViewRoot as the root places the list inside this screen.
void DecorationView::OpenSubView() {
    if (_curType != DecorationType::Weapon && _curType != DecorationType::Clothes) return;
    const auto& c = controller();
    auto p = std::make_shared<DecorationSubViewParam>();
    p->DecorationType = _curType;
    p->HeroId = _curHeroId;
    Oru::Core::UI::UIManager::Instance()
        ->OpenView(typeid(DecorationSubView), p,
                   Oru::Core::UI::ParentViewInfo{
                       shared_from_this(), c.IsAlive() ? c->ChildViewRoot : Vell::Ref<Vell::Transform>()})
        .Forget();
}

// Any gap in the chain from system to hero to config row clears the name, so the previous hero's
// name does not linger.
void DecorationView::RefreshUI() {
    const HeroSystem* heroes = Heroes();
    const Hero* hero = heroes ? heroes->GetHeroByHeroId(_curHeroId) : nullptr;
    const cfg::Hero::HeroBaseCfg* row = hero ? hero->HeroBaseCfg() : nullptr;
    if (const auto& c = controller(); c.IsAlive() && c->HeroName.IsAlive())
        c->HeroName->text(row ? std::string(row->HeroName) : std::string());
}

// Wraps at both ends for steps of one: with 3 heroes, index 0 and by -1 gives -1 and then 2, while
// index 2 and by 1 gives 3 and then 0. The empty list returns first, since there would be no valid
// index. The child list is not reopened here; DecorationSystem is told of the new hero instead.
void DecorationView::Step(int by) {
    if (_heroIdList.empty()) return;
    const auto n = static_cast<std::int32_t>(_heroIdList.size());
    _curIndex += by;
    if (_curIndex < 0) _curIndex = n - 1;
    if (_curIndex >= n) _curIndex = 0;
    _curHeroId = _heroIdList[static_cast<std::size_t>(_curIndex)];
    if (auto* decorations = GameArchitecture::Interface().GetSystem<DecorationSystem>())
        decorations->ChangeHero(_curHeroId);
    SetHeroModel();
    RefreshUI();
}

}  // namespace App::Runtime::Heroes
