#pragma once
#include <memory>

#include "Vell/Core/Engine.h"

namespace Vell {

// The implementation of a platform interface that the process uses: Default
// is made on first use until another is installed, and reset for tests drops
// whatever was installed.
template <class Interface, class Default>
class PlatformSlot {
public:
    static Interface& Current() {
        std::unique_ptr<Interface>& installed = Installed();
        if (!installed) installed = std::make_unique<Default>();
        return *installed;
    }
    static void Install(std::unique_ptr<Interface> implementation) {
        Installed() = std::move(implementation);
    }

private:
    static std::unique_ptr<Interface>& Installed() {
        static std::unique_ptr<Interface> installed;
        static const bool hooked = (Engine::AddResetHook([] { installed.reset(); }), true);
        (void)hooked;
        return installed;
    }
};

}  // namespace Vell
