#pragma once
#include <memory>

#include "Vell/Core/Ref.h"

namespace Pinewick::Game {

// A handle that does not keep its object: for callbacks stored inside the
// object's own tree, where a counted handle would keep the tree alive for ever.
template <class T>
class WeakRef {
public:
    explicit WeakRef(const Vell::Ref<T>& ref) : p_(ref.shared()) {}
    Vell::Ref<T> Lock() const { return Vell::Ref<T>(p_.lock()); }

private:
    std::weak_ptr<T> p_;
};

}  // namespace Pinewick::Game
