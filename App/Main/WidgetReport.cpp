#include "App/Main/WidgetReport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "App/Main/ModelDisplays.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/UiTestDriver.h"

namespace {

// Shown, its opening animation done, taking input: what a player can press.
bool Ready(const Oru::Core::UI::UIView& view) {
    if (!view.IsInitialized || !view.Controller.IsAlive()) return false;
    if (!view.Controller->gameObject()->activeInHierarchy()) return false;
    const auto& group = view.Controller->canvasGroup;
    const auto& canvas = view.Controller->canvas;
    return group.IsAlive() && group->interactable && group->alpha >= 1.0f && canvas.IsAlive() &&
           canvas->enabled();
}

// The names from under the view's root down to the node.
std::string PathUnder(const Vell::Ref<Vell::Transform>& root, Vell::Ref<Vell::Transform> node) {
    std::string path;
    for (; node.IsSet() && node != root; node = node->parent())
        path = path.empty() ? node->gameObject()->name() : node->gameObject()->name() + "/" + path;
    return path;
}

bool Within(Vell::Ref<Vell::Transform> node, const Vell::Ref<Vell::Transform>& ancestor) {
    for (; node.IsSet(); node = node->parent())
        if (node == ancestor) return true;
    return false;
}

}  // namespace

WidgetReport::WidgetReport() {
    const char* on = std::getenv("ORU_WIDGET_REPORT");
    enabled_ = on && *on;
    if (!enabled_) return;
    created_ = Oru::Core::EventSystems::TypeEventSystem::Global().Register<Oru::Core::UI::OnViewCreatedEvent>(
        [this](const Oru::Core::UI::OnViewCreatedEvent& e) { views_.push_back(e.view); });
}

WidgetReport::~WidgetReport() {
    if (created_) created_->Unregister();
}

void WidgetReport::Update() {
    if (!enabled_) return;
    if (Vell::Screen::width() != screenWidth_ || Vell::Screen::height() != screenHeight_) {
        screenWidth_ = Vell::Screen::width();
        screenHeight_ = Vell::Screen::height();
        std::printf("screen: %d %d\n", screenWidth_, screenHeight_);
    }
    std::erase_if(views_, [](const auto& weak) { return weak.expired(); });
    Vell::Canvas::ForceUpdateCanvases();
    std::map<std::string, Box> now, models;
    for (const auto& weak : views_)
        if (const auto view = weak.lock(); view && Ready(*view)) {
            Report(*view, now);
            ReportModels(*view, models);
        }
    for (const auto& [key, box] : models_)
        if (!models.contains(key)) std::printf("model gone: %s\n", key.c_str());
    for (auto& [key, box] : models) {
        const auto was = models_.find(key);
        // A model idles: a box whose every edge stayed within a few pixels is the one
        // reported before (a blade's box swings on each side as it sways).
        const auto near = [](const Box& a, const Box& b) {
            constexpr int kIdle = 4;
            return std::abs(a.left - b.left) <= kIdle && std::abs(a.top - b.top) <= kIdle &&
                   std::abs(a.left + a.width - b.left - b.width) <= kIdle &&
                   std::abs(a.top + a.height - b.top - b.height) <= kIdle;
        };
        if (was != models_.end() && near(was->second, box))
            box = was->second;
        else
            std::printf("model: %s %d %d %d %d\n", key.c_str(), box.left, box.top, box.width, box.height);
    }
    models_ = std::move(models);
    ReportEffects();
    for (const auto& [key, box] : shown_)
        if (!now.contains(key)) std::printf("widget gone: %s\n", key.c_str());
    for (const auto& [key, box] : now) {
        const auto was = shown_.find(key);
        if (was == shown_.end() || !(was->second == box))
            std::printf("widget: %s %d %d %d %d\n", key.c_str(), box.left, box.top, box.width, box.height);
    }
    shown_ = std::move(now);
}

void WidgetReport::ReportModels(const Oru::Core::UI::UIView& view, std::map<std::string, Box>& now) {
    for (const ModelDisplays::Drawn& d : ModelDisplays::In(view))
        now[view.Name + " " + d.path] = Box{d.left, d.top, d.width, d.height};
}

void WidgetReport::ReportEffects() {
    const std::vector<ModelDisplays::Drawn> effects = ModelDisplays::Effects();
    if (effects.size() == effects_) return;
    effects_ = effects.size();
    std::printf("effects: %zu\n", effects_);
    for (const ModelDisplays::Drawn& d : effects)
        std::printf("effect: %s %d %d %d %d\n", d.path.c_str(), d.left, d.top, d.width, d.height);
}

void WidgetReport::Report(const Oru::Core::UI::UIView& view, std::map<std::string, Box>& now) {
    Vell::EventSystem* events = Vell::EventSystem::current();
    if (!events) return;
    const Vell::Ref<Vell::Transform> root = view.Controller->gameObject()->transform();
    const float screenHeight = static_cast<float>(Vell::Screen::height());
    for (const Vell::Ref<Vell::Button>& button : view.Controller->GetComponentsInChildren<Vell::Button>()) {
        if (!button->IsInteractable()) continue;
        const auto rect = button->transform().As<Vell::RectTransform>();
        if (!rect.IsSet()) continue;
        // Only a button that is itself the first thing under its centre takes a click there.
        events->RaycastAll(Vell::UiTestDriver::ScreenPoint(*rect), hits_);
        if (hits_.empty() || !Within(hits_.front().gameObject->transform(), button->transform())) continue;
        const Vell::Vector2 low = Vell::UiTestDriver::ScreenPoint(*rect, {0.0f, 0.0f});
        const Vell::Vector2 high = Vell::UiTestDriver::ScreenPoint(*rect, {1.0f, 1.0f});
        Box box;
        box.left = static_cast<int>(std::lround(std::fmin(low.x, high.x)));
        box.top = static_cast<int>(std::lround(screenHeight - std::fmax(low.y, high.y)));
        box.width = static_cast<int>(std::lround(std::fabs(high.x - low.x)));
        box.height = static_cast<int>(std::lround(std::fabs(high.y - low.y)));
        now[view.Name + " " + PathUnder(root, button->transform())] = box;
    }
}
