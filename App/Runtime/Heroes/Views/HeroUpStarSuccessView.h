#pragma once
#include <memory>

#include "App/Runtime/Heroes/HeroRecords.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

// Star marks, arrows and value columns are containers whose children are the
// list's entries in order.
class HeroUpStarSuccessViewController
    : public Oru::Core::UI::UIControllerOf<HeroUpStarSuccessViewController> {
public:
    ORU_WIDGET(Vell::GameObject, UnLockSk, "Root/UnLockSk");
    ORU_WIDGET(Vell::GameObject, UpStarSk, "Root/UpStarSk");
    ORU_WIDGET(Vell::Transform, ArrowObj, "Root/Values/Arrows");
    ORU_WIDGET(Vell::Transform, RightObj, "Root/Values/Right");
    ORU_WIDGET(Vell::Transform, CurStarObjs, "Root/Stars/Cur");
    ORU_WIDGET(Vell::Transform, NextStarObjs, "Root/Stars/Next");
    ORU_WIDGET(Vell::Transform, LeftTexts, "Root/Values/Left");
    ORU_WIDGET(Vell::Transform, RightTexts, "Root/Values/Right");
    ORU_WIDGET(Vell::GameObject, Tips1Obj, "Root/Tips1");
    ORU_WIDGET(Vell::Image, HeroIcon, "Root/HeroIcon");
    ORU_WIDGET(Vell::Button, TalentTipsBtn, "Root/TalentTips");
    ORU_WIDGET(Vell::Image, TalentTipsImage, "Root/TalentTips/Image");
};

// After a star-up or an unlock: the star row before and after, the stars
// and the talent the new star brought. It closes through its mask.
class HeroUpStarSuccessView
    : public Oru::Core::UI::UIViewOf<HeroUpStarSuccessViewController, HeroUpStarSuccessViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshUI();

    std::shared_ptr<HeroUpStarSuccessViewParam> _param;
};

}  // namespace App::Runtime::Heroes
