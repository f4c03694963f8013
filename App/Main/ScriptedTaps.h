#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIView.h"
#include "Vell/UI/Selectable.h"

// Where nobody can tap (a headless run), presses the two buttons a player
// presses on the way into the game: the agreement's accept button and the
// entry screen's start button, each when it is on screen, takes input and is
// the first thing under its centre,
// and again (at most twice) when a tap met something in front of it. A press
// is a pointer down and up at the button's centre, so it reaches the button
// only as a finger would.
class ScriptedTaps {
public:
    ScriptedTaps();
    ~ScriptedTaps();
    ScriptedTaps(const ScriptedTaps&) = delete;
    ScriptedTaps& operator=(const ScriptedTaps&) = delete;

    // Once per frame, after the engine's step.
    void Update();

    // The title and text of an alert on screen, which no scripted tap
    // answers: a run without a player can only stop there.
    std::optional<std::string> BlockingAlert() const;

    struct Button {
        int taps = 0;
        long frame = 0;       // of the last tap
        int firstFrame = -1;  // the engine's frame of the first tap
    };
    Button agreement;
    Button start;

private:
    void TapOnce(Button& b, const Vell::Ref<Vell::Button>& button, const char* what);
    static bool Agreed();

    long frame_ = 0;
    std::weak_ptr<Oru::Core::UI::UIView> agreement_;
    std::weak_ptr<Oru::Core::UI::UIView> entry_;
    std::vector<std::weak_ptr<Oru::Core::UI::UIView>> alerts_;
    Oru::Core::EventSystems::UnregisterHandle created_;
};
