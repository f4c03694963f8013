/*
 * Declares the guide overlay, which is opened with a group id and keeps that group's step ids.
 * GuideSystem fills the parameter and opens the view; the view reports its end back through the
 * driver's showing flag.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Unmask.h"

namespace Oru::App::Views {

class GuideViewParam : public Core::UI::UIViewParam {
public:
    // The default 0 names no group that can start, since GuideSystem::Start refuses ids of 0 and
    // below.
    std::int32_t groupId = 0;
};

class GuideViewController : public Core::UI::UIControllerOf<GuideViewController> {
public:
    ORU_WIDGET(Vell::GameObject, goClick, "goClick");
    // SetDialogText writes to the dialog and tips nodes only while they are active.
    ORU_WIDGET(Vell::GameObject, goDialog, "goDialog");
    ORU_WIDGET(Vell::GameObject, goTips, "goTips");
    ORU_WIDGET(Vell::Unmask, unmask, "goClick/unmask");
    ORU_WIDGET(Vell::RectTransform, rtAnimation, "goClick/rtAnimation");
    ORU_WIDGET(Vell::RectTransform, rtTarget, "goClick/rtTarget");
    ORU_WIDGET(Vell::Button, btn, "goClick/unmask/btn");
    ORU_WIDGET(Vell::RectTransform, skeletonGraphic, "skeletonGraphic");
    ORU_WIDGET(Vell::Button, btnDialog, "goDialog/btnDialog");
    ORU_WIDGET(Vell::UI::Text, txtDialog, "goDialog/txtDialog");
    // Hidden while the dialog text is typing and shown again when it is done.
    ORU_WIDGET(Vell::GameObject, goNext, "goDialog/goNext");
    ORU_WIDGET(Vell::UI::Text, txtTips, "goTips/txtTips");
};

// The framework's own guide overlay. It keeps the group's steps but has no
// step sequencing: the game's tutorial overlay does the guiding.
class GuideView : public Core::UI::UIViewOf<GuideViewController, GuideViewParam> {
public:
    // Step ids of the group still to show.
    const std::vector<std::int32_t>& RemainingSteps() const { return _steps; }

    void StartNextGuide() {}
    void OnClickBtnDialog();
    // Call this rather than Close alone: a flag left set keeps the driver from starting another
    // group.
    void EndGuide();
    void SetDialogText(const std::string& content);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Refilled at each showing, in the order of the table's step list.
    std::vector<std::int32_t> _steps;
    std::int32_t _groupId = 0;
};

}  // namespace Oru::App::Views
