#pragma once
#include <memory>
#include <unordered_map>

#include "Oru/Core/Types/TypeIdentity.h"

namespace Oru::Core::IOC {

// The most recent object registered per type; entries are never removed.
class IOCContainer {
public:
    template <class T>
    void Register(std::shared_ptr<T> instance) {
        instances_[TypeKey<T>()] = std::move(instance);
    }
    template <class T>
    T* Get() const {
        const auto it = instances_.find(TypeKey<T>());
        // Stored as a T under T's own key, so the address is a T's.
        return it == instances_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // By type key, for callers that erased the type.
    void Register(const void* type, std::shared_ptr<void> instance) {
        instances_[type] = std::move(instance);
    }
    void* Get(const void* type) const {
        const auto it = instances_.find(type);
        return it == instances_.end() ? nullptr : it->second.get();
    }

private:
    std::unordered_map<const void*, std::shared_ptr<void>> instances_;
};

}  // namespace Oru::Core::IOC
