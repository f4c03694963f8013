/*
 * Keeps the server's payments and claim states as plain copies and answers the rebate questions
 * from them. The activity's window comes from its config row and the clock is read anew for each
 * question, so nothing needs updating when the window opens or closes. InitData fills both lists,
 * while the two update methods replace one list each. Without a config row the activity is not
 * open, counts no payments and cannot be claimed.
 */
#include "App/Runtime/Commerce/RechargeRebatesModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {

// Rounds down to whole seconds: 2000.9 becomes 2000, so a window ending at 2000 stays open through
// that second.
std::int64_t NowSeconds() {
    return static_cast<std::int64_t>(std::floor(Oru::Core::Utils::TimeUtil::CurrentUnixTime()));
}

// Replaces the contents of out with the first kMaxEntries entries at most: a list of 5000 leaves
// 4096. The copy argument appends one converted entry, which lets both lists share the limit and
// the log line.
template <class Out, class In, class Copy>
void CopyBounded(std::vector<Out>& out, const In& in, const char* what, Copy copy) {
    out.clear();
    if (static_cast<std::size_t>(in.size()) > RechargeRebatesModel::kMaxEntries)
        Vell::Log::Error(fmt::format("recharge rebates: {} lists {} entries; the first {} are kept", what,
                                     in.size(), RechargeRebatesModel::kMaxEntries));
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(in.size()), RechargeRebatesModel::kMaxEntries);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) copy(out, in.Get(static_cast<int>(i)));
}

}  // namespace

void RechargeRebatesModel::InitData(const ::Server::GetRechargeRebatesDataResponse& data) {
    UpdateData(data.rechargeinfodatas());
    UpdateReceiveState(data.rechargereceiveinfodatas());
}

void RechargeRebatesModel::UpdateData(
    const google::protobuf::RepeatedPtrField<::App::RechargeInfoData>& list) {
    CopyBounded(RechargeInfoDatas, list, "the payment list",
                [](std::vector<RechargeInfoData>& out, const ::App::RechargeInfoData& r) {
                    out.push_back({r.rechargecount(), r.recharegtime()});
                });
}

void RechargeRebatesModel::UpdateReceiveState(
    const google::protobuf::RepeatedPtrField<::App::RechargeReceiveInfoData>& list) {
    CopyBounded(RechargeReceiveInfoDatas, list, "the claim list",
                [](std::vector<RechargeReceiveInfoData>& out, const ::App::RechargeReceiveInfoData& r) {
                    out.push_back({r.activityid(), r.isreceived()});
                });
}

void RechargeRebatesModel::Reset() {
    RechargeInfoDatas.clear();
    RechargeReceiveInfoDatas.clear();
}

// Zero becomes the configured activity, and stays zero when the tables are not there.
std::int32_t RechargeRebatesModel::Resolve(std::int32_t activityId) {
    if (activityId != 0) return activityId;
    const auto tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::Vertical* v = tables ? tables->Vertical() : nullptr;
    return v ? v->RechargeRebatesActivityID() : 0;
}

const cfg::RechargeRebatesCfg* RechargeRebatesModel::Cfg(std::int32_t activityId) {
    const auto tables = Oru::App::Config::ConfigManager::Tables();
    if (!tables || !tables->RechargeRebates()) return nullptr;
    return tables->RechargeRebates()->GetOrDefault(Resolve(activityId));
}

std::optional<std::pair<std::int64_t, std::int64_t>> RechargeRebatesModel::GetActivityTime(
    std::int32_t activityId) {
    const cfg::RechargeRebatesCfg* row = Cfg(activityId);
    if (row == nullptr) return std::nullopt;
    return cfg::Rules::RebateWindowSeconds(*row);
}

bool RechargeRebatesModel::ActivityIsOpen(std::int32_t activityId) const {
    const auto window = GetActivityTime(activityId);
    if (!window) return false;
    const std::int64_t now = NowSeconds();
    // Both ends count: a window from 1000 to 2000 is open at 1000 and at 2000.
    return window->first <= now && now <= window->second;
}

std::int32_t RechargeRebatesModel::GetRechargeCount(std::int32_t activityId) const {
    const auto window = GetActivityTime(activityId);
    if (!window) return 0;
    return cfg::Rules::RechargedWithin(
        *window, RechargeInfoDatas, [](const RechargeInfoData& r) { return r.RechargeCount; },
        [](const RechargeInfoData& r) { return r.RecharegTime; });
}

bool RechargeRebatesModel::ActivityIsReceive(std::int32_t activityId) const {
    // Entries carry the server's ids, so 0 has to be resolved before comparing. The first matching
    // entry decides, and no entry means not claimed.
    const std::int32_t id = Resolve(activityId);
    for (const RechargeReceiveInfoData& r : RechargeReceiveInfoDatas)
        if (r.ActivityID == id) return r.IsReceived;
    return false;
}

bool RechargeRebatesModel::ActivityIsCanReceive(std::int32_t activityId) const {
    const auto window = GetActivityTime(activityId);
    if (!window) return false;
    // Claiming starts when the window's end is reached: with a window from 1000 to 2000, one
    // payment inside it and no claim yet, this is false at 1999 and true at 2000.
    return GetRechargeCount(activityId) > 0 && NowSeconds() >= window->second &&
           !ActivityIsReceive(activityId);
}

// Reads the flag in the config row, which ActivityIsCanReceive does not consult.
bool RechargeRebatesModel::IsCanReceiveToCfg(std::int32_t activityId) const {
    const cfg::RechargeRebatesCfg* row = Cfg(activityId);
    return row != nullptr && row->IsCanReceive;
}

}  // namespace App::Runtime::Commerce
