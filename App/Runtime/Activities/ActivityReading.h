#pragma once
#include <cstdint>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemManager.h"

// What the activities' data objects and system read alike: the design tables
// and the bag.
namespace App::Runtime::Activities::Reading {

inline const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

inline bool Holds(const cfg::item::Simple& cost) {
    const auto items = Common::ItemManager::Instance();
    return items != nullptr && items->IsEnough(cost.Id, cost.Num);
}

}  // namespace App::Runtime::Activities::Reading
