#pragma once
#include <string_view>

#include "Vell/Anim/Animator.h"
#include "Vell/Core/Component.h"
#include "Vell/Platform/Audio/AudioSource.h"

namespace Pinewick::Game {

// An actor of the picture: decides from a dropped piece's event name and its
// animators' states whether the drop is used.
class EventBehaviour : public Vell::Cloneable<EventBehaviour> {
public:
    virtual bool CheckState(std::string_view eventName) {
        (void)eventName;
        return true;
    }

protected:
    // Raises the shared count first, so the level's check sees the new value.
    void CountRightStep();
    void PostGameOver();
};

// Whether the animator's layer is in the named state (false without an animator).
bool InState(const Vell::Ref<Vell::Animator>& animator, int layer, std::string_view state);
void SetBool(const Vell::Ref<Vell::Animator>& animator, std::string_view name);
void PlayClip(const Vell::Ref<Vell::AudioSource>& source, const Vell::Ref<Vell::AudioClip>& clip);

}  // namespace Pinewick::Game
