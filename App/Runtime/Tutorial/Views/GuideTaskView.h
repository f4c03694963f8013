#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "App/Runtime/Tutorial/GuideTaskViewParam.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Unmask.h"

namespace App::Runtime::Tutorial {

class GuideTaskSystem;

class GuideTaskViewController : public Oru::Core::UI::UIControllerOf<GuideTaskViewController> {
public:
    ORU_WIDGET(Vell::GameObject, goClick, "goClick");
    ORU_WIDGET(Vell::Unmask, unmask, "goClick/unmask");
    ORU_WIDGET(Vell::RectTransform, rtAnimation, "goClick/rtAnimation");
    ORU_WIDGET(Vell::RectTransform, rtTarget, "rtTarget");
    ORU_WIDGET(Vell::Button, btn, "goClick/btn");
};

// The guide-task chain's finger overlay: for each step of the task it waits
// for the step's screen, cuts a hole over the widget to tap and passes the
// tap on to it; a press outside the hole stops the guide.
class GuideTaskView : public Oru::Core::UI::UIViewOf<GuideTaskViewController, GuideTaskViewParam> {
public:
    // One step as the overlay keeps it: its own copy of the row's texts.
    struct Step {
        std::string FocusView;
        std::string NextFocusView;
        std::string NextAction;
        std::string ClickTarget;
        float HandRotation = 0;
        Vell::Vector2 HandOffset;
    };

    ~GuideTaskView() override;

    // Closes the overlay and clears the chain's flags.
    void StopGuide();
    // The press test, once a frame from the overlay's creation to its destruction.
    void OnTapWatch();

    std::size_t StepsLeft() const { return _steps.size(); }
    bool IsTapWatcherRegistered() const { return _watching; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    static Vell::Task<void> StartNextGuide(std::weak_ptr<GuideTaskView> weak);
    static Vell::Task<void> SetClickTarget(std::weak_ptr<GuideTaskView> weak, Step step);
    static Vell::Task<void> OnTargetTapped(std::weak_ptr<GuideTaskView> weak, Step step,
                                           Vell::Ref<Vell::Button> widgetButton);
    static bool IsOnTop(const std::string& name);
    void Watch(bool on);
    // Whether the run goes on: false once this overlay has been stopped or
    // dismissed, so a step still waiting for its screen ends there.
    bool Going();
    // Closes the overlay, leaving the chain's flags as they are.
    void Dismiss();

    GuideTaskSystem* _system = nullptr;
    std::shared_ptr<GuideTaskViewParam> _param;
    std::deque<Step> _steps;
    Step _current;
    bool _watching = false;
    bool _stopped = false;
};

}  // namespace App::Runtime::Tutorial
