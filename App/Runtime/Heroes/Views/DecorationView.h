/*
 * Declares the hub screen for dressing a hero: the event that hides or shows its models, the
 * parameter that says which tab to open on, the widgets, and the view over them. The view keeps
 * its state in four public fields: a tab, a hero id, a list of ids and an index. Those fields
 * start out empty, so they mean nothing until a tab and a hero have been set.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "App/Runtime/Common/Views/PetAnimationCtrl.h"
#include "App/Runtime/Heroes/DecorationSystem.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

class Hero;

// On the global bus: false hides the hub's hero and pet models, true shows them again.
struct TempRefreshEvent {
    // A default-built event hides the models; a sender that wants them back has to set this to
    // true.
    bool isShow = false;
};

// The field has the same name as its type, so the type is written with its full path from the
// global namespace. A request that sets nothing asks for Clothes.
class DecorationViewParam : public Oru::Core::UI::UIViewParam {
public:
    ::App::Runtime::Heroes::DecorationType DecorationType = ::App::Runtime::Heroes::DecorationType::Clothes;
};

class DecorationViewController : public Oru::Core::UI::UIControllerOf<DecorationViewController> {
public:
    // The string is the node's path in the view's hierarchy, so a node that is renamed or moved
    // needs its path changed here as well.
    ORU_WIDGET(Vell::UI::Text, HeroName, "Panel/HeroName");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Common::CanShadowed, WeaponBtn, "Panel/Tabs/WeaponBtn");
    ORU_WIDGET(Common::CanShadowed, ClothesBtn, "Panel/Tabs/ClothesBtn");
    ORU_WIDGET(Vell::GameObject, SelectGme, "Panel/Tabs/SelectGme");
    ORU_WIDGET(Vell::GameObject, WeaponIconGme, "Panel/Tabs/WeaponBtn/Icon");
    ORU_WIDGET(Vell::GameObject, WeaponTxtGme, "Panel/Tabs/WeaponBtn/Text");
    ORU_WIDGET(Vell::GameObject, ClothesIconGme, "Panel/Tabs/ClothesBtn/Icon");
    ORU_WIDGET(Vell::GameObject, ClothesTxtGme, "Panel/Tabs/ClothesBtn/Text");
    ORU_WIDGET(Vell::Transform, ChildViewRoot, "Panel/ChildViewRoot");
    ORU_WIDGET(::App::Runtime::Heroes::HeroAnimationCtrl, HeroAniCtrl, "Panel/Model/HeroAniCtrl");
    ORU_WIDGET(Common::PetAnimationCtrl, PetAniCtrl, "Panel/Model/PetAniCtrl");
    ORU_WIDGET(Vell::Button, LeftBtn, "Panel/LeftBtn");
    ORU_WIDGET(Vell::Button, RightBtn, "Panel/RightBtn");
};

// The decoration hub: a hero's model and pet, its name, arrows through the
// heroes and the weapon and clothes tabs, each showing the list inside.
class DecorationView : public Oru::Core::UI::UIViewOf<DecorationViewController, DecorationViewParam> {
public:
    static void Open(DecorationType type);

    // Starts as None, unlike the parameter's Clothes, so a view without a tab yet can be told from
    // one on a real tab.
    DecorationType _curType = DecorationType::None;
    std::int32_t _curHeroId = 0;
    std::vector<std::int32_t> _heroIdList;
    // The list starts empty, so index 0 is only in range once the list has an entry.
    std::int32_t _curIndex = 0;

    void Refresh(DecorationType type);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnBlur() override;
    void OnClose() override;

private:
    void SetHeroModel();
    void OpenSubView();
    void RefreshUI();
    void Step(int by);
    void ShowModels(bool show);
};

}  // namespace App::Runtime::Heroes
