#pragma once
#include "Oru/Core/EventSystems/CallbackList.h"
#include "Oru/Core/Singleton/MonoSingleton.h"

namespace Oru::Core::Manager {

// Hands the engine's frame notifications to code that is not a component.
// A failing callback ends its list for this frame; the engine logs it.
class UpdateManager final : public Singleton::MonoSingleton<UpdateManager> {
public:
    void AddUpdateListener(Action<> listener) { updateList_.Add(std::move(listener)); }
    void RemoveUpdateListener(const Action<>& listener) { updateList_.Remove(listener); }
    void AddLateUpdateListener(Action<> listener) { lateUpdateList_.Add(std::move(listener)); }
    void RemoveLateUpdateListener(const Action<>& listener) { lateUpdateList_.Remove(listener); }
    void AddFixedUpdateListener(Action<> listener) { fixedUpdateList_.Add(std::move(listener)); }
    void RemoveFixedUpdateListener(const Action<>& listener) { fixedUpdateList_.Remove(listener); }

protected:
    void Update() override { updateList_.Invoke(); }
    void LateUpdate() override { lateUpdateList_.Invoke(); }
    void FixedUpdate() override { fixedUpdateList_.Invoke(); }

private:
    CallbackList<> updateList_;
    CallbackList<> lateUpdateList_;
    CallbackList<> fixedUpdateList_;
};

// The update hub's lists for any object; after the application began to quit
// there is no hub and these do nothing.
struct MonoUpdateProviderExtension {
    static void AddUpdateListener(const void* self, Action<> listener);
    static void RemoveUpdateListener(const void* self, const Action<>& listener);
    static void AddLateUpdateListener(const void* self, Action<> listener);
    static void RemoveLateUpdateListener(const void* self, const Action<>& listener);
    static void AddFixedUpdateListener(const void* self, Action<> listener);
    static void RemoveFixedUpdateListener(const void* self, const Action<>& listener);
};

}  // namespace Oru::Core::Manager
