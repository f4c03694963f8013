#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"

#include <algorithm>

namespace Oru::Core::EventSystems {
namespace {

constexpr std::size_t kFirstBlock = 4;

}  // namespace

void UnregisterOnDestroyTrigger::AddUnregister(const UnregisterHandle& unregister) {
    if (std::find(unregisters_.begin(), unregisters_.end(), unregister) != unregisters_.end()) return;
    // A screen's controller takes a few handles at once: one block for them, not one per doubling.
    if (unregisters_.capacity() == 0) unregisters_.reserve(kFirstBlock);
    unregisters_.push_back(unregister);
}

void UnregisterOnDestroyTrigger::RemoveUnregister(const UnregisterHandle& unregister) {
    const auto it = std::find(unregisters_.begin(), unregisters_.end(), unregister);
    if (it != unregisters_.end()) unregisters_.erase(it);
}

void UnregisterOnDestroyTrigger::OnDestroy() {
    // Taken out first: a handle's callback may reach back into this set.
    std::vector<UnregisterHandle> handles = std::move(unregisters_);
    unregisters_.clear();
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
