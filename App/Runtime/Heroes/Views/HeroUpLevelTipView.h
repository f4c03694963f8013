#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Heroes/Views/UpTipItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Heroes {

class Hero;

class HeroUpLevelTipViewParam : public Oru::Core::UI::UIViewParam {
public:
    // The next-level entries of the skills that change.
    std::vector<const cfg::Hero::LevelUpSkillS*> DataList;
    std::shared_ptr<Hero> HeroData;
    std::function<void()> CallBack;
};

class HeroUpLevelTipViewController : public Oru::Core::UI::UIControllerOf<HeroUpLevelTipViewController> {
public:
    ORU_WIDGET(HeroUpLevelTipViewScrollView, ScrollView, "Panel/List");
    ORU_WIDGET(Vell::Button, CanceBtn, "Panel/CanceBtn");
    ORU_WIDGET(Vell::Button, SureBtn, "Panel/SureBtn");
    ORU_WIDGET(Vell::Image, FirstImage, "Panel/Cost/First/Image");
    ORU_WIDGET(Vell::UI::Text, FirstText, "Panel/Cost/First/Text");
    ORU_WIDGET(Vell::Image, SecondImage, "Panel/Cost/Second/Image");
    ORU_WIDGET(Vell::UI::Text, SecondText, "Panel/Cost/Second/Text");
    ORU_WIDGET(Vell::RectTransform, BgTransform, "Panel");
};

// Asks before a level-up that unlocks or raises exclusive skills; the
// confirmation closes it and then runs the opener's level-up.
class HeroUpLevelTipView
    : public Oru::Core::UI::UIViewOf<HeroUpLevelTipViewController, HeroUpLevelTipViewParam> {
public:
    static constexpr float kRowHeight = 266.0f;

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnClickSureBtn();
    void RefreshUI();

    std::shared_ptr<HeroUpLevelTipViewParam> _param;
    // The panel grows from its authored height, so a re-show does not grow it again.
    float _authoredHeight = 0.0f;
};

}  // namespace App::Runtime::Heroes
