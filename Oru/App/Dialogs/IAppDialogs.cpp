#include "Oru/App/Dialogs/IAppDialogs.h"

#include "Vell/Core/Engine.h"

namespace Oru::App {
namespace {
std::shared_ptr<IAppDialogs>& Slot() {
    static std::shared_ptr<IAppDialogs> slot = [] {
        Vell::Engine::AddResetHook([] { Slot().reset(); });
        return std::shared_ptr<IAppDialogs>();
    }();
    return slot;
}
}  // namespace

IAppDialogs* AppDialogs::Current() {
    return Slot().get();
}
void AppDialogs::Set(std::shared_ptr<IAppDialogs> dialogs) {
    Slot() = std::move(dialogs);
}

}  // namespace Oru::App
