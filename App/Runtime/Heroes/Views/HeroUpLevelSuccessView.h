/*
 * Declares the screen shown after a level-up, with its widgets bound by their paths in the prefab.
 * The view keeps the typed param of the current show and the panel height measured at creation,
 * from which each refresh sizes the panel.
 */
#pragma once
#include <memory>

#include "App/Runtime/Heroes/HeroRecords.h"
#include "App/Runtime/Heroes/Views/UpTipItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Heroes {

class HeroUpLevelSuccessViewController
    : public Oru::Core::UI::UIControllerOf<HeroUpLevelSuccessViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, AttackText, "Root/Attr/AttackText");
    ORU_WIDGET(Vell::UI::Text, HpText, "Root/Attr/HpText");
    ORU_WIDGET(HeroUpLevelTipViewScrollView, ScrollView, "Root/List");
    ORU_WIDGET(Vell::RectTransform, RootRectTransform, "Root");
    ORU_WIDGET(Vell::Image, LeftImage, "Root/Rank/LeftImage");
    ORU_WIDGET(Vell::Image, RightImage, "Root/Rank/RightImage");
    ORU_WIDGET(Vell::UI::Text, LeftText, "Root/Rank/LeftImage/LeftText");
    ORU_WIDGET(Vell::UI::Text, RightText, "Root/Rank/RightImage/RightText");
    // Has the same path as LeftText: the gradient and the text are two components of one object.
    // The right side is built alike.
    ORU_WIDGET(Vell::Gradient, LeftUIGradient, "Root/Rank/LeftImage/LeftText");
    ORU_WIDGET(Vell::Gradient, RightUIGradient, "Root/Rank/RightImage/RightText");
    ORU_WIDGET(Vell::GameObject, TitleSk, "Root/TitleSk");
    ORU_WIDGET(Vell::GameObject, LeftSk, "Root/Rank/LeftImage/LeftSk");
    ORU_WIDGET(Vell::GameObject, RightSk, "Root/Rank/RightImage/RightSk");
};

// After a level-up that changed skills: the gains, the rank before and
// after, and the changed skills. It closes through its mask.
class HeroUpLevelSuccessView
    : public Oru::Core::UI::UIViewOf<HeroUpLevelSuccessViewController, HeroUpLevelSuccessViewParam> {
public:
    // Height the panel gains for each changed skill after the first.
    static constexpr float kRowHeight = 266.0f;

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshUI();

    // Null when the screen was opened without a param of this type; OnShow then skips the refresh.
    std::shared_ptr<HeroUpLevelSuccessViewParam> _param;
    // Stays 0 if the root was missing at creation.
    float _authoredHeight = 0.0f;
};

}  // namespace App::Runtime::Heroes
