#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIView.h"
#include "Vell/UI/EventData.h"

// For programs that drive the game's window from outside, which cannot see
// the widget tree: with ORU_WIDGET_REPORT set (to anything but empty), each
// frame prints the buttons that a click at their centre reaches now, once
// when one comes up or moves and once when it goes:
//   widget: <view> <path under the view> <left> <top> <width> <height>
//   widget gone: <view> <path under the view>
// in pixels of the game's screen from its top left, as the window shows it;
// the n-th of siblings of one name (a list's cells) is named "<name>#n" from n = 2.
// A button partly covered (a popup's mask around its panel) is given by the
// first ninth of its rectangle, in reading order, whose centre a click reaches.
// The texts those screens show, once when one comes up or changes and once
// when it goes, and each toast as it comes up (a line break written as \n):
//   text: <view> <path under the view> <text>
//   text gone: <view> <path under the view>
//   toast: <text>
// A scene's own canvas, outside the screens (the puzzle's), reports every picture a click
// reaches first, pressable or not, as a widget of the view "Scene". The guides' fingers,
// which take no press but show where to press, are widgets too while shown, with their
// whole rectangle.
// and the screen's size first and whenever it changes:
//   screen: <width> <height>
// It tells where the models a screen shows are drawn (ModelDisplays), once
// when one comes up or its box moves by more than a few pixels, once when it
// goes, and how many effect bodies the battle draws whenever that changes,
// with each one's skeleton, node and box:
//   model: <view> <path under the view> <left> <top> <width> <height>
//   model gone: <view> <path under the view>
//   effects: <count>
//   effect: <skeleton> <node> <left> <top> <width> <height>
// Without the variable it prints nothing and costs nothing.
class WidgetReport {
public:
    WidgetReport();
    ~WidgetReport();
    WidgetReport(const WidgetReport&) = delete;
    WidgetReport& operator=(const WidgetReport&) = delete;

    // Once per frame, after the engine's step.
    void Update();

private:
    struct Box {
        int left = 0, top = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };

    void Report(const Oru::Core::UI::UIView& view, std::map<std::string, Box>& now,
                std::map<std::string, std::string>& texts);
    void ReportToasts();
    void ReportScene(std::map<std::string, Box>& now);
    std::optional<Box> Reached(const Vell::Ref<Vell::Transform>& node);
    static Box Whole(const Vell::RectTransform& rect, Vell::Vector2 from = {0.0f, 0.0f},
                     Vell::Vector2 to = {1.0f, 1.0f});
    // True when a click at the point reaches the node first.
    bool Reaches(Vell::Vector2 point, const Vell::Ref<Vell::Transform>& node);
    void ReportModels(const Oru::Core::UI::UIView& view, std::map<std::string, Box>& now);
    void ReportEffects();

    bool enabled_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::vector<std::weak_ptr<Oru::Core::UI::UIView>> views_;
    std::map<std::string, Box> shown_;
    std::map<std::string, std::string> texts_;
    // Each toast's text while it shows.
    std::map<const void*, std::string> toasts_;
    std::map<std::string, Box> models_;
    std::size_t effects_ = 0;
    std::vector<Vell::RaycastResult> hits_;
    Oru::Core::EventSystems::UnregisterHandle created_;
};
