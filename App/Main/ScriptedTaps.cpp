/*
 * Remembers the agreement, entry and alert views as their creation events arrive, and on each
 * update presses whichever of the two buttons is ready. The views are held weakly, so a destroyed
 * one just drops out. Readiness is more than visibility: a ray cast at the button's centre must
 * not meet something else first. Each button has its own tap count and frame, which space out the
 * repeats and end them; alerts are only read, never pressed.
 */
#include "App/Main/ScriptedTaps.h"

#include <cstdio>
#include <vector>

#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Views/AlertView.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/UiTestDriver.h"

namespace {

namespace Views = Oru::App::Views;

// Shown, its opening animation done, and the button itself ready.
bool Ready(const std::shared_ptr<Oru::Core::UI::UIView>& view, const Vell::Ref<Vell::Button>& button) {
    if (!view || !view->IsInitialized || !view->Controller.IsAlive()) return false;
    const auto& group = view->Controller->canvasGroup;
    if (!group.IsAlive() || !group->interactable || group->alpha < 1.0f) return false;
    if (!button.IsAlive() || !button->gameObject()->activeInHierarchy() || !button->IsInteractable())
        return false;
    // A screen closing in front (the agreement, as the entry comes up) still takes the press: tap
    // once it has gone, rather than into it and again a moment later.
    const auto rect = button->transform().As<Vell::RectTransform>();
    auto* events = Vell::EventSystem::current();
    // Whether something lies in front cannot be tested without these two, and the button then
    // counts as ready.
    if (!rect.IsSet() || !events) return true;
    static std::vector<Vell::RaycastResult> hits;
    events->RaycastAll(Vell::UiTestDriver::ScreenPoint(*rect), hits);
    if (hits.empty()) return true;
    // The hit may be a picture or label inside the button, so its parents are searched up to the
    // button.
    for (Vell::Ref<Vell::Transform> t = hits.front().gameObject->transform(); t.IsSet(); t = t->parent())
        if (t == button->transform()) return true;
    return false;
}

void Tap(const Vell::Ref<Vell::Button>& button, const char* what, bool again) {
    const auto rect = button->transform().As<Vell::RectTransform>();
    if (!rect.IsSet()) return;
    std::printf("scripted tap: %s at frame %d%s\n", what, Vell::Time::frameCount,
                again ? " (again: the last tap met something in front)" : "");
    Vell::UiTestDriver::ClickAt(Vell::UiTestDriver::ScreenPoint(*rect));
}

// A tap that did not take (a waiting overlay in front, say) is repeated a
// moment later, as a player would.
constexpr int kRetryFrames = 30;
// Counts the first tap too: pressed at update 100, a button is tried again at 130 and 160 at the
// earliest, then left alone.
constexpr int kMaxTaps = 3;

}  // namespace

ScriptedTaps::ScriptedTaps() {
    // The handler captures this, so the destructor has to unregister it, or a later event would
    // reach a destroyed object.
    created_ = Oru::Core::EventSystems::TypeEventSystem::Global().Register<Oru::Core::UI::OnViewCreatedEvent>(
        [this](const Oru::Core::UI::OnViewCreatedEvent& e) {
            if (std::dynamic_pointer_cast<Views::AgreementView>(e.view)) agreement_ = e.view;
            if (std::dynamic_pointer_cast<Views::EntryView>(e.view)) entry_ = e.view;
            if (std::dynamic_pointer_cast<Views::AlertView>(e.view)) alerts_.push_back(e.view);
        });
}

ScriptedTaps::~ScriptedTaps() {
    if (created_) created_->Unregister();
}

void ScriptedTaps::Update() {
    ++frame_;
    // An accepted policy ends the tapping even while the view still exists.
    if (auto view = agreement_.lock(); view && !Agreed()) {
        auto c = view->Controller.As<Views::AgreementViewController>();
        if (c.IsSet() && Ready(view, c->btnConfirm)) TapOnce(agreement, c->btnConfirm, "agreement accepted");
    }
    // A tap that takes disables the start button until the login fails.
    if (auto view = entry_.lock()) {
        auto c = view->Controller.As<Views::EntryViewController>();
        if (c.IsSet() && Ready(view, c->btnStart)) TapOnce(start, c->btnStart, "entry screen started");
    }
}

void ScriptedTaps::TapOnce(Button& b, const Vell::Ref<Vell::Button>& button, const char* what) {
    if (b.taps >= kMaxTaps || (b.taps > 0 && frame_ - b.frame < kRetryFrames)) return;
    Tap(button, what, b.taps > 0);
    // Time::frameCount is the engine's count, while frame_ counts calls of Update; the spacing of
    // the repeats uses only the latter.
    if (b.taps == 0) b.firstFrame = Vell::Time::frameCount;
    ++b.taps;
    b.frame = frame_;
}

std::optional<std::string> ScriptedTaps::BlockingAlert() const {
    for (const auto& weak : alerts_) {
        const auto view = weak.lock();
        // alerts_ also holds views that have closed since, which are passed over here.
        if (!view || !view->IsInitialized || !view->Controller.IsAlive()) continue;
        // Up once its opening has ended, until it closes.
        const auto& group = view->Controller->canvasGroup;
        const auto& canvas = view->Controller->canvas;
        if (!view->Controller->gameObject()->activeInHierarchy() || !group.IsAlive() || group->alpha < 1.0f ||
            !canvas.IsAlive() || !canvas->enabled())
            continue;
        const auto param = std::dynamic_pointer_cast<Views::AlertViewParam>(view->Param);
        // An empty string still reports an alert; only nullopt means that none is up.
        if (!param) return std::string();
        std::string text;
        if (!Views::IsBlankText(param->title)) text = *param->title + ": ";
        return text + param->content.value_or("");
    }
    return std::nullopt;
}

bool ScriptedTaps::Agreed() {
    auto stats = Oru::App::Stats::StatsService::Instance();
    // Counts as not agreed while the service is not there.
    return stats.IsAlive() && stats->IsAuthorizePrivacyPolicy();
}
