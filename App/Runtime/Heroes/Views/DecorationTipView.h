#pragma once
#include <cstdint>
#include <memory>

#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "Oru/Core/UI/UILayer.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

class DecorationTipViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t ItemId = 0;
    std::int32_t Type = 0;
    std::int32_t heroId = 0;
    Oru::Core::UI::UILayer EffectLayer = Oru::Core::UI::UILayer::UIPopupBelowLoading;
};

class DecorationTipViewController : public Oru::Core::UI::UIControllerOf<DecorationTipViewController> {
public:
    ORU_WIDGET(::App::Runtime::Heroes::HeroAnimationCtrl, HeroAnimationCtrl, "Panel/Model/HeroAnimationCtrl");
    // Children in order: rows with a "Desc" child.
    ORU_WIDGET(Vell::Transform, AttrTsList, "Panel/Attrs");
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/TitleBg/Title");
    ORU_WIDGET(Vell::Image, TitleBg, "Panel/TitleBg");
};

// A decoration item's tip: the hero's look with the decoration swapped in,
// and the decoration's description at every star.
class DecorationTipView
    : public Oru::Core::UI::UIViewOf<DecorationTipViewController, DecorationTipViewParam> {
public:
    static void Open(std::int32_t itemId, std::int32_t type, std::int32_t heroId);

    std::int32_t _heroId = 0;
    std::shared_ptr<HeroAnimationData> _data;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void RefreshUI(const DecorationTipViewParam& param);
};

}  // namespace App::Runtime::Heroes
