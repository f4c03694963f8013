/*
 * Holds the one clipboard slot, which starts as an empty MemoryClipboard and gets a new one on
 * engine reset.
 */
#include "Vell/UI/Clipboard.h"

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

std::shared_ptr<IClipboard>& Slot() {
    static std::shared_ptr<IClipboard> slot = std::make_shared<MemoryClipboard>();
    static const bool hooked = [] {
        Engine::AddResetHook([] { slot = std::make_shared<MemoryClipboard>(); });
        return true;
    }();
    (void)hooked;
    return slot;
}

}  // namespace

IClipboard& Clipboard::Current() {
    return *Slot();
}

void Clipboard::Install(std::shared_ptr<IClipboard> clipboard) {
    // Null becomes a MemoryClipboard, so Current can dereference unchecked.
    Slot() = clipboard ? std::move(clipboard) : std::make_shared<MemoryClipboard>();
}

}  // namespace Vell
