/*
 * Connects the stats environment to the bag by filling its slots for counts, names and changes.
 * Counts and names are looked up through ItemManager on each call, so they follow the current bag
 * and tables. Changes are forwarded from the global event bus.
 */
#include "App/Runtime/Common/ItemStats.h"

#include <optional>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemManager.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace App::Runtime::Common {

void InstallItemStats() {
    Oru::App::Stats::StatsEnvironment& env = Oru::App::Stats::Environment();
    env.itemCount = [](std::int32_t id) { return ItemManager::Instance()->GetItemCount(id); };
    env.itemName = [](std::int32_t id) -> std::optional<std::string> {
        const cfg::Items::ItemCfg* c = ItemManager::Instance()->GetItemCfg(id);
        // Lets the caller tell an unknown item from one whose name is empty.
        if (!c) return std::nullopt;
        return std::string(c->Name);
    };
    env.itemChanges = [](std::function<void(const Oru::App::Stats::ItemCountChange&)> sink) {
        return Oru::Core::EventSystems::TypeEventSystem::Global().Register<ChangeItemDataCountEvent>(
            [sink = std::move(sink)](const ChangeItemDataCountEvent& e) {
                Oru::App::Stats::ItemCountChange change;
                change.IsAdd = e.IsAdd;
                change.OffsetCount = e.OffsetCount;
                change.Reason = e.itemData.Reason;
                // ToCount sends the event before the new data is stored, so itemCount still gives
                // the old total here.
                sink(change);
            });
    };
}

}  // namespace App::Runtime::Common
