/*
 * Runs a guide task as a chain of coroutines. OnShow queues the steps; StartNextGuide takes the
 * front one and waits for its screen, SetClickTarget lays the hole, finger and button over the
 * widget, and OnTargetTapped passes the tap on, waits for the next screen and starts
 * StartNextGuide again. The chain holds only a weak pointer across its waits and checks Going()
 * after each, so a closed or stopped overlay ends it. Beside it, a per-frame listener stops the
 * guide on a press outside the button.
 */
#include "App/Runtime/Tutorial/Views/GuideTaskView.h"

#include <cmath>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Tutorial/GuideTaskSystem.h"
#include "App/Runtime/Tutorial/Views/GuideTargetLayout.h"
#include "App/Runtime/Tutorial/Views/GuideTaskPointer.h"
#include "Oru/Core/Manager/UpdateManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/RectTransformUtility.h"

namespace App::Runtime::Tutorial {

ORU_REGISTER_VIEW(GuideTaskView);

namespace {

using Oru::Core::UI::UIManager;

// Adding and removing both build the listener here, so the removal names the same method and
// object as the registration.
Oru::Core::Action<> TapWatcher(GuideTaskView* self) {
    return Oru::Core::Action<>::Bind<&GuideTaskView::OnTapWatch>(self);
}

// An empty string counts as blank too, so a NextFocusView or NextAction of spaces reads as not
// set.
bool IsBlank(const std::string& s) {
    for (const char ch : s)
        if (!std::isspace(static_cast<unsigned char>(ch))) return false;
    return true;
}

void SetShownNode(const Vell::Ref<Vell::GameObject>& node, bool shown) {
    if (node.IsAlive()) node->SetActive(shown);
}

template <class T>
void SetShownNode(const Vell::Ref<T>& component, bool shown) {
    if (component.IsAlive()) component->gameObject()->SetActive(shown);
}

// The hole back on the overlay's own rest rectangle.
void Rest(GuideTaskViewController& c) {
    if (!c.unmask.IsAlive()) return;
    c.unmask->fitTarget = c.rtTarget;
    c.unmask->FitTarget();
}

}  // namespace

// The listener is bound to a plain pointer to this view, so it must be gone before the view is.
// After OnDestroy this does nothing.
GuideTaskView::~GuideTaskView() {
    Watch(false);
}

void GuideTaskView::Watch(bool on) {
    // Repeated calls with the same state do nothing, so the listener is never added twice.
    if (on == _watching) return;
    if (on)
        Oru::Core::Manager::MonoUpdateProviderExtension::AddUpdateListener(this, TapWatcher(this));
    else
        Oru::Core::Manager::MonoUpdateProviderExtension::RemoveUpdateListener(this, TapWatcher(this));
    _watching = on;
}

void GuideTaskView::OnCreate() {
    UIView::OnCreate();
    _system = GameArchitecture::Interface().GetSystem<GuideTaskSystem>();
    Watch(true);
}

void GuideTaskView::OnShow() {
    UIView::OnShow();
    // A stop left from an earlier showing would end the new run at its first Going() check.
    _stopped = false;
    _param = ParamAs<GuideTaskViewParam>("GuideTaskViewParam");
    if (!_param) return;
    if (!controller().IsAlive()) return;
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::GuideTaskCfg* row =
        tables && tables->GuideTask() ? tables->GuideTask()->GetOrDefault(_param->TaskId) : nullptr;
    if (row == nullptr || row->GuideId_Ref == nullptr) return;
    _steps.clear();
    for (const cfg::GuideTaskStep& s : row->GuideId_Ref->StepList)
        _steps.push_back({std::string(s.FocusView.view()), std::string(s.NextFocusView.view()),
                          std::string(s.NextAction.view()), std::string(s.ClickTarget.view()), s.HandRotation,
                          Vell::Vector2{s.HandOffset.x, s.HandOffset.y}});
    // StepIndex counts from 1: with 3, two steps are dropped and the third comes first; 0 and 1
    // drop nothing. An index past the end empties the queue, and StartNextGuide then stops the
    // guide.
    for (std::int32_t skip = _param->StepIndex - 1; skip > 0 && !_steps.empty(); --skip) _steps.pop_front();
    StartNextGuide(std::static_pointer_cast<GuideTaskView>(shared_from_this())).Forget();
}

void GuideTaskView::OnDestroy() {
    Watch(false);
    UIView::OnDestroy();
}

void GuideTaskView::StopGuide() {
    if (_system) _system->StopGuide();
    Dismiss();
}

void GuideTaskView::Dismiss() {
    // Several paths can stop the same run, such as a press outside or an emptied queue; only the
    // first closes the overlay.
    if (_stopped) return;
    _stopped = true;
    if (IsInitialized) Close();
}

bool GuideTaskView::Going() {
    return !_stopped;
}

// The named screen must be the top view and also take input: where it has a canvas group, both
// switches must be on, so a screen that is still locked keeps the step waiting.
bool GuideTaskView::IsOnTop(const std::string& name) {
    const auto ui = UIManager::Instance();
    if (!ui.IsAlive()) return false;
    const Oru::Core::UI::ViewPtr top = ui->GetTopView();
    if (!top || top->Name != name) return false;
    const Vell::Ref<Oru::Core::UI::UIController>& c = top->Controller;
    if (!c.IsAlive()) return false;
    return !c->canvasGroup.IsAlive() || (c->canvasGroup->interactable && c->canvasGroup->blocksRaycasts);
}

Vell::Task<void> GuideTaskView::StartNextGuide(std::weak_ptr<GuideTaskView> weak) {
    auto self = weak.lock();
    if (!self || !self->Going() || !self->controller().IsAlive()) co_return;
    // An empty queue means the last step is done, so the task ends here.
    if (self->_steps.empty()) {
        self->StopGuide();
        co_return;
    }
    Step step = std::move(self->_steps.front());
    self->_steps.pop_front();
    self->_current = step;
    if (!step.FocusView.empty()) {
        // The hole, finger and button are all children of goClick, so this one switch hides them
        // while the step waits.
        SetShownNode(self->controller()->goClick, false);
        while (!IsOnTop(step.FocusView)) {
            // Letting go here allows the view to be destroyed during the wait; the lock afterwards
            // then fails and the chain ends.
            self.reset();
            co_await Vell::NextFrame();
            self = weak.lock();
            if (!self || !self->Going()) co_return;
        }
    }
    const Vell::Ref<GuideTaskViewController> c = self->controller();
    if (!c.IsAlive()) {
        self->StopGuide();
        co_return;
    }
    SetShownNode(c->goClick, true);
    // Still false when a parent of goClick is off; no target is sought then.
    if (c->goClick.IsAlive() && c->goClick->activeInHierarchy()) {
        self.reset();
        co_await SetClickTarget(weak, std::move(step));
    }
}

Vell::Task<void> GuideTaskView::SetClickTarget(std::weak_ptr<GuideTaskView> weak, Step step) {
    auto self = weak.lock();
    if (!self) co_return;
    Vell::Ref<GuideTaskViewController> c = self->controller();
    if (!c.IsAlive()) co_return;
    if (c->rtAnimation.IsAlive()) c->rtAnimation->localEulerAngles({0.0f, 0.0f, step.HandRotation});
    // All steps share this button. With the last step's listener left on it, one tap would run
    // both steps.
    if (c->btn.IsAlive()) c->btn->onClick.RemoveAllListeners();
    if (step.ClickTarget.empty() || !UIManager::Instance().IsAlive()) co_return;
    SetShownNode(c->rtAnimation, false);
    Vell::Ref<Vell::Transform> target;
    // Searches again every frame, with no time limit, as the screen may build the widget late.
    // Only a found target or a stopped overlay leaves the loop.
    for (;;) {
        const auto ui = UIManager::Instance();
        if (ui.IsAlive() && ui->SafeAreaRT.IsAlive()) target = ui->SafeAreaRT->Find(step.ClickTarget);
        if (target.IsAlive()) break;
        self.reset();
        co_await Vell::NextFrame();
        self = weak.lock();
        if (!self || !self->Going()) co_return;
    }
    // The node may exist before it is shown. If it is destroyed meanwhile the loop ends as well,
    // and the test below stops the guide.
    while (target.IsAlive() && !target->gameObject()->activeInHierarchy()) {
        self.reset();
        co_await Vell::NextFrame();
        self = weak.lock();
        if (!self || !self->Going()) co_return;
    }
    c = self->controller();
    if (!c.IsAlive() || !target.IsAlive()) {
        self->StopGuide();
        co_return;
    }
    // Must come before the hole, finger and button are placed, since their places all derive from
    // the target's.
    SettleLayoutAbove(target);
    SetShownNode(c->rtAnimation, true);
    if (c->unmask.IsAlive()) {
        c->unmask->fitTarget = target.As<Vell::RectTransform>();
        c->unmask->FitTarget();
    }
    SetShownNode(c->goClick, true);
    if (!c->unmask.IsAlive() || !c->unmask->fitTarget.IsAlive()) co_return;
    const Vell::Ref<Vell::RectTransform> hole = c->unmask->transform().As<Vell::RectTransform>();
    if (c->rtAnimation.IsAlive()) {
        // First onto the target, then moved by HandOffset in anchored units: from (100, 50) an
        // offset of (20, -10) gives (120, 40).
        c->rtAnimation->position(target->position());
        c->rtAnimation->anchoredPosition(c->rtAnimation->anchoredPosition() + step.HandOffset);
    }
    if (!c->btn.IsAlive()) co_return;
    // The button lies over the hole, in the root canvas's space the tap watcher reads it in.
    if (const auto button = c->btn->transform().As<Vell::RectTransform>(); button.IsSet() && hole.IsSet()) {
        // Copies the hole as FitTarget left it, so the fit must come first. OnTapWatch tests
        // presses against this same rectangle.
        button->position(hole->position());
        button->sizeDelta(hole->sizeDelta());
    }
    const Vell::Ref<Vell::Button> widgetButton = target->gameObject()->GetComponent<Vell::Button>();
    c->btn->onClick.AddListener(
        [weak, step, widgetButton] { OnTargetTapped(weak, step, widgetButton).Forget(); });
}

Vell::Task<void> GuideTaskView::OnTargetTapped(std::weak_ptr<GuideTaskView> weak, Step step,
                                               Vell::Ref<Vell::Button> widgetButton) {
    auto self = weak.lock();
    if (!self || !self->Going()) co_return;
    const auto ui = UIManager::Instance();
    const Oru::Core::UI::ViewPtr top = ui.IsAlive() ? ui->GetTopView() : nullptr;
    // Another screen may have come up since the hole was cut; the tap must not reach the widget
    // beneath it.
    if (top && top->Name != step.FocusView) {
        self->StopGuide();
        co_return;
    }
    // A target without an enabled button gets no click, but the chain still goes on.
    if (widgetButton.IsAlive() && widgetButton->enabled()) widgetButton->onClick.Invoke();
    if (const auto c = self->controller(); c.IsAlive()) {
        // The click may have closed the target's screen, so the hole stops following that widget.
        Rest(*c);
        SetShownNode(c->goClick, false);
    }
    if (!IsBlank(step.NextFocusView)) {
        while (!IsOnTop(step.NextFocusView)) {
            self.reset();
            co_await Vell::NextFrame();
            self = weak.lock();
            if (!self || !self->Going()) co_return;
        }
        if (!IsBlank(step.NextAction) && self->_system) {
            // Kept in a local because the view is let go before the action is awaited.
            GuideTaskSystem* system = self->_system;
            self.reset();
            co_await system->RunNextStepAction(step.NextAction);
        } else {
            self.reset();
        }
        // Both branches pass here, so at least one frame lies between the next screen coming up
        // and the next step.
        co_await Vell::NextFrame();
        self = weak.lock();
        if (!self || !self->Going()) co_return;
    }
    const auto c = self->controller();
    if (!c.IsAlive()) {
        self->StopGuide();
        co_return;
    }
    SetShownNode(c->goClick, true);
    // Not awaited, so this step's coroutine ends instead of staying open under the rest of the
    // chain.
    StartNextGuide(weak).Forget();
}

void GuideTaskView::OnTapWatch() {
    Vell::Vector2 pressed;
    if (!GuideTaskPointer::PressedThisFrame(pressed)) return;
    const Vell::Ref<GuideTaskViewController>& c = controller();
    if (!c.IsAlive() || !c->btn.IsAlive()) return;
    const auto ui = UIManager::Instance();
    const auto button = c->btn->transform().As<Vell::RectTransform>();
    const auto space = ui.IsAlive() && ui->UIRootCanvas.IsAlive()
                           ? ui->UIRootCanvas->transform().As<Vell::RectTransform>()
                           : Vell::Ref<Vell::RectTransform>();
    if (!button.IsSet() || !space.IsSet()) return;
    Vell::Vector2 local;
    if (!Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*space, pressed,
                                                                        ui->UICameraProjection(), local))
        return;
    // The hole rectangle, edges included, with the button laid out over it in the root canvas's space.
    const Vell::Vector2 centre = button->anchoredPosition();
    const Vell::Vector2 size = button->sizeDelta();
    // With centre (100, 200) and size (80, 60), a press at (140, 170) lies on the corner and
    // counts as inside; at x 141 the guide stops. Taking anchoredPosition as the centre needs a
    // centred pivot on the button.
    if (std::fabs(local.x - centre.x) <= size.x * 0.5f && std::fabs(local.y - centre.y) <= size.y * 0.5f)
        return;
    // This view sends the event only for a press outside; when the chain itself calls StopGuide,
    // it does not.
    GameArchitecture::Interface().SendEvent(Common::StopGuideTaskEvent{});
    StopGuide();
}

}  // namespace App::Runtime::Tutorial
