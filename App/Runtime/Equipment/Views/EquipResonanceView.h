/*
 * Declares the resonance screen and the screen shown after a level-up, each as a view with the
 * controller that holds its widgets. The main view keeps the worn slots, the result of the two
 * condition checks and its event registrations as state; the success view keeps none and reads the
 * level from the model when it is shown.
 */
#pragma once
#include <memory>
#include <vector>

#include "App/Runtime/Equipment/Views/EquipWearItem.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

class EquipResonanceViewController : public Oru::Core::UI::UIControllerOf<EquipResonanceViewController> {
public:
    // Its children are the worn slots, in part order.
    ORU_WIDGET(Vell::Transform, EquipWearItem, "Wear");
    ORU_WIDGET(Vell::UI::Text, HeroName, "Hero/HeroName");
    // An empty anchor as far as this view is concerned: SetHeroModel passes it to the display
    // function, which is expected to fill it.
    ORU_WIDGET(Vell::Transform, HeroAniCtrl, "Hero/HeroAniCtrl");
    ORU_WIDGET(Vell::UI::Text, AttackValue, "Attr/AttackValue");
    ORU_WIDGET(Vell::UI::Text, HpValue, "Attr/HpValue");
    ORU_WIDGET(Vell::UI::Text, CurResonanceLevelTxt, "Level/CurResonanceLevelTxt");
    ORU_WIDGET(Vell::UI::Text, TargetResonanceLevelTxt, "Level/TargetResonanceLevelTxt");
    ORU_WIDGET(Vell::UI::Text, CurResonanceValue, "Level/CurResonanceValue");
    ORU_WIDGET(Vell::UI::Text, TargetResonanceValue, "Level/TargetResonanceValue");
    // The arrows, the target texts and the conditions are visible below the top level. MaxAttr1,
    // MaxAttr2, MaxLevelTip and MaxLevelUpBtn take their place once it is reached.
    ORU_WIDGET(Vell::GameObject, Arrow1, "Level/Arrow1");
    ORU_WIDGET(Vell::GameObject, Arrow2, "Level/Arrow2");
    ORU_WIDGET(Vell::GameObject, MaxAttr1, "Level/MaxAttr1");
    ORU_WIDGET(Vell::GameObject, MaxAttr2, "Level/MaxAttr2");
    ORU_WIDGET(Vell::GameObject, Condition1Root, "Conditions/Condition1Root");
    ORU_WIDGET(Vell::UI::Text, Condition1, "Conditions/Condition1Root/Condition1");
    // Shown when the condition is met, together with the change in the text's colour.
    ORU_WIDGET(Vell::GameObject, Condition1Img, "Conditions/Condition1Root/Condition1Img");
    ORU_WIDGET(Vell::GameObject, Condition2Root, "Conditions/Condition2Root");
    ORU_WIDGET(Vell::UI::Text, Condition2, "Conditions/Condition2Root/Condition2");
    ORU_WIDGET(Vell::GameObject, Condition2Img, "Conditions/Condition2Root/Condition2Img");
    ORU_WIDGET(Vell::GameObject, MaxLevelTip, "MaxLevelTip");
    ORU_WIDGET(Vell::Button, LevelUpBtn, "LevelUpBtn");
    // A button of its own for the top level; it answers with a message and sends no request.
    ORU_WIDGET(Vell::Button, MaxLevelUpBtn, "MaxLevelUpBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    ORU_WIDGET(Vell::Button, TipBtn, "TipBtn");
};

// The account-wide resonance: the worn suit, the current and next level and
// the two conditions the next one asks for.
class EquipResonanceView : public Oru::Core::UI::UIViewOf<EquipResonanceViewController> {
public:
    // Both flags are rewritten by each complete RefreshView and must both be true before
    // LevelUpBtnOnclick sends a request.
    bool _isCondition1 = false;
    bool _isCondition2 = false;
    // Each slot's button holds its slot, so the slots never move.
    std::vector<std::unique_ptr<EquipWearItem>> _equipWearItems;

    void RefreshView();
    void LevelUpBtnOnclick();
    void MaxLevelUpBtnOnclick();
    void TipBtnOnclick();
    void BackBtnOnclick();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // Called from OnShow and not from RefreshView, so equipment events redraw the numbers without
    // setting up the hero again.
    void SetHeroModel();

    // Filled in OnCreate and released in OnDestroy. An event added without keeping its handle here
    // would stay registered after the view is gone.
    std::vector<Oru::Core::EventSystems::UnregisterHandle> _registrations;
};

class EquipResonanceSuccessViewController
    : public Oru::Core::UI::UIControllerOf<EquipResonanceSuccessViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, CurLevel, "Panel/CurLevel");
    ORU_WIDGET(Vell::UI::Text, TarLevel, "Panel/TarLevel");
    ORU_WIDGET(Vell::UI::Text, CurAttr, "Panel/CurAttr");
    ORU_WIDGET(Vell::UI::Text, TarAttr, "Panel/TarAttr");
    // The node the success animation is played on.
    ORU_WIDGET(Vell::GameObject, Skin, "Panel/Skin");
};

// Shown after a resonance level-up: the level before and after.
class EquipResonanceSuccessView : public Oru::Core::UI::UIViewOf<EquipResonanceSuccessViewController> {
public:
    // Name of the skeleton data loaded onto Skin; it also appears in the warning when the
    // animation cannot be found.
    static constexpr const char* kSkeleton = "EquipResonanceSuccessSk";

protected:
    void OnShow() override;
};

}  // namespace App::Runtime::Equipment
