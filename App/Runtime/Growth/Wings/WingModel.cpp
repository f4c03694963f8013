/*
 * Keeps the wing state the server reported and looks up config rows for it on demand. Login data
 * enters through InitWingData and later replies through the other setters; both routes for spirit
 * counts end in UpdateSpiritData. Rows are fetched anew on each call and can be null, so callers
 * must check them.
 */
#include "App/Runtime/Growth/Wings/WingModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth {

void WingModel::InitWingData(const ::Server::GetWingDataResponse* data) {
    if (!data) return;
    WearWingCid = data->wearwingcid();
    WingHighestCid = data->winghighestcid();
    UpdateSpiritDatas(&data->wingspiritdatas());
}

// Merges into the held counts: a spirit the list leaves out keeps its old count, and only Reset
// removes entries.
void WingModel::UpdateSpiritDatas(const SpiritRecords* list) {
    if (!list) return;
    for (int i = 0, n = Common::ReplyListLength(
                        list->size(), "wings: a reply lists {} spirit counts, the first {} applied");
         i < n; ++i)
        UpdateSpiritData(list->Get(i));
}

void WingModel::UpdateSpiritData(const ::App::DictionaryKeyIntValueIntData& pair) {
    // Counts are kept as sent; only the number of spirits is bounded, as
    // unknown ids could otherwise pile up reply after reply.
    if (!SpiritUseData.contains(pair.key()) && !Common::ReplyStoreHasRoom(SpiritUseData.size())) {
        Vell::Log::Warning(fmt::format("wings: {} spirits held; a use count for spirit {} not kept",
                                       SpiritUseData.size(), pair.key()));
        return;
    }
    // The sent value replaces the old one as a total, so 3 followed by 4 leaves 4, not 7.
    SpiritUseData[pair.key()] = pair.value();
}

void WingModel::WearWing(std::int32_t cid) {
    WearWingCid = cid;
}

void WingModel::UnlockWing(std::int32_t cid) {
    WingHighestCid = cid;
}

void WingModel::Reset() {
    WearWingCid = 0;
    WingHighestCid = 0;
    SpiritUseData.clear();
}

const cfg::WingCfg* WingModel::GetWingCfg(std::int32_t cid) const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->Wing() ? t->Wing()->GetOrDefault(cid) : nullptr;
}

// Id 0 stands for no wing worn and gives null without asking the table.
const cfg::WingCfg* WingModel::GetWearWingCfg() const {
    return WearWingCid == 0 ? nullptr : GetWingCfg(WearWingCid);
}

const cfg::WingCfg* WingModel::GetHighestWingCfg() const {
    return GetWingCfg(WingHighestCid);
}

// Relies on wing ids being consecutive: after 12 comes 13, and from the initial 0 comes 1. The
// largest id has no successor, as adding one would overflow.
const cfg::WingCfg* WingModel::GetNextWingCfg() const {
    if (WingHighestCid == std::numeric_limits<std::int32_t>::max()) return nullptr;
    return GetWingCfg(WingHighestCid + 1);
}

std::int32_t WingModel::GetSpiritUseCount(std::int32_t spiritId) const {
    // Uses find because operator[] would insert an entry for every spirit merely asked about.
    const auto it = SpiritUseData.find(spiritId);
    return it == SpiritUseData.end() ? 0 : it->second;
}

}  // namespace App::Runtime::Growth
