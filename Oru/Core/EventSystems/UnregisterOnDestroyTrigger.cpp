#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"

#include <vector>

namespace Oru::Core::EventSystems {

void UnregisterOnDestroyTrigger::AddUnregister(const UnregisterHandle& unregister) {
    unregisters_.Add(unregister);
}

void UnregisterOnDestroyTrigger::RemoveUnregister(const UnregisterHandle& unregister) {
    unregisters_.Remove(unregister);
}

void UnregisterOnDestroyTrigger::OnDestroy() {
    // Taken out first: a handle's callback may reach back into this set.
    std::vector<UnregisterHandle> handles(unregisters_.begin(), unregisters_.end());
    unregisters_.Clear();
    for (const UnregisterHandle& handle : handles)
        if (handle) handle->Unregister();
}

const UnregisterHandle& IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
    const UnregisterHandle& self, const Vell::Ref<Vell::GameObject>& gameObject) {
    Vell::Ref<UnregisterOnDestroyTrigger> trigger = gameObject->GetComponent<UnregisterOnDestroyTrigger>();
    if (!trigger.IsSet()) trigger = gameObject->AddComponent<UnregisterOnDestroyTrigger>();
    trigger->AddUnregister(self);
    return self;
}

}  // namespace Oru::Core::EventSystems
