#pragma once
#include <cstdint>

namespace Vell {

// Moves with every change of a parent or of an object's components anywhere
// (the world bumps it).
struct HierarchyCacheVersion {
    static inline std::uint64_t value = 1;
};

// What a node found up its tree, kept until the hierarchy changes. A copy
// starts empty: it belongs to another node.
template <class T>
class HierarchyCache {
public:
    HierarchyCache() = default;
    HierarchyCache(const HierarchyCache&) {}
    HierarchyCache& operator=(const HierarchyCache&) {
        version_ = 0;
        return *this;
    }

    template <class Find>
    T* Get(Find&& find) const {
        if (version_ != HierarchyCacheVersion::value) {
            value_ = find();
            version_ = HierarchyCacheVersion::value;
        }
        return value_;
    }

private:
    mutable T* value_ = nullptr;
    mutable std::uint64_t version_ = 0;
};

}  // namespace Vell
