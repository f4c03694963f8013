#include "App/Runtime/Growth/Wings/WingModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth {

namespace {

// Ids are table keys at or above 0; a negative one names nothing.
std::int32_t WingId(std::int32_t cid, const char* what) {
    if (cid >= 0) return cid;
    Vell::Log::Warning(fmt::format("wings: a reply names {} wing {}; taken as none", what, cid));
    return 0;
}

}  // namespace

void WingModel::InitWingData(const ::Server::GetWingDataResponse* data) {
    if (!data) return;
    WearWingCid = WingId(data->wearwingcid(), "the worn");
    WingHighestCid = WingId(data->winghighestcid(), "the highest");
    UpdateSpiritDatas(&data->wingspiritdatas());
}

void WingModel::UpdateSpiritDatas(const SpiritRecords* list) {
    if (!list) return;
    if (list->size() > kMaxSpiritRecords)
        Vell::Log::Warning(fmt::format("wings: a reply lists {} spirit counts, the first {} applied",
                                       list->size(), kMaxSpiritRecords));
    for (int i = 0, n = std::min(list->size(), kMaxSpiritRecords); i < n; ++i) UpdateSpiritData(list->Get(i));
}

void WingModel::UpdateSpiritData(const ::App::DictionaryKeyIntValueIntData& pair) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!t || !t->WingSpiritItem() || !t->WingSpiritItem()->GetOrDefault(pair.key())) {
        Vell::Log::Warning(fmt::format(
            "wings: a use count for spirit {}, which the design data lacks; dropped", pair.key()));
        return;
    }
    if (pair.value() < 0)
        Vell::Log::Warning(
            fmt::format("wings: spirit {} arrived used {} times; taken as 0", pair.key(), pair.value()));
    SpiritUseData[pair.key()] = std::max(pair.value(), 0);
}

void WingModel::WearWing(std::int32_t cid) {
    WearWingCid = WingId(cid, "the worn");
}

void WingModel::UnlockWing(std::int32_t cid) {
    WingHighestCid = WingId(cid, "the highest");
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

const cfg::WingCfg* WingModel::GetWearWingCfg() const {
    return WearWingCid == 0 ? nullptr : GetWingCfg(WearWingCid);
}

const cfg::WingCfg* WingModel::GetHighestWingCfg() const {
    return GetWingCfg(WingHighestCid);
}

const cfg::WingCfg* WingModel::GetNextWingCfg() const {
    if (WingHighestCid == std::numeric_limits<std::int32_t>::max()) return nullptr;
    return GetWingCfg(WingHighestCid + 1);
}

std::int32_t WingModel::GetSpiritUseCount(std::int32_t spiritId) const {
    const auto it = SpiritUseData.find(spiritId);
    return it == SpiritUseData.end() ? 0 : it->second;
}

}  // namespace App::Runtime::Growth
