#pragma once
#include <cstdint>

namespace cfg::item {

// An item and an amount, as rewards and costs hand them to the bag.
class IAddItemInfo {
public:
    virtual std::int32_t GetId() const = 0;
    virtual std::int64_t GetNum() const = 0;

protected:
    ~IAddItemInfo() = default;
};

}  // namespace cfg::item
