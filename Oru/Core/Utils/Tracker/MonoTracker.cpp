/*
 * Hands this tracker to the registered callbacks on destruction, so they can read Key.
 */
#include "Oru/Core/Utils/Tracker/MonoTracker.h"

namespace Oru::Utils::Tracker {

void MonoTracker::OnDestroy() {
    OnDestroyed.Invoke(*this);
}

}  // namespace Oru::Utils::Tracker
