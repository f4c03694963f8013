/*
 * Declares the decoration list that DecorationView embeds, along with its opening parameter and
 * widget bindings. DecorationView::OpenSubView fills the parameter with a decoration type and a
 * hero id, then opens this view under its own ChildViewRoot. The view holds its own copy of the
 * hero, type and selection state, apart from the parameter it was opened with.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Runtime/Heroes/DecorationSystem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Heroes {

class DecorationSubViewParam : public Oru::Core::UI::UIViewParam {
public:
    ::App::Runtime::Heroes::DecorationType DecorationType = ::App::Runtime::Heroes::DecorationType::Clothes;
    std::int32_t HeroId = 0;
};

class DecorationSubViewController : public Oru::Core::UI::UIControllerOf<DecorationSubViewController> {
public:
    ORU_WIDGET(Vell::GameObject, ItemObj, "ItemObj");
    ORU_WIDGET(Vell::Transform, Content, "Scroll/Content");
};

// One hero's decorations of the hub's tab: preview by tapping, wear or take
// off, and open the star-up.
class DecorationSubView
    : public Oru::Core::UI::UIViewOf<DecorationSubViewController, DecorationSubViewParam> {
public:
    std::int32_t _heroId = 0;
    DecorationType _curType = DecorationType::None;
    std::vector<DecorationDataInfo> _dataList;
    std::int32_t _selectId = 1;
    std::int32_t _tempSelectId = 1;
    int _buildSerial = 0;

    void RefreshUI();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void CreateItem();
    // The weak pointer does not keep the view alive while the task is pending, so it has to be
    // locked before each use of the view.
    Vell::Task<void> BuildItems(std::weak_ptr<Oru::Core::UI::UIView> weak, int serial);
    void OnClickGoToBtn(const DecorationDataInfo& info);
    void OnClickBtn(const DecorationDataInfo& info);
    void OnClickUpStarBtn(const DecorationDataInfo& info);
    void OnUpStarred(std::int32_t decorationId);
};

}  // namespace App::Runtime::Heroes
