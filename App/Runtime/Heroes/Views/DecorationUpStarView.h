#pragma once
#include "App/Runtime/Heroes/DecorationSystem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

class DecorationUpStarViewParam : public Oru::Core::UI::UIViewParam {
public:
    DecorationDataInfo DataInfo;
    ::App::Runtime::Heroes::DecorationType DecorationType = ::App::Runtime::Heroes::DecorationType::None;
};

class DecorationUpStarViewController : public Oru::Core::UI::UIControllerOf<DecorationUpStarViewController> {
public:
    ORU_WIDGET(Vell::RectTransform, Bg, "Bg");
    // Children in order: one star object each.
    ORU_WIDGET(Vell::Transform, StarObjList, "Bg/Stars");
    // Children in order: rows with "attrText", "value1" and "value2".
    ORU_WIDGET(Vell::Transform, AttrTsList, "Bg/Attrs");
    ORU_WIDGET(Vell::Image, IconBg, "Bg/IconBg");
    ORU_WIDGET(Vell::Image, Icon, "Bg/IconBg/Icon");
    ORU_WIDGET(Vell::UI::Text, ItemNumText, "Bg/IconBg/ItemNumText");
    ORU_WIDGET(Vell::Button, UpStarBtn, "Bg/UpStarBtn");
    ORU_WIDGET(Vell::UI::Text, UpStarBtnText, "Bg/UpStarBtn/Text");
    ORU_WIDGET(Vell::GameObject, TipsObj, "Bg/TipsObj");
    ORU_WIDGET(Vell::Button, TipsBtn, "Bg/TipsBtn");
};

// Raises one decoration's star with its shards; the star-up reply closes it.
class DecorationUpStarView
    : public Oru::Core::UI::UIViewOf<DecorationUpStarViewController, DecorationUpStarViewParam> {
public:
    static constexpr float kRowHeight = 77.0f;

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Full stars, or no cost for the next one: nothing to raise.
    bool AtTop() const;
    void OnUpStar();
    void OnTips();

    std::shared_ptr<DecorationUpStarViewParam> _param;
    std::int32_t _itemId = 0;
    std::int32_t _itemType = 0;
    // As authored, so showing the screen again does not grow it again.
    float _bgHeight = 0.0f;
};

}  // namespace App::Runtime::Heroes
