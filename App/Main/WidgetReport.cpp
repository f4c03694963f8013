/*
 * Prints what a player could see and press, as lines that tell only what changed since the last
 * update. Each update gathers fresh maps of boxes and texts from the ready views and from canvases
 * outside the UI root, compares them with the maps kept from the update before, prints the
 * differences and keeps the fresh ones. The keys are a view name or "Scene" plus a node path, so a
 * renamed node shows up as one gone and one new. Pressable widgets count only where a ray cast
 * reaches them, so one that gets covered is reported as gone.
 */
#include "App/Main/WidgetReport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Main/ModelDisplays.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Dropdown.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/GraphicRaycaster.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"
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

// A node's name, and after it "#n" when it is the n-th of its siblings by that name (n > 1),
// as the cells of a list are.
std::string NameAmongSiblings(const Vell::Ref<Vell::Transform>& node) {
    // Only earlier siblings are counted: among children Cell, Title, Cell the last is "Cell#2".
    // Adding or removing an equal name in front therefore changes the key.
    const std::string& name = node->gameObject()->name();
    const Vell::Ref<Vell::Transform> parent = node->parent();
    if (!parent.IsSet()) return name;
    int same = 1;
    for (int i = 0, at = node->GetSiblingIndex(); i < at; ++i)
        if (parent->GetChild(i)->gameObject()->name() == name) ++same;
    return same > 1 ? name + "#" + std::to_string(same) : name;
}

// The names from under the view's root down to the node.
std::string PathUnder(const Vell::Ref<Vell::Transform>& root, Vell::Ref<Vell::Transform> node) {
    // Numbering each name keeps the cells of a list apart, which would otherwise share one map key
    // and overwrite each other.
    std::string path;
    for (; node.IsSet() && node != root; node = node->parent())
        path = path.empty() ? NameAmongSiblings(node) : NameAmongSiblings(node) + "/" + path;
    return path;
}

bool Within(Vell::Ref<Vell::Transform> node, const Vell::Ref<Vell::Transform>& ancestor) {
    for (; node.IsSet(); node = node->parent())
        if (node == ancestor) return true;
    return false;
}

// One report line per text, whatever it holds.
std::string OneLine(const std::string& text) {
    // A break becomes a backslash followed by n; a carriage return is dropped, so "\r\n" and "\n"
    // endings read alike.
    std::string line;
    for (const char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line;
}

// The guides' fingers, by their overlays' names.
constexpr std::pair<std::string_view, std::string_view> kFingers[] = {
    {"GuideTempView", "goClick/rtAnimation"},
    {"GuideTaskView", "goClick/rtAnimation"},
};

}  // namespace

WidgetReport::WidgetReport() {
    const char* on = std::getenv("ORU_WIDGET_REPORT");
    // Any value that is not empty switches the report on, "0" included.
    enabled_ = on && *on;
    if (!enabled_) return;
    // Views created before this registration never get into views_, so the report covers only
    // those opened later.
    created_ = Oru::Core::EventSystems::TypeEventSystem::Global().Register<Oru::Core::UI::OnViewCreatedEvent>(
        [this](const Oru::Core::UI::OnViewCreatedEvent& e) { views_.push_back(e.view); });
}

WidgetReport::~WidgetReport() {
    if (created_) created_->Unregister();
}

void WidgetReport::Update() {
    if (!enabled_) return;
    // The boxes are in pixels of this size, so a change of it is printed ahead of them.
    if (Vell::Screen::width() != screenWidth_ || Vell::Screen::height() != screenHeight_) {
        screenWidth_ = Vell::Screen::width();
        screenHeight_ = Vell::Screen::height();
        std::printf("screen: %d %d\n", screenWidth_, screenHeight_);
    }
    std::erase_if(views_, [](const auto& weak) { return weak.expired(); });
    // The boxes and ray casts below depend on the layout, which has to be current before they are
    // taken.
    Vell::Canvas::ForceUpdateCanvases();
    std::map<std::string, Box> now, models;
    std::map<std::string, std::string> texts;
    for (const auto& weak : views_)
        if (const auto view = weak.lock(); view && Ready(*view)) {
            Report(*view, now, texts);
            ReportModels(*view, models);
        }
    ReportScene(now);
    for (const auto& [key, box] : models_)
        if (!models.contains(key)) std::printf("model gone: %s\n", key.c_str());
    for (auto& [key, box] : models) {
        const auto was = models_.find(key);
        // A model idles: a box whose every edge stayed within a few pixels is the one
        // reported before (a blade's box swings on each side as it sways).
        const auto near = [](const Box& a, const Box& b) {
            constexpr int kIdle = 4;
            // Right and bottom edges are compared as sums: left 100, width 50 against left 103,
            // width 52 puts the right edges at 150 and 155, which is too far.
            return std::abs(a.left - b.left) <= kIdle && std::abs(a.top - b.top) <= kIdle &&
                   std::abs(a.left + a.width - b.left - b.width) <= kIdle &&
                   std::abs(a.top + a.height - b.top - b.height) <= kIdle;
        };
        // Keeping the old box makes small moves add up: with left 100 printed, 103 is silent and
        // 100 stays, and 105 is then 5 away and printed.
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
    for (const auto& [key, text] : texts_)
        if (!texts.contains(key)) std::printf("text gone: %s\n", key.c_str());
    for (const auto& [key, text] : texts) {
        const auto was = texts_.find(key);
        if (was == texts_.end() || was->second != text)
            std::printf("text: %s %s\n", key.c_str(), text.c_str());
    }
    texts_ = std::move(texts);
    // Views are made by the UI manager: before the first there is none to ask.
    if (!views_.empty()) ReportToasts();
}

void WidgetReport::ReportModels(const Oru::Core::UI::UIView& view, std::map<std::string, Box>& now) {
    for (const ModelDisplays::Drawn& d : ModelDisplays::In(view))
        now[view.Name + " " + d.path] = Box{d.left, d.top, d.width, d.height};
}

void WidgetReport::ReportEffects() {
    const std::vector<ModelDisplays::Drawn> effects = ModelDisplays::Effects();
    // Only the number of bodies is compared; while it stays the same, moves and exchanges print
    // nothing. When it changes, the full list follows.
    if (effects.size() == effects_) return;
    effects_ = effects.size();
    std::printf("effects: %zu\n", effects_);
    for (const ModelDisplays::Drawn& d : effects)
        std::printf("effect: %s %d %d %d %d\n", d.path.c_str(), d.left, d.top, d.width, d.height);
}

bool WidgetReport::Reaches(Vell::Vector2 point, const Vell::Ref<Vell::Transform>& node) {
    // current() is used unchecked: Report and ReportScene return early when there is no event
    // system, before Reached can get here.
    Vell::EventSystem::current()->RaycastAll(point, hits_);
    // A hit on a child, such as a button's label, counts as reaching the node.
    return !hits_.empty() && Within(hits_.front().gameObject->transform(), node);
}

void WidgetReport::Report(const Oru::Core::UI::UIView& view, std::map<std::string, Box>& now,
                          std::map<std::string, std::string>& texts) {
    if (!Vell::EventSystem::current()) return;
    const Vell::Ref<Vell::Transform> root = view.Controller->gameObject()->transform();
    // What takes a press: buttons, toggles, and the drop-downs a press opens.
    std::vector<Vell::Ref<Vell::Selectable>> pressable;
    for (const auto& b : view.Controller->GetComponentsInChildren<Vell::Button>()) pressable.push_back(b);
    for (const auto& t : view.Controller->GetComponentsInChildren<Vell::Toggle>()) pressable.push_back(t);
    for (const auto& d : view.Controller->GetComponentsInChildren<Vell::Dropdown>()) pressable.push_back(d);
    for (const Vell::Ref<Vell::Selectable>& button : pressable) {
        if (!button->IsInteractable()) continue;
        if (const auto box = Reached(button->transform()))
            now[view.Name + " " + PathUnder(root, button->transform())] = *box;
    }
    for (const auto& [name, path] : kFingers) {
        // A finger is taken whole and without a ray cast: it only has to be active.
        if (view.Name != name) continue;
        const auto finger = root->Find(path).As<Vell::RectTransform>();
        if (finger.IsSet() && finger->gameObject()->activeInHierarchy())
            now[view.Name + " " + std::string(path)] = Whole(*finger);
    }
    // Texts are keyed by where they stand, so a changed wording prints under the same key, and an
    // emptied one is printed as gone.
    for (const Vell::Ref<Vell::UI::Text>& text : view.Controller->GetComponentsInChildren<Vell::UI::Text>())
        if (text->enabled() && !text->text().empty())
            texts[view.Name + " " + PathUnder(root, text->transform())] = OneLine(text->text());
}

// The box of the part of a rectangle that a click reaches first, if any: its centre, else
// the first of its ninths whose centre does.
std::optional<WidgetReport::Box> WidgetReport::Reached(const Vell::Ref<Vell::Transform>& node) {
    const auto rect = node.As<Vell::RectTransform>();
    if (!rect.IsSet()) return std::nullopt;
    Vell::Vector2 from{0.0f, 0.0f}, to{1.0f, 1.0f};
    bool reached = Reaches(Vell::UiTestDriver::ScreenPoint(*rect), node);
    for (int cell = 0; cell < 9 && !reached; ++cell) {
        // Cells run in rows from the highest y down: cell 0 spans (0, 2/3) to (1/3, 1), cell 5
        // spans (2/3, 1/3) to (1, 2/3). The ray is cast at the cell's own centre, a sixth further
        // in, so for cell 0 at (1/6, 5/6).
        from = {static_cast<float>(cell % 3) / 3.0f, 1.0f - static_cast<float>(cell / 3 + 1) / 3.0f};
        to = {from.x + 1.0f / 3.0f, from.y + 1.0f / 3.0f};
        reached = Reaches(
            Vell::UiTestDriver::ScreenPoint(*rect, {from.x + 1.0f / 6.0f, from.y + 1.0f / 6.0f}), node);
    }
    if (!reached) return std::nullopt;
    // Only the reached ninth is reported: a 300 by 90 button found through a cell gives a 100 by
    // 30 box.
    return Whole(*rect, from, to);
}

WidgetReport::Box WidgetReport::Whole(const Vell::RectTransform& rect, Vell::Vector2 from, Vell::Vector2 to) {
    const float screenHeight = static_cast<float>(Vell::Screen::height());
    const Vell::Vector2 low = Vell::UiTestDriver::ScreenPoint(rect, from);
    const Vell::Vector2 high = Vell::UiTestDriver::ScreenPoint(rect, to);
    Box box;
    // A turned or mirrored rectangle can project its from corner beyond its to corner, hence the
    // smaller and larger of the two. The flip to y down uses the upper edge: on a screen 1080 high
    // an upper y of 900 gives top 180.
    box.left = static_cast<int>(std::lround(std::fmin(low.x, high.x)));
    box.top = static_cast<int>(std::lround(screenHeight - std::fmax(low.y, high.y)));
    box.width = static_cast<int>(std::lround(std::fabs(high.x - low.x)));
    box.height = static_cast<int>(std::lround(std::fabs(high.y - low.y)));
    return box;
}

void WidgetReport::ReportScene(std::map<std::string, Box>& now) {
    if (!Vell::EventSystem::current()) return;
    const auto ui = Oru::Core::UI::UIManager::Instance();
    // With no UI manager or root alive this stays empty, and no canvas is left out below.
    const Vell::Ref<Vell::Transform> uiRoot =
        ui.IsAlive() && ui->UIRoot.IsAlive() ? ui->UIRoot->transform() : Vell::Ref<Vell::Transform>();
    // A scene's own canvas (the puzzle's) has no screens: every picture a pointer reaches
    // first there is reported, what a drag starts from and what it drops on alike.
    for (const Vell::Ref<Vell::Canvas>& canvas : Vell::FindObjectsOfType<Vell::Canvas>()) {
        // Canvases that take no pointer (the battle's bars over its roles) have nothing to report.
        if (!canvas->isRootCanvas() || !canvas->enabled() ||
            !canvas->GetComponent<Vell::GraphicRaycaster>().IsSet())
            continue;
        const Vell::Ref<Vell::Transform> root = canvas->transform();
        // Canvases under the UI root belong to the views, which Report covers.
        if (uiRoot.IsSet() && Within(root, uiRoot)) continue;
        for (const Vell::Ref<Vell::Graphic>& graphic : canvas->GetComponentsInChildren<Vell::Graphic>()) {
            // A graphic that takes no rays itself could still pass Reached through a child that
            // does, so it is ruled out first.
            if (!graphic->raycastTarget || !graphic->enabled()) continue;
            if (const auto box = Reached(graphic->transform()))
                now["Scene " + PathUnder(root, graphic->transform())] = *box;
        }
    }
}

void WidgetReport::ReportToasts() {
    const auto ui = Oru::Core::UI::UIManager::Instance();
    if (!ui.IsAlive() || !ui->_uiToastRoot.IsAlive()) return;
    // Keyed by the group's address, which serves only as an identity and is never read through.
    std::map<const void*, std::string> showing;
    for (const auto& group : ui->_uiToastRoot->GetComponentsInChildren<Vell::CanvasGroup>()) {
        const auto text = group->GetComponentInChildren<Vell::UI::Text>();
        // A faded toast is left out of showing, so the same text prints again when it comes back.
        if (group->alpha <= 0.0f || !text.IsSet()) continue;
        const std::string line = OneLine(text->text());
        const auto was = toasts_.find(group.get());
        if (was == toasts_.end() || was->second != line) std::printf("toast: %s\n", line.c_str());
        showing[group.get()] = line;
    }
    toasts_ = std::move(showing);
}
