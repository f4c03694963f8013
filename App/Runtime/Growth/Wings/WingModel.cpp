#include "App/Runtime/Growth/Wings/WingModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth {

namespace {

// 0 is "none"; any other id must be a row of the wing table, or the one held stays.
std::int32_t WingId(std::int32_t cid, std::int32_t held, const char* what) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (cid == 0 || (t && t->Wing() && t->Wing()->GetOrDefault(cid))) return cid;
    Vell::Log::Warning(
        fmt::format("wings: a reply names {} wing {}, which the wing table lacks; {} kept", what, cid, held));
    return held;
}

}  // namespace

void WingModel::InitWingData(const ::Server::GetWingDataResponse* data) {
    if (!data) return;
    WearWingCid = WingId(data->wearwingcid(), WearWingCid, "the worn");
    WingHighestCid = WingId(data->winghighestcid(), WingHighestCid, "the highest");
    UpdateSpiritDatas(&data->wingspiritdatas());
}

void WingModel::UpdateSpiritDatas(const SpiritRecords* list) {
    if (!list) return;
    for (int i = 0, n = Common::ReplyListLength(
                        list->size(), "wings: a reply lists {} spirit counts, the first {} applied");
         i < n; ++i)
        UpdateSpiritData(list->Get(i));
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
    WearWingCid = WingId(cid, WearWingCid, "the worn");
}

void WingModel::UnlockWing(std::int32_t cid) {
    WingHighestCid = WingId(cid, WingHighestCid, "the highest");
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
