/*
 * Declares the realm screen and the screen that follows a promotion, with their widget paths. The
 * realm view refreshes as a whole: Refresh fills both realm panels through FillRealm and then
 * updates the conditions. The success view keeps no state and does its work in OnShow.
 */
#pragma once
#include <cstdint>
#include <string>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

class VeinRealmViewController : public Oru::Core::UI::UIControllerOf<VeinRealmViewController> {
public:
    ORU_WIDGET(Vell::Transform, CurrRealmTrans, "Panel/Curr");
    ORU_WIDGET(Vell::Transform, NextRealmTrans, "Panel/Next");
    ORU_WIDGET(Vell::GameObject, ConditionTrans, "Panel/Conditions");
    ORU_WIDGET(Vell::GameObject, RealmLimit, "Panel/RealmLimit");
    // The numbers 1 and 3 follow Condition1 and Condition3 of the realm's config row; this
    // controller binds no pair numbered 2.
    ORU_WIDGET(Vell::GameObject, Select1, "Panel/Conditions/Cond1/Select1");
    ORU_WIDGET(Vell::GameObject, Select3, "Panel/Conditions/Cond3/Select3");
    ORU_WIDGET(Vell::UI::Text, Condition1, "Panel/Conditions/Cond1/Condition1");
    ORU_WIDGET(Vell::UI::Text, Condition3, "Panel/Conditions/Cond3/Condition3");
    ORU_WIDGET(Vell::Button, PromoteBtn, "Panel/PromoteBtn");
    ORU_WIDGET(Vell::UI::Text, PromoteBtndesc, "Panel/PromoteBtn/Text");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
};

// The current and the next realm with their caps and bonuses, the two
// conditions of the promotion and the promotion itself.
class VeinRealmView : public Oru::Core::UI::UIViewOf<VeinRealmViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Refresh();
    // colour is bare hex digits such as FFFFFF, since the text formats add the # themselves.
    void FillRealm(const Vell::Ref<Vell::Transform>& panel, std::int32_t level, const std::string& colour);
    void RefreshConditions();
};

class VeinRealmSuccessPromoteViewController
    : public Oru::Core::UI::UIControllerOf<VeinRealmSuccessPromoteViewController> {
public:
    ORU_WIDGET(Vell::Image, PreName, "Panel/PreName");
    ORU_WIDGET(Vell::Image, CurrName, "Panel/CurrName");
    ORU_WIDGET(Vell::UI::Text, LevelLimit, "Panel/LevelLimit");
    // Parent of the bonus rows. Its child count limits how many bonuses can be shown.
    ORU_WIDGET(Vell::Transform, AttrTrans, "Panel/Attrs");
};

// The realm before and after a promotion; closed by a tap beside it.
class VeinRealmSuccessPromoteView : public Oru::Core::UI::UIViewOf<VeinRealmSuccessPromoteViewController> {
protected:
    void OnShow() override;
};

}  // namespace App::Runtime::Growth
