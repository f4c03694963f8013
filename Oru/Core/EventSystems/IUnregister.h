#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Oru::Core::EventSystems {

// Returned by every registration; Unregister removes the callback once.
class IUnregister {
public:
    virtual ~IUnregister() = default;
    virtual void Unregister() = 0;
};

// Handles are shared: a list, a scene object's trigger and the caller may
// all hold one, and releasing it through any of them releases it for all.
using UnregisterHandle = std::shared_ptr<IUnregister>;

class IUnregisterList {
public:
    virtual ~IUnregisterList() = default;
    virtual std::vector<UnregisterHandle>& UnregisterList() = 0;
};

// A handle made from a callback, which runs at most once.
class CustomUnregister final : public IUnregister {
public:
    explicit CustomUnregister(std::function<void()> onUnregister) : OnUnregister(std::move(onUnregister)) {}

    void Unregister() override {
        if (!OnUnregister) return;
        // Cleared first, so that a second call made from inside the callback does nothing too.
        std::function<void()> call = std::move(OnUnregister);
        OnUnregister = nullptr;
        call();
    }

    std::function<void()> OnUnregister;
};

struct IUnregisterListExtension {
    static void AddToUnregisterList(const UnregisterHandle& self, IUnregisterList& list) {
        list.UnregisterList().push_back(self);
    }
    // In list order; the list is empty afterwards.
    static void UnregisterAll(IUnregisterList& self) {
        std::vector<UnregisterHandle> handles = std::move(self.UnregisterList());
        self.UnregisterList().clear();
        for (const UnregisterHandle& handle : handles)
            if (handle) handle->Unregister();
    }
};

}  // namespace Oru::Core::EventSystems
