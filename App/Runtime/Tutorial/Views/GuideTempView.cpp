/*
 * Plays a guide group step by step over the running game. OnShow copies the group's steps; Advance
 * runs the last step's leave action and the new one's enter action, waits for the step's screen
 * and shows the parts its types ask for. A tap on the hole goes through OnHoleTap and
 * AfterHoleTap, which waits for the step's condition; other taps go through StartNextGuide, and
 * both lead to Advance. _advancing keeps advances from overlapping, and each showing has its own
 * cancel token, so a new one ends the waits of the last.
 */
#include "App/Runtime/Tutorial/Views/GuideTempView.h"

#include <exception>
#include <functional>
#include <string_view>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Tutorial/GuideTempDriver.h"
#include "App/Runtime/Tutorial/Views/GuideTargetLayout.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/Components/Typewriter.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UISetting.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Oru::App::UI {
namespace {

using ::App::Runtime::Tutorial::IGuideTempDriver;
using Core::UI::UIManager;
using Core::UI::Components::TypewriterExtension::IsSkippable;
using Core::UI::Components::TypewriterExtension::SetTypingText;
using Core::UI::Components::TypewriterExtension::SkipTyping;
using Vell::Ref;

// Real time, so the text goes on typing while a battle is paused.
constexpr float kSecondsPerCharacter = 0.1f;

void SetShown(const Ref<Vell::GameObject>& node, bool on) {
    if (node.IsAlive()) node->SetActive(on);
}
template <class T>
void SetShown(const Ref<T>& component, bool on) {
    // Switches the component's whole node, not just the component.
    if (component.IsAlive()) component->gameObject()->SetActive(on);
}

// Design data writes a line break in the tips box as a backslash and an n.
std::string BreakLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The four characters A, backslash, n, B come out as three, with a line break in the
        // middle. A backslash before another character, or at the very end, is kept.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            // Steps over the n; the loop's own increment steps over the backslash.
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

bool Has(const std::vector<std::int32_t>& types, std::int32_t part) {
    for (std::int32_t t : types)
        if (t == part) return true;
    return false;
}

// Null when no UI manager is alive.
const Vell::ICameraProjection* UICamera() {
    const auto ui = UIManager::Instance();
    return ui.IsAlive() ? ui->UICameraProjection() : nullptr;
}

// Zero when no UI manager is alive, so callers must not divide by it.
float ScreenHeight() {
    const auto ui = UIManager::Instance();
    return ui.IsAlive() ? static_cast<float>(ui->ScreenResolution.y) : 0.0f;
}

}  // namespace

// Clears the advance flag of its own showing when the advance ends, however it ends.
struct GuideTempView::AdvanceGuard {
    std::weak_ptr<GuideTempView> view;
    // The showing the advance began in. A guard made in showing 1 that ends when _showing is 2
    // leaves the flag alone, as it then belongs to the newer showing.
    int showing = 0;
    AdvanceGuard(std::weak_ptr<GuideTempView> v, int s) : view(std::move(v)), showing(s) {}
    // A copy would clear the flag when it went away, while the advance was still running.
    AdvanceGuard(const AdvanceGuard&) = delete;
    AdvanceGuard& operator=(const AdvanceGuard&) = delete;
    ~AdvanceGuard() {
        if (const auto v = view.lock(); v && v->_showing == showing) v->_advancing = false;
    }
};

ORU_REGISTER_VIEW(GuideTempView);

// Copies the texts and lists, so a step can be kept across waits and captured by coroutines
// without pointing into the config tables.
GuideTempView::Step GuideTempView::Step::Of(const cfg::GuideStep& row) {
    Step s;
    s.Id = row.Id;
    s.EnterAction = row.EnterAction.str();
    s.LeaveAction = row.LeaveAction.str();
    s.NextAddCondition = row.NextAddCondition.str();
    s.FocusView = row.FocusView.str();
    s.Dialog = row.Dialog.str();
    s.ImageRes = row.ImageRes.str();
    s.Type.assign(row.Type.begin(), row.Type.end());
    s.OpenFocusViewWaitMaxTime = row.OpenFocusViewWaitMaxTime;
    for (const cfg::Text& t : row.ClickTarget) s.ClickTarget.push_back(t.str());
    s.HandRotation = row.HandRotation;
    s.HandOffset = {row.HandOffset.x, row.HandOffset.y};
    s.TipType = row.TipType;
    s.TipYoffset = row.TipYoffset;
    s.ImageAlpha = row.ImageAlpha;
    s.MaskAlpha = row.MaskAlpha;
    return s;
}

// Works only while a shared pointer owns the view, so not from its constructor or destructor.
std::weak_ptr<GuideTempView> GuideTempView::Weak() {
    return std::static_pointer_cast<GuideTempView>(shared_from_this());
}

// Gives the view only while it exists, has not ended, and has its controller and its token source.
// Callers may therefore use controller() and _cancel->Token() right after it without testing them.
// It cannot tell one showing from the next; the token does that.
std::shared_ptr<GuideTempView> GuideTempView::Live(const std::weak_ptr<GuideTempView>& weak) {
    auto v = weak.lock();
    if (!v || v->_ended || !v->Controller.IsAlive() || !v->_cancel) return nullptr;
    return v;
}

void GuideTempView::OnCreate() {
    UIView::OnCreate();
    const auto c = ControllerAs<GuideTempViewController>("GuideTempViewController");
    if (!c.IsSet()) return;
    // These listeners are added once, here, and not at each showing, or a tap would fire them
    // several times. The hole's button is the exception: SetClickTarget sets its listener anew for
    // each step.
    if (c->btnDialog.IsAlive())
        c->btnDialog->onClick.AddListener(BindWeak(this, &GuideTempView::OnClickBtnDialog));
    for (const Ref<Vell::Button>& next : {c->btnObvious, c->GoImageBtn})
        if (next.IsAlive()) next->onClick.AddListener(BindWeak(this, &GuideTempView::OnNextBtnClick));
    if (c->goRole.IsAlive())
        if (const auto roleButton = c->goRole->GetComponent<Vell::Button>(); roleButton.IsSet())
            roleButton->onClick.AddListener(BindWeak(this, &GuideTempView::OnNextBtnClick));
    // Only direct children with an Image are collected; SetMaskAlpha and SetMaskBlocks work on
    // this list.
    if (c->MaskList.IsAlive())
        for (int i = 0; i < c->MaskList->childCount(); ++i)
            if (const auto image = c->MaskList->GetChild(i)->gameObject()->GetComponent<Vell::Image>();
                image.IsSet())
                _maskImages.push_back(image);

    // The wait clock: counts unscaled time while open, so a paused battle does not stop it.
    std::weak_ptr<GuideTempView> weak = Weak();
    const Ref<GuideTempViewController> owner = c;
    // The one-second length limits nothing: the timer loops, and it is the per-frame update that
    // adds to _waitTime. The view is held weakly, and the timer is owned by the controller.
    _timer = Vell::Timer::Start(1.0f, {},
                                Vell::TimerSettings()
                                    .Loop()
                                    .On(Vell::TimeKind::Realtime)
                                    .OnUpdate([weak](float) {
                                        if (const auto v = weak.lock(); v && v->_timerOpen)
                                            v->_waitTime += Vell::Time::unscaledDeltaTime;
                                    })
                                    .OwnedBy(Vell::Owner{owner.get(), [owner] { return owner.IsAlive(); }}));
    // Stands still until a wait calls OpenTimer.
    _timer.Pause();
}

void GuideTempView::OnShow() {
    // A new showing of the open overlay drops what the last one still waited for.
    if (_cancel) _cancel->Cancel();
    _cancel = std::make_unique<Vell::CancellationTokenSource>();
    // From here on, the guards of the last showing no longer match and leave _advancing alone,
    // which is why it is cleared by hand below.
    ++_showing;
    _ended = false;
    _advancing = false;
    _remaining.clear();
    // Otherwise the new group's first advance would run the leave action of the step the last
    // showing stopped at.
    _previous.reset();
    _current.reset();
    _clickTarget.Reset();
    ResetTimer();
    const auto p = ParamAs<GuideTempViewParam>("GuideTempViewParam");
    if (!p) return;
    _groupId = p->groupId;
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::GuideGroup* group =
        tables && tables->TbGuide() ? tables->TbGuide()->GetOrDefault(p->groupId) : nullptr;
    _isFuncGuide = group && group->IsFuncGuide;
    if (group)
        for (const cfg::GuideStep& step : group->StepList) _remaining.push_back(Step::Of(step));
    // Must come last: it needs the new token source and both flags cleared. With no group, or an
    // empty one, the first advance finds no step and ends the guide.
    StartNextGuide();
}

void GuideTempView::OnClose() {
    // Set before the cancel, so that whatever the cancel wakes finds the view no longer live.
    _ended = true;
    if (_cancel) _cancel->Cancel();
    ResetTimer();
    UIView::OnClose();
}

void GuideTempView::EndGuide() {
    // A timeout and a finished list can both lead here; the driver is told only once.
    if (_ended) return;
    _ended = true;
    ResetTimer();
    // Taken before Close, so the driver is told the group that was running whatever closing does
    // to the view.
    const std::int32_t groupId = _groupId;
    Close();
    if (IGuideTempDriver* driver = IGuideTempDriver::Current()) driver->EndGuide(groupId);
}

void GuideTempView::StartNextGuide() {
    // One advance at a time: a second tap while one runs would skip a step or
    // run its actions twice.
    if (_advancing || _ended || !_cancel) return;
    Advance(Weak()).Forget();
}

void GuideTempView::OnClickBtnDialog() {
    const auto& c = controller();
    // A tap while the text is still typing only completes it; the next tap advances.
    if (c.IsAlive() && c->txtDialog.IsAlive() && IsSkippable(c->txtDialog)) {
        SkipTyping(c->txtDialog);
        return;
    }
    StartNextGuide();
}

void GuideTempView::OnNextBtnClick() {
    StartNextGuide();
}

// Does not clear the time already counted, so each wait must be followed by ResetTimer, or the
// next one starts with part of its limit used up.
void GuideTempView::OpenTimer() {
    _timer.Resume();
    _timerOpen = true;
}

void GuideTempView::ResetTimer() {
    _timerOpen = false;
    _waitTime = 0.0;
    _timer.Pause();
}

bool GuideTempView::TimedOut(float limit) const {
    // Only groups marked IsFuncGuide can time out; the others wait for as long as it takes. With a
    // limit of 5 the wait is over at 5.0 seconds, and with a limit of 0 at once.
    return _isFuncGuide && _waitTime >= static_cast<double>(limit);
}

Vell::Task<void> GuideTempView::RunStepAction(std::string name, Vell::CancellationToken token) {
    // No name, or no driver below, counts as an action already done, and the step goes on.
    if (name.empty()) co_return;
    IGuideTempDriver* driver = IGuideTempDriver::Current();
    if (!driver) co_return;
    Vell::Task<void> action = driver->RunStepAction(name);
    try {
        co_await action.WithCancellation(token);
    } catch (const Vell::OperationCanceled&) {
        // A cancel must reach the awaiting Advance. Swallowed here, the old advance would carry on
        // inside a new showing, since Live finds the view live again.
        throw;
    } catch (const std::exception& e) {
        // A failed action must not leave the player under a mask that takes every tap.
        Vell::Log::Exception("GuideTempView: the step action " + name + " failed: " + e.what());
    }
}

Vell::Task<void> GuideTempView::Advance(std::weak_ptr<GuideTempView> weak) {
    auto v = Live(weak);
    if (!v) co_return;
    // Taken once, before the first wait: after a new showing _cancel is another source, and this
    // advance must still obey its own.
    const Vell::CancellationToken token = v->_cancel->Token();
    // Stands before the flag is set, so every way out clears it, a cancel's exception included.
    const AdvanceGuard guard(weak, v->_showing);
    v->_advancing = true;
    // Removes the extra holes that SetObviousTarget made for the last step. Counting down works
    // whether or not a destroyed child leaves the list at once.
    if (const auto& holes = v->controller()->HoleTransform; holes.IsAlive())
        for (int i = holes->childCount() - 1; i >= 0; --i)
            Vell::Object::Destroy(holes->GetChild(i)->gameObject());

    if (v->_previous) {
        // Copied because the view is let go during the action.
        std::string leave = v->_previous->LeaveAction;
        v.reset();
        co_await RunStepAction(std::move(leave), token);
        v = Live(weak);
        if (!v) co_return;
        // The leave action has run and must not run a second time.
        v->_previous.reset();
    }
    // Tested after the leave action, so the last step's own leave action still runs before the
    // guide ends.
    if (v->_remaining.empty()) {
        v->EndGuide();
        co_return;
    }
    const Step step = v->_remaining.front();
    // Remembered so that the next advance can run this step's leave action.
    v->_previous = step;
    v->_current = step;
    v.reset();
    co_await RunStepAction(step.EnterAction, token);
    v = Live(weak);
    if (!v) co_return;

    // An empty focus screen means no wait, as the guide-task overlay reads it.
    if (!step.FocusView.empty()) {
        v->HideGuideObjs();
        // While it waits for its screen the overlay is out of the way: a popup in front of that
        // screen (an offer pushed at the login) must stay closable, or the player is stuck.
        v->SetMaskAlpha(0.0f);
        v->SetMaskBlocks(false);
        v->OpenTimer();
        const float limit = step.OpenFocusViewWaitMaxTime;
        // Also true when the view is gone or the time has run out, so neither keeps the wait
        // going. The lines after the wait find out which case it was. The focus screen itself must
        // be on top with an interactable canvas group.
        const std::function<bool()> focused = [weak, focus = step.FocusView, limit] {
            const auto view = weak.lock();
            if (!view || view->TimedOut(limit)) return true;
            const auto ui = UIManager::Instance();
            const Core::UI::ViewPtr top = ui.IsAlive() ? ui->GetTopView() : nullptr;
            return top && top->Name == focus && top->Controller.IsAlive() &&
                   top->Controller->canvasGroup.IsAlive() && top->Controller->canvasGroup->interactable;
        };
        v.reset();
        co_await Vell::WaitUntil(focused, token);
        v = Live(weak);
        if (!v) co_return;
        // The wait ends the same way for a focused screen and for a timeout, so the clock is asked
        // again here.
        if (v->TimedOut(limit)) {
            v->EndGuide();
            co_return;
        }
        v->ResetTimer();
    }

    // The step stays at the front of the list until its screen is there, and is dropped only now.
    if (!v->_remaining.empty()) v->_remaining.erase(v->_remaining.begin());
    // Kept in the view because SetDialogText, SetTip and SetClickTarget read them; they must be
    // set before those are called.
    Flags& f = v->_flags;
    f.dialog = Has(step.Type, Dialog);
    f.click = Has(step.Type, Click);
    f.tips = Has(step.Type, Tips);
    f.highlight = Has(step.Type, Highlight);
    f.role = Has(step.Type, Role);
    f.picture = Has(step.Type, Picture);
    // A copy for the lines after the next waits: f points into the view, which may be gone by
    // then.
    const Flags flags = f;
    const auto c = v->controller();
    // Only a highlight-only step advances on a tap anywhere: one left from an
    // earlier step would let a tap beside the hole skip the target.
    if (c->btnObvious.IsAlive()) c->btnObvious->interactable(false);
    SetShown(c->goDialog, flags.dialog);
    SetShown(c->goClick, flags.click);
    SetShown(c->goTips, flags.tips);
    v->SetMaskAlpha(step.MaskAlpha);
    // Undoes the switch-off made while waiting for the screen, so the mask takes taps again.
    v->SetMaskBlocks(true);
    v->SetDialogText(step.Dialog);
    SetShown(c->goImage, flags.picture);
    SetShown(c->goRole, flags.role);
    // For a role step the tip hangs from the role. If the step also has a click target,
    // SetClickTarget moves it there afterwards.
    if (flags.role) v->SetTip(step, c->skeletonGraphic);
    if (flags.click) {
        v.reset();
        const bool on = co_await SetClickTarget(weak, step);
        // False means that the guide has ended or the view is no longer live, so nothing more may
        // be shown.
        if (!on) co_return;
        v = Live(weak);
        if (!v) co_return;
    }
    // Not awaited: a slow image load must not hold up the step.
    if (flags.picture) SetImage(weak, step).Forget();
    // A highlight needs goClick shown even when the step has no click part; otherwise it stays as
    // it was set above.
    if (c->goClick.IsAlive()) c->goClick->SetActive(c->goClick->activeSelf() || flags.highlight);
    if (flags.highlight) {
        v.reset();
        co_await SetObviousTarget(weak, step);
    }
}

Vell::Task<Ref<Vell::RectTransform>> GuideTempView::FindTarget(std::weak_ptr<GuideTempView> weak,
                                                               std::string path) {
    // Looks once a frame, with no time limit, until the path exists under the safe area. A node
    // without a RectTransform counts as not found. The result is unset only when the view is no
    // longer live.
    for (;;) {
        const auto v = Live(weak);
        if (!v) co_return Ref<Vell::RectTransform>();
        const Vell::CancellationToken token = v->_cancel->Token();
        if (const auto ui = UIManager::Instance(); ui.IsAlive() && ui->SafeAreaRT.IsAlive())
            if (const auto node = ui->SafeAreaRT->Find(path).As<Vell::RectTransform>(); node.IsSet())
                co_return node;
        co_await Vell::NextFrame(token);
    }
}

Vell::Task<bool> GuideTempView::WaitActive(std::weak_ptr<GuideTempView> weak, Ref<Vell::RectTransform> node,
                                           float limit) {
    // Returns true only when the time ran out. False covers both an active node and a view that is
    // gone, so callers ask Live again. They also reset the clock that is opened here.
    const auto v = Live(weak);
    if (!v) co_return false;
    const Vell::CancellationToken token = v->_cancel->Token();
    v->OpenTimer();
    const std::function<bool()> active = [weak, node, limit] {
        const auto view = weak.lock();
        return !view || view->TimedOut(limit) || (node.IsAlive() && node->gameObject()->activeInHierarchy());
    };
    co_await Vell::WaitUntil(active, token);
    const auto after = Live(weak);
    co_return after && after->TimedOut(limit);
}

Vell::Task<bool> GuideTempView::SetClickTarget(std::weak_ptr<GuideTempView> weak, Step step) {
    auto v = Live(weak);
    if (!v) co_return false;
    const auto c = v->controller();
    if (c->rtAnimation.IsAlive())
        c->rtAnimation->localRotation(Vell::Quaternion::Euler(0, 0, step.HandRotation));
    // The button serves every step; an old listener would start a second advance with the last
    // step's condition.
    if (c->btn.IsAlive()) c->btn->onClick.RemoveAllListeners();
    v->_clickTarget.Reset();
    // Only the first entry is the click target; any others are for SetObviousTarget. An empty
    // first entry is not a failure, so Advance goes on with the step's other parts.
    if (step.ClickTarget.empty() || step.ClickTarget[0].empty()) co_return true;
    // Hidden until it can be placed, or the finger would point at the last step's target during
    // the wait.
    SetShown(c->rtAnimation, false);
    v.reset();
    const Ref<Vell::RectTransform> target = co_await FindTarget(weak, step.ClickTarget[0]);
    if (!target.IsSet()) co_return false;
    // The limit only starts once the node exists.
    const bool timedOut = co_await WaitActive(weak, target, step.OpenFocusViewWaitMaxTime);
    v = Live(weak);
    if (!v) co_return false;
    if (timedOut) {
        v->EndGuide();
        co_return false;
    }
    v->ResetTimer();
    ::App::Runtime::Tutorial::SettleLayoutAbove(target);
    // From here on the target's position is read, so its layout has to be settled by now.
    SetShown(c->rtAnimation, true);
    if (c->unmask.IsAlive()) {
        // Shown here too: a highlight-only step before may have hidden it.
        c->unmask->gameObject()->SetActive(true);
        c->unmask->fitTarget = target;
        c->unmask->FitTarget();
    }
    SetShown(c->obviousUnmask, v->_flags.highlight);
    SetShown(c->rtObviousArrow, v->_flags.highlight);
    v->SetTip(step, target);
    if (c->rtAnimation.IsAlive()) {
        c->rtAnimation->position(target->position());
        c->rtAnimation->anchoredPosition(c->rtAnimation->anchoredPosition() + step.HandOffset);
    }
    v->_clickTarget = target;
    // The condition and limit are captured by value, since the step is gone once this coroutine
    // ends.
    if (c->btn.IsAlive())
        c->btn->onClick.AddListener(
            BindWeak(v.get(), [condition = step.NextAddCondition, limit = step.OpenFocusViewWaitMaxTime](
                                  GuideTempView& view) { view.OnHoleTap(condition, limit); }));
    co_return true;
}

void GuideTempView::OnHoleTap(const std::string& condition, float limit) {
    // The tap starts the advance: a second one must not press the target again.
    if (_advancing || _ended || !_cancel) return;
    // Set before the target's own click handlers run, so a StartNextGuide they cause is turned
    // away. The guard in AfterHoleTap clears it.
    _advancing = true;
    if (_clickTarget.IsAlive())
        if (const auto button = _clickTarget->gameObject()->GetComponent<Vell::Button>();
            button.IsSet() && button->enabled())
            button->onClick.Invoke();
    const auto weak = Weak();
    // The target's handlers may have closed this overlay.
    if (!Live(weak)) return;
    const auto& c = controller();
    if (c->unmask.IsAlive()) {
        c->unmask->fitTarget = c->rtTarget;
        c->unmask->FitTarget();
    }
    // Only a step with a condition to wait for hides its parts here; the others keep them until
    // Advance sets the next step's.
    if (!condition.empty()) HideGuideObjs();
    AfterHoleTap(weak, condition, limit).Forget();
}

Vell::Task<void> GuideTempView::AfterHoleTap(std::weak_ptr<GuideTempView> weak, std::string condition,
                                             float limit) {
    auto v = Live(weak);
    if (!v) co_return;
    const Vell::CancellationToken token = v->_cancel->Token();
    // Covers the flag set by OnHoleTap, through the wait for the condition and the advance that
    // follows.
    const AdvanceGuard guard(weak, v->_showing);
    v->OpenTimer();
    // Besides the condition itself, a missing view, a timeout or a missing driver ends the wait,
    // so it cannot hang on any of them.
    const std::function<bool()> met = [weak, condition, limit] {
        const auto view = weak.lock();
        if (!view || view->TimedOut(limit)) return true;
        const IGuideTempDriver* driver = IGuideTempDriver::Current();
        return !driver || driver->CheckNextAddConditons(condition);
    };
    v.reset();
    co_await Vell::WaitUntil(met, token);
    v = Live(weak);
    if (!v) co_return;
    if (v->TimedOut(limit)) {
        v->EndGuide();
        co_return;
    }
    // Without this, Advance's wait for the next screen would start with this wait's time already
    // counted.
    v->ResetTimer();
    v.reset();
    // Calls Advance directly: StartNextGuide would refuse, since _advancing is already set.
    co_await Advance(weak);
}

Vell::Task<bool> GuideTempView::SetObviousTarget(std::weak_ptr<GuideTempView> weak, Step step) {
    auto v = Live(weak);
    if (!v) co_return false;
    const auto c = v->controller();
    if (c->btnObvious.IsAlive()) c->btnObvious->interactable(false);
    SetShown(c->rtObviousArrow, false);
    const bool click = v->_flags.click;
    std::vector<std::string> names;
    // With a click part, entry 0 already has its hole from SetClickTarget. Of the targets A, B and
    // C, a click step highlights B and C, and a highlight-only step all three. Empty entries are
    // skipped.
    for (std::size_t i = click ? 1 : 0; i < step.ClickTarget.size(); ++i)
        if (!step.ClickTarget[i].empty()) names.push_back(step.ClickTarget[i]);
    std::vector<Ref<Vell::RectTransform>> nodes;
    for (const std::string& name : names) {
        Ref<Vell::GameObject> hole;
        if (c->obviousUnmask.IsAlive() && c->HoleTransform.IsAlive()) {
            // Each highlight gets its own copy of the template hole. They gather under
            // HoleTransform, where the next Advance destroys them.
            hole = Vell::GameObject::Instantiate(c->obviousUnmask->gameObject(), c->HoleTransform);
            hole->SetActive(true);
        }
        v.reset();
        const Ref<Vell::RectTransform> node = co_await FindTarget(weak, name);
        if (!node.IsSet()) co_return false;
        const bool timedOut = co_await WaitActive(weak, node, step.OpenFocusViewWaitMaxTime);
        v = Live(weak);
        if (!v) co_return false;
        if (timedOut) {
            v->EndGuide();
            co_return false;
        }
        v->ResetTimer();
        ::App::Runtime::Tutorial::SettleLayoutAbove(node);
        if (hole.IsAlive())
            if (const auto cut = hole->GetComponent<Vell::Unmask>(); cut.IsSet()) {
                cut->fitTarget = node;
                cut->FitTarget();
            }
        nodes.push_back(node);
    }
    if (!v) v = Live(weak);
    if (!v) co_return false;
    // A highlight-only step has nothing to press through the hole, so the click hole and the
    // finger are hidden.
    if (c->unmask.IsAlive()) c->unmask->gameObject()->SetActive(click);
    SetShown(c->rtAnimation, click);
    if (!nodes.empty() && c->rtObviousArrow.IsAlive()) {
        // With two or more highlights the arrow goes to the second one, otherwise to the only one:
        // for B and C it stands at C.
        v->SetObviousArrow(c->rtObviousArrow, nodes.size() >= 2 ? nodes[1] : nodes[0]);
        SetShown(c->rtObviousArrow, true);
        // The arrow must be placed first, as the tip takes its height from it. This replaces the
        // place SetClickTarget gave the tip.
        v->SetTip(step, c->rtObviousArrow);
    }
    // Switched on only once every highlight is in place, and not for a step with a click part,
    // whose target has to be tapped.
    if (c->btnObvious.IsAlive()) c->btnObvious->interactable(!click);
    co_return true;
}

Vell::Task<void> GuideTempView::SetImage(std::weak_ptr<GuideTempView> weak, Step step) {
    auto v = Live(weak);
    if (!v) co_return;
    const Ref<Vell::Image> image = v->controller()->Image;
    if (!image.IsAlive()) co_return;
    Vell::Color color = image->color();
    // The alpha applies even when the step names no image; the picture already there is then shown
    // with it.
    color.a = step.ImageAlpha;
    image->color(color);
    if (step.ImageRes.empty()) co_return;
    v.reset();
    const Ref<Vell::Sprite> sprite =
        co_await Core::Manager::ResManager::LoadAssetAsync<Vell::Sprite>(step.ImageRes);
    // The load may outlast the overlay or the image, and a load that gives no sprite leaves the
    // old picture in place.
    if (!Live(weak) || !image.IsAlive() || !sprite.IsSet()) co_return;
    image->sprite(sprite);
    image->enabled(true);
}

void GuideTempView::SetDialogText(const std::string& content) {
    // An empty text leaves the boxes with what they had.
    if (content.empty()) return;
    const auto& c = controller();
    // The tips box gets its whole text at once, while the dialog below types at 0.1 seconds a
    // character, so 20 characters take about 2 seconds.
    if (_flags.tips && c->txtTips.IsAlive()) c->txtTips->text(BreakLines(content));
    if (_flags.dialog && c->txtDialog.IsAlive()) {
        SetShown(c->goNext, false);
        // The callback holds only the node, not the view; if the node is gone by then, SetShown
        // does nothing.
        const Ref<Vell::GameObject> next = c->goNext;
        SetTypingText(c->txtDialog, content, kSecondsPerCharacter, [next] { SetShown(next, true); });
    }
}

void GuideTempView::SetTip(const Step& step, const Ref<Vell::RectTransform>& anchor) {
    if (!_flags.tips) return;
    const auto& c = controller();
    // Looked up at first use and kept; searched for again only when the kept node is gone.
    if (!_tipsNode.IsAlive() && c->goTips.IsAlive())
        _tipsNode = c->goTips->transform()->Find("Parent").As<Vell::RectTransform>();
    if (!_tipsNode.IsAlive()) return;
    float height = 0.0f;
    // Type 0 hangs the tip from the anchor: a height of -120 there with an offset of 30 gives -90.
    // Type 1 uses the offset alone, and other types give 0. Only the height follows the target; x
    // stays 0.
    if (step.TipType == 0)
        height = anchor.IsAlive() ? GetSafePos(_tipsNode, anchor, false).y + step.TipYoffset : 0.0f;
    else if (step.TipType == 1)
        height = step.TipYoffset;
    _tipsNode->anchoredPosition({0.0f, height});
}

void GuideTempView::SetObviousArrow(const Ref<Vell::RectTransform>& arrow,
                                    const Ref<Vell::RectTransform>& target) {
    if (!arrow.IsAlive() || !target.IsAlive()) return;
    arrow->anchoredPosition(GetSafePos(arrow, target, true));
}

// Leaves the mask images alone; their alpha and blocking are set separately.
void GuideTempView::HideGuideObjs() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->goClick, false);
    SetShown(c->goDialog, false);
    SetShown(c->goImage, false);
    SetShown(c->goTips, false);
    SetShown(c->goRole, false);
}

void GuideTempView::SetMaskAlpha(float alpha) {
    for (const Ref<Vell::Image>& image : _maskImages) {
        if (!image.IsAlive()) continue;
        Vell::Color color = image->color();
        color.a = alpha;
        image->color(color);
    }
}

void GuideTempView::SetMaskBlocks(bool blocks) {
    // Separate from the alpha, because an image faded to nothing can still be a raycast target and
    // take taps.
    for (const Ref<Vell::Image>& image : _maskImages)
        if (image.IsAlive()) image->raycastTarget = blocks;
}

float GuideTempView::GetYScale() const {
    const auto setting = Core::UI::UISetting::Instance();
    const float reference = setting.IsSet() ? setting->referenceResolution.y : 0.0f;
    // Screen pixels for one unit of the reference height: 2400 over 1600 gives 1.5. Without a
    // reference height the scale is 1.
    return reference > 0.0f ? ScreenHeight() / reference : 1.0f;
}

float GuideTempView::GetScreenY(const Vell::RectTransform& rect) const {
    return rect.rect().height * GetYScale();
}

bool GuideTempView::CheckYIsInScreenRange(const Vell::RectTransform& rect, float y) const {
    const float h = GetScreenY(rect);
    const float p = rect.pivot().y;
    // The pivot splits the height: 200 pixels with a pivot of 0.25 reach 150 above y and 50 below.
    // On a screen 1000 high, y must then lie between 50 and 850, both included.
    return y + h * (1.0f - p) <= ScreenHeight() && y - h * p >= 0.0f;
}

Vell::Vector2 GuideTempView::GetSafePos(const Ref<Vell::RectTransform>& rect,
                                        const Ref<Vell::RectTransform>& target, bool turn) const {
    if (!rect.IsAlive() || !target.IsAlive()) return {};
    const Vell::ICameraProjection* camera = UICamera();
    const Vell::Vector2 at = Vell::RectTransformUtility::WorldToScreenPoint(camera, target->position());
    const float targetHalf = GetScreenY(*target) * 0.5f;
    const float rectHalf = GetScreenY(*rect) * 0.5f;
    // Clears the half turn an earlier placement may have left.
    rect->localRotation(Vell::Quaternion::identity());
    // For a target at 500 and 100 high, and a node 60 high, below is 500 - 50 - 30 = 420 and above
    // is 580. Above is the fallback and is not itself tested against the screen.
    float y = at.y - targetHalf - rectHalf;
    const bool below = CheckYIsInScreenRange(*rect, y);
    if (!below) y = at.y + targetHalf + rectHalf;
    // Below its target the arrow is turned to point up at it.
    if (below && turn) rect->localRotation(Vell::Quaternion::Euler(0, 0, 180));
    Vell::Vector2 local;
    // The callers use the result as an anchored position, so the screen point is brought into the
    // parent's space.
    if (const auto parent = rect->parent().As<Vell::RectTransform>(); parent.IsSet())
        Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {at.x, y}, camera, local);
    return local;
}

}  // namespace Oru::App::UI
