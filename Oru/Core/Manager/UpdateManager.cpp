/*
 * Routes static listener calls from any object to the one UpdateManager instance. The first
 * argument is ignored, so a listener is not tied to its caller and must be removed explicitly with
 * a matching Action.
 */
#include "Oru/Core/Manager/UpdateManager.h"

namespace Oru::Core::Manager {

namespace {

// Looks the hub up anew on each call and holds the reference while the call runs. The call
// finishes before WithHub returns, which is why the lambdas below may capture their arguments by
// reference.
template <class F>
void WithHub(F&& call) {
    if (const Vell::Ref<UpdateManager> hub = UpdateManager::Instance(); hub.IsAlive()) call(*hub);
}

}  // namespace

void MonoUpdateProviderExtension::AddUpdateListener(const void*, Action<> listener) {
    WithHub([&](UpdateManager& hub) { hub.AddUpdateListener(std::move(listener)); });
}
void MonoUpdateProviderExtension::RemoveUpdateListener(const void*, const Action<>& listener) {
    WithHub([&](UpdateManager& hub) { hub.RemoveUpdateListener(listener); });
}
void MonoUpdateProviderExtension::AddLateUpdateListener(const void*, Action<> listener) {
    WithHub([&](UpdateManager& hub) { hub.AddLateUpdateListener(std::move(listener)); });
}
void MonoUpdateProviderExtension::RemoveLateUpdateListener(const void*, const Action<>& listener) {
    WithHub([&](UpdateManager& hub) { hub.RemoveLateUpdateListener(listener); });
}
void MonoUpdateProviderExtension::AddFixedUpdateListener(const void*, Action<> listener) {
    WithHub([&](UpdateManager& hub) { hub.AddFixedUpdateListener(std::move(listener)); });
}
void MonoUpdateProviderExtension::RemoveFixedUpdateListener(const void*, const Action<>& listener) {
    WithHub([&](UpdateManager& hub) { hub.RemoveFixedUpdateListener(listener); });
}

}  // namespace Oru::Core::Manager
