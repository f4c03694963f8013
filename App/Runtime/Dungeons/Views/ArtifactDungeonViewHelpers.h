#pragma once
#include <cstdint>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemManager.h"

// What the artifact dungeon's screens read alike.
namespace App::Runtime::Dungeons::ArtifactDungeonViews {

// The bag's count of an item; 0 without an entry.
inline std::int64_t BagCount(std::int32_t itemId) {
    const Common::Item* item = Common::ItemManager::Instance()->GetItem(itemId);
    return item ? item->LeftNum() : 0;
}

// A rules text of the design data's constants; empty without them.
inline std::string VerticalText(const cfg::Text& (cfg::Vertical::*field)() const) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->Vertical() ? (t->Vertical()->*field)().str() : std::string();
}

}  // namespace App::Runtime::Dungeons::ArtifactDungeonViews
