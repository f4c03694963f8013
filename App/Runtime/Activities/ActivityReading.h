#pragma once
#include <algorithm>
#include <cstdint>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemManager.h"

// What the activities' data objects and system read alike: the design tables,
// the bag, and the counts the server sends.
namespace App::Runtime::Activities::Reading {

inline const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

inline bool Holds(const cfg::item::Simple& cost) {
    const auto items = Common::ItemManager::Instance();
    return items != nullptr && items->IsEnough(cost.Id, cost.Num);
}

// A count the server sent: below zero it is taken as none.
inline std::int32_t Count(std::int32_t value) {
    return std::max(value, 0);
}

}  // namespace App::Runtime::Activities::Reading
