/*
 * Keeps the player's elite progress within the config table's limits and merges auto-play settings
 * from server messages into the model. OnInit sets the highest chapter first, because later
 * progress updates are checked against it. Login data and later replies share one update path, and
 * a flag decides whether an empty slot list means defaults or no change. Without a config table
 * the methods fall back to plain arithmetic, null or 0.
 */
#include "App/Runtime/Progression/EliteChapterModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EliteRules.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

namespace {
// Null while there are no config tables, so callers must check before use.
const cfg::EliteChapter* Table() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? tables->EliteChapter() : nullptr;
}

// A non-empty list replaces all slots. An empty one resets them to defaults at init and otherwise
// leaves them alone: with isInit and defaultSlots 4, slots 0 to 3 are created holding 0.
void Refill(SlotMap& slots,
            const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& list, bool isInit,
            std::int32_t defaultSlots) {
    if (!list.empty()) {
        slots.Clear();
        // A repeated key keeps its last value. Slots off the board are kept (their uses look a slot up);
        // a list past any board's size is cut.
        constexpr int kMaxSlots = 64;
        for (const auto& e : list) {
            // The lookup lets a key already stored be updated at the limit; the first new key past
            // 64 entries ends the loop, dropping whatever follows it.
            if (slots.Count() >= kMaxSlots && slots.Find(e.key()) == nullptr) {
                Vell::Log::Warning(fmt::format("elite auto-play: slots past {} are not kept", kMaxSlots));
                break;
            }
            slots.Set(e.key(), e.value());
        }
    } else if (isInit) {
        slots.Clear();
        // Default slots must exist even when unfilled, since the system's setters change only
        // slots they can find.
        for (std::int32_t i = 0; i < defaultSlots; ++i) slots.Set(i, 0);
    }
}
}  // namespace

void EliteChapterModel::OnInit() {
    const cfg::EliteChapter* table = Table();
    MaxChapter = table ? cfg::Rules::MaxEliteChapter(*table) : 0;
}

std::int32_t EliteChapterModel::PassingChapter() const {
    const cfg::EliteChapter* table = Table();
    // Without a table the next chapter is capped at the last one: with MaxChapter 10, 4 passed
    // gives 5 and 10 passed stays 10.
    return table ? cfg::Rules::EliteNext(*table, PassHighestChapter)
                 : std::min(PassHighestChapter + 1, MaxChapter);
}

void EliteChapterModel::InitEliteChapterPlayerData(const ::Server::EliteChapterDataResponse* msg) {
    if (msg == nullptr) return;
    const cfg::EliteChapter* table = Table();
    PassHighestChapter = table ? cfg::Rules::ElitePassed(*table, msg->passhighestchapter())
                               : std::min(msg->passhighestchapter(), MaxChapter);
    // An unset protobuf message reads as an empty default, which would reset the slots at init;
    // passing null keeps them instead.
    UpdateRecordAutoTouchData(true, msg->has_autotouchdata() ? &msg->autotouchdata() : nullptr);
}

void EliteChapterModel::UpdateRecordAutoTouchData(bool IsInit,
                                                  const ::App::RecordEliteChapterAutoTouchData* data) {
    if (data == nullptr) return;
    // Each scalar is taken only when present, so a partial message leaves the other settings
    // unchanged.
    if (data->has_isopenautotouch()) IsOpenAutoTouch = data->isopenautotouch();
    if (data->has_autotouchusecollegebadgerefreshcount())
        AutoTouchUseCollegeBadgeRefreshCount = data->autotouchusecollegebadgerefreshcount();
    if (data->has_autotouchusecollegebadgecount())
        AutoTouchUseCollegeBadgeCount = data->autotouchusecollegebadgecount();
    Refill(AutoTouchCheatsFetterData, data->autotouchcheatsfetterdata(), IsInit, 4);
    Refill(AutoTouchSkillsData, data->autotouchskillsdata(), IsInit, 3);
}

bool EliteChapterModel::SetPassHighestChapter(std::int32_t EliteChapterID) {
    // Progress only rises and may skip chapters: with 5 passed and a maximum of 10, 7 is accepted,
    // while 5, 3 and 11 are refused.
    if (EliteChapterID <= PassHighestChapter || EliteChapterID > MaxChapter) return false;
    PassHighestChapter = EliteChapterID;
    return true;
}

const cfg::EliteChapterCfg* EliteChapterModel::GetEliteChapterCfg(std::int32_t Chapterid) const {
    const cfg::EliteChapter* table = Table();
    return table ? table->GetOrDefault(Chapterid) : nullptr;
}

std::int32_t EliteChapterModel::ShopEquipStep(std::int32_t passed) const {
    const cfg::EliteChapter* table = Table();
    return table ? cfg::Rules::EliteShopStep(*table, passed) : 0;
}

}  // namespace App::Runtime::Progression
