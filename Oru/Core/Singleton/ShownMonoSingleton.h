#pragma once
#include "Oru/Core/Singleton/MonoSingleton.h"

namespace Oru::Singleton {

// A component singleton that follows whether the player sees the game: T's
// OnShow and OnHide run on focus and pause alike, and a quit is a last hide.
template <class T>
class ShownMonoSingleton : public MonoSingleton<T> {
protected:
    void OnApplicationFocus(bool hasFocus) override {
        if (hasFocus)
            Self().OnShow();
        else
            Self().OnHide();
    }
    void OnApplicationPause(bool paused) override {
        if (paused)
            Self().OnHide();
        else
            Self().OnShow();
    }
    void OnApplicationQuit() override {
        Self().OnHide();
        MonoSingleton<T>::OnApplicationQuit();
    }

private:
    T& Self() { return static_cast<T&>(*this); }
};

}  // namespace Oru::Singleton
