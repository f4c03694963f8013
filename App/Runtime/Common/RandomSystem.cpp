/*
 * Item lookups pass straight to the item manager's list for a type and quality. Both draws ignore
 * their arguments: AddRandomItem returns an empty list and GeneralRandomItem leaves the caller's
 * list as it was.
 */
#include "App/Runtime/Common/RandomSystem.h"

#include "App/Runtime/Common/ItemManager.h"

namespace App::Runtime::Common {

std::vector<const cfg::Items::ItemCfg*> RandomSystem::GetItemsByTypeAndQuality(
    std::int32_t type, cfg::TypeQuality quality) const {
    return ItemManager::Instance()->GetItemCfgListByTypeAndQuality(type, quality);
}

std::vector<ItemExtend> RandomSystem::AddRandomItem(const std::vector<const cfg::TableRecord*>&, int, int,
                                                    cfg::TypeQuality, int, cfg::TypeQuality, std::int32_t) {
    return {};
}

void RandomSystem::GeneralRandomItem(std::int32_t, int, bool, std::vector<ItemExtend>&) {}

}  // namespace App::Runtime::Common
