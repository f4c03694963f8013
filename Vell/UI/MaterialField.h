#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "Vell/UI/ComponentRegistry.h"

namespace Vell {

// A component's material, named in the prefab by its catalog address and read
// with it, so every copy carries it; an address that is no material of the
// catalog fails the load.
using MaterialAssign = std::function<void(Component&, Ref<Object>)>;
ComponentRegistry::FieldInfo MaterialField(std::string name, MaterialAssign assign);

template <class T, class U, class B>
requires std::is_base_of_v<B, T> ComponentRegistry::FieldInfo MaterialField(std::string name,
                                                                            Ref<U> B::*member) {
    return MaterialField(std::move(name), [member](Component& c, Ref<Object> material) {
        static_cast<T&>(c).*member = material.template As<U>();
    });
}

}  // namespace Vell
