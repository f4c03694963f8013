#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/RedDotTipUI.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class OperationActivityModel;
class OperationActivitySystem;

// The hub opens without arguments.
class OperationActivityViewParam : public Oru::Core::UI::UIViewParam {};

// One tab of the hub, over a tab object: its name, its selected and normal
// looks and the red dot of its activity.
class ActivityTitleBtn {
public:
    explicit ActivityTitleBtn(const Vell::Ref<Vell::GameObject>& root);

    // An empty `redDotName` hides the tab's dot.
    void Set(const std::string& name, std::function<void()> action, const std::string& redDotName);
    void Select(bool IsSelect);

    Vell::Ref<Vell::GameObject> Object;
    Vell::Ref<Vell::Button> Button;
    Vell::Ref<Vell::UI::Text> Name;
    Vell::Ref<Vell::GameObject> High;
    Vell::Ref<Vell::GameObject> Default;
    Vell::Ref<Common::RedDotTipUI> RedDotTipUI;

private:
    // Shared with the button's listener, which may outlive this record.
    std::shared_ptr<std::function<void()>> _action = std::make_shared<std::function<void()>>();
};

class OperationActivityViewController
    : public Oru::Core::UI::UIControllerOf<OperationActivityViewController> {
public:
    ORU_WIDGET(Vell::Canvas, TitleCanvas, "TitleCanvas");
    ORU_WIDGET(Vell::ScrollRect, TitleBtnScrollRect, "TitleCanvas/TitleBtnScrollRect");
    ORU_WIDGET(Vell::Transform, TitleBtnScrRoot, "TitleCanvas/TitleBtnScrollRect/TitleBtnScrRoot");
    ORU_WIDGET(Vell::Button, CloseBtn, "TitleCanvas/CloseBtn");
    ORU_WIDGET(Vell::RectTransform, ChildViewRoot, "ChildViewRoot");
};

// The operation-activity hub: a tab per open activity of the first show
// group, in the design data's sort order, and the chosen activity's screen
// under the child node. The tabs are rebuilt whenever the server opens or
// closes an activity.
class OperationActivityView : public Oru::Core::UI::UIViewOf<OperationActivityViewController> {
public:
    OperationActivityView();

    // The child screen of a kind; null for kinds the hub shows nothing for.
    static const char* ChildViewName(cfg::OperationActivityType type);

    void ChangeView(ActivityTitleBtn* titleBtn, cfg::OperationActivityType activityType);
    // `fromEvent` starts again from the first tab.
    void RefreshView(bool fromEvent);

    const ActivityTitleBtn* SelectedTab() const { return _lastTitleBtn; }
    cfg::OperationActivityType ShownType() const { return _activityType; }

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    OperationActivitySystem* _operationActivitySystem = nullptr;
    OperationActivityModel* _operationActivityModel = nullptr;
    std::map<const Vell::GameObject*, std::unique_ptr<ActivityTitleBtn>> _activityTitle;
    ActivityTitleBtn* _lastTitleBtn = nullptr;
    cfg::OperationActivityType _activityType = cfg::OperationActivityType::VitalityType;
    std::map<cfg::OperationActivityType, std::string> _redDotNameDic;
};

}  // namespace App::Runtime::Activities
