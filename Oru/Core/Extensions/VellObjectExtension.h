#pragma once
#include "Vell/Core/Ref.h"

namespace Oru::Core::Extensions::VellObjectExtension {

// The engine's own null test: empty, or destroyed.
template <class T>
bool IsNull(const Vell::Ref<T>& self) {
    return !self.IsAlive();
}
template <class T>
bool IsNotNull(const Vell::Ref<T>& self) {
    return self.IsAlive();
}

}  // namespace Oru::Core::Extensions::VellObjectExtension
