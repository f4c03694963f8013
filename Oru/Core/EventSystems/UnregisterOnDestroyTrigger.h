#pragma once
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Vell/Core/GameObject.h"
#include <vector>

namespace Oru::Core::EventSystems {

// Releases its handles, in the order they were added, when its scene object
// is destroyed.
class UnregisterOnDestroyTrigger final : public Vell::Cloneable<UnregisterOnDestroyTrigger> {
public:
    UnregisterOnDestroyTrigger() = default;
    // A copied object starts with no handles: they belong to the original's registrations.
    UnregisterOnDestroyTrigger(const UnregisterOnDestroyTrigger& other) : Cloneable(other) {}

    void AddUnregister(const UnregisterHandle& unregister);
    void RemoveUnregister(const UnregisterHandle& unregister);

protected:
    void OnDestroy() override;

private:
    // In insertion order, each handle once; a plain list, as a screen ties
    // dozens of handles to its objects every time it opens.
    std::vector<UnregisterHandle> unregisters_;
};

struct IUnregisterExtension {
    // Ties the handle to the object (adding its trigger when it has none).
    static const UnregisterHandle& UnregisterWhenGameObjectDestroyed(
        const UnregisterHandle& self, const Vell::Ref<Vell::GameObject>& gameObject);
    template <class T>
    requires std::is_base_of_v<Vell::Component, T>
    static const UnregisterHandle& UnregisterWhenGameObjectDestroyed(const UnregisterHandle& self,
                                                                     const Vell::Ref<T>& component) {
        return UnregisterWhenGameObjectDestroyed(self, component->gameObject());
    }
};

}  // namespace Oru::Core::EventSystems
