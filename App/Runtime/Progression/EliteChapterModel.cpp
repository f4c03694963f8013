#include "App/Runtime/Progression/EliteChapterModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EliteRules.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

namespace {
const cfg::EliteChapter* Table() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? tables->EliteChapter() : nullptr;
}

void Refill(SlotMap& slots,
            const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& list, bool isInit,
            std::int32_t defaultSlots) {
    if (!list.empty()) {
        slots.Clear();
        // A repeated key keeps its last value; keys are slots, so only those of the board are kept.
        std::size_t refused = 0;
        for (const auto& e : list) {
            if (e.key() < 0 || e.key() >= defaultSlots) {
                ++refused;
                continue;
            }
            slots.Set(e.key(), e.value());
        }
        if (refused > 0)
            Vell::Log::Warning(fmt::format("elite auto-play: {} entries outside the {} slots were not kept",
                                           refused, defaultSlots));
    } else if (isInit) {
        slots.Clear();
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
    return table ? cfg::Rules::EliteNext(*table, PassHighestChapter)
                 : std::min(PassHighestChapter + 1, MaxChapter);
}

void EliteChapterModel::InitEliteChapterPlayerData(const ::Server::EliteChapterDataResponse* msg) {
    if (msg == nullptr) return;
    // A negative count from the server reads as none passed.
    const cfg::EliteChapter* table = Table();
    PassHighestChapter = table ? std::max(cfg::Rules::ElitePassed(*table, msg->passhighestchapter()), 0) : 0;
    UpdateRecordAutoTouchData(true, msg->has_autotouchdata() ? &msg->autotouchdata() : nullptr);
}

void EliteChapterModel::UpdateRecordAutoTouchData(bool IsInit,
                                                  const ::App::RecordEliteChapterAutoTouchData* data) {
    if (data == nullptr) return;
    if (data->has_isopenautotouch()) IsOpenAutoTouch = data->isopenautotouch();
    // Counts of uses: a negative one counts as none.
    if (data->has_autotouchusecollegebadgerefreshcount())
        AutoTouchUseCollegeBadgeRefreshCount = std::max(data->autotouchusecollegebadgerefreshcount(), 0);
    if (data->has_autotouchusecollegebadgecount())
        AutoTouchUseCollegeBadgeCount = std::max(data->autotouchusecollegebadgecount(), 0);
    Refill(AutoTouchCheatsFetterData, data->autotouchcheatsfetterdata(), IsInit, 4);
    Refill(AutoTouchSkillsData, data->autotouchskillsdata(), IsInit, 3);
}

bool EliteChapterModel::SetPassHighestChapter(std::int32_t EliteChapterID) {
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
