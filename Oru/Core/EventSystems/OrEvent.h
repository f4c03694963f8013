#pragma once
#include <memory>
#include <vector>

#include "Oru/Core/EventSystems/EasyEvent.h"

namespace Oru::Core::EventSystems {

// Fires when any of the events it joined fires.
class OrEvent final : public IUnregisterList {
public:
    OrEvent() = default;
    OrEvent(const OrEvent&) = delete;
    OrEvent& operator=(const OrEvent&) = delete;
    // The joined events hold callbacks into this object, so it leaves them.
    ~OrEvent() override;

    OrEvent& Or(IEasyEvent& e);

    UnregisterHandle Register(Action<> onEvent);
    // Removing any callback detaches this event from every source.
    void Unregister(const Action<>& onEvent);
    void Trigger() { onTrigger_.Trigger(); }

    std::vector<UnregisterHandle>& UnregisterList() override { return unregisterList_; }

private:
    std::vector<UnregisterHandle> unregisterList_;
    EasyEvent<> onTrigger_;
};

struct OrEventExtension {
    // A new OrEvent joined to self and then to e.
    static std::unique_ptr<OrEvent> Or(IEasyEvent& self, IEasyEvent& e);
};

}  // namespace Oru::Core::EventSystems
