#pragma once

namespace App::Runtime::Growth {

// The engine's global time scale as the automatic punching sets it: an
// override held while it runs, put back to 1 when released or destroyed, so
// no exit path (screen closed, scene gone, failed punch) leaves the game fast.
class VeinTimeScale {
public:
    VeinTimeScale() = default;
    ~VeinTimeScale() {
        if (held_) Release();
    }
    VeinTimeScale(const VeinTimeScale&) = delete;
    VeinTimeScale& operator=(const VeinTimeScale&) = delete;

    // Scale 1 releases the override.
    void Set(int scale);
    void Release();
    bool IsHeld() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace App::Runtime::Growth
