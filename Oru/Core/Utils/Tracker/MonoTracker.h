#pragma once
#include <any>

#include "Oru/Core/EventSystems/CallbackList.h"
#include "Vell/Core/Component.h"

namespace Oru::Utils::Tracker {

// Tells whoever registered that its scene object is being destroyed. The
// registrant keeps its own identifier in Key.
class MonoTracker final : public Vell::Cloneable<MonoTracker> {
public:
    MonoTracker() = default;
    // A copy tracks nothing yet: the registrations belong to the original.
    MonoTracker(const MonoTracker& other) : Cloneable(other) {}

    std::any Key;
    // Called in the order added; a failing callback ends the list.
    Oru::Core::CallbackList<MonoTracker&> OnDestroyed;

protected:
    void OnDestroy() override;
};

}  // namespace Oru::Utils::Tracker
