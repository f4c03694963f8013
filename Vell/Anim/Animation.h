#pragma once
#include <string>

#include "Vell/Core/Component.h"
#include "Vell/Render/CallLog.h"

namespace Vell {

// A simple player of one clip, without a state machine. Headless, it keeps
// what it was asked; the clip plays for `length` seconds of game time.
class Animation : public Cloneable<Animation> {
public:
    std::string clip;
    float length = 1.0f;
    bool playAutomatically = false;

    bool isPlaying() const { return playing_; }
    void Play() {
        playing_ = true;
        time_ = 0.0f;
        calls.Record("Play", clip);
    }
    void Stop() {
        playing_ = false;
        calls.Record("Stop", clip);
    }

    CallLog calls;

protected:
    void Start() override {
        if (playAutomatically) Play();
    }
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace Vell
