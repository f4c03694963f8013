/*
 * Holds the server's picture of the celebration and answers per-day questions from it.
 * UpdateSevenDayCelebrationData takes full messages, which rebuild the masks, as well as partial
 * ones, which change just the fields present; claim and purchase replies then replace single
 * masks. Masks are 32-bit patterns kept as non-negative 64-bit numbers. TaskCount is counted in
 * OnInit alone, so the config tables must be loaded by then.
 */
#include "App/Runtime/Activities/SevenDayCelebrationModel.h"

#include <algorithm>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Activities/SevenDayEvents.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {

using Oru::Core::Utils::TimeUtil;
constexpr std::int64_t kLatestTime = 253402300799;  // 9999-12-31 23:59:59 UTC

// Clamps before converting, so a bad server time still gives a valid date: -5 is logged and
// becomes 0, the epoch. `what` only names the field in the log.
Vell::Lang::DateTime LocalTime(std::int64_t unixSeconds, const char* what) {
    if (unixSeconds < 0 || unixSeconds > kLatestTime) {
        Vell::Log::Error(std::string("seven-day celebration: the ") + what + " " +
                         std::to_string(unixSeconds) + " is out of range; pinned at the bound");
        unixSeconds = unixSeconds < 0 ? 0 : kLatestTime;
    }
    return TimeUtil::ToLocalDateTime(static_cast<double>(unixSeconds));
}

// Every table day once, with the first entry of the reply for it; entries for
// other days are dropped.
template <class Table>
void Rebuild(std::map<std::int32_t, std::int64_t>& masks, const Table* table,
             const google::protobuf::RepeatedPtrField<::App::SevenDayCelebrationRewardState>& entries) {
    masks.clear();
    if (table == nullptr) return;
    // -1 stands for "no entry seen yet". It cannot clash with a real mask, because stored masks
    // pass through uint32 and are never negative.
    for (const auto* row : table->DataList()) masks.emplace(row->Day, -1);
    for (const auto& e : entries) {
        const auto it = masks.find(e.day());
        // The cast keeps bit 31 from being sign-extended: a state of -1 is stored as 4294967295.
        // That also makes the first entry win, since a filled day no longer equals -1.
        if (it != masks.end() && it->second == -1) it->second = static_cast<std::uint32_t>(e.state());
    }
    // Days the reply left out end as 0, nothing taken, so the -1 marker does not outlive this
    // function.
    for (auto& [day, mask] : masks)
        if (mask == -1) mask = 0;
}

// A day's mask from a claim or purchase reply, inserted when the day is not held; only a store already at
// the reply limit refuses a new day, so that replies for ever new days cannot grow it without end.
void SetDay(std::map<std::int32_t, std::int64_t>& masks, std::int32_t day, std::int32_t state) {
    const auto it = masks.find(day);
    if (it != masks.end()) {
        it->second = static_cast<std::uint32_t>(state);
        return;
    }
    if (!Common::ReplyStoreHasRoom(masks.size())) {
        Vell::Log::Error("seven-day celebration: the masks are full; the mask for day " +
                         std::to_string(day) + " is not kept");
        return;
    }
    masks.emplace(day, static_cast<std::uint32_t>(state));
}

// A day that is not held reads as 0, the same as a day with nothing taken.
std::int64_t MaskOf(const std::map<std::int32_t, std::int64_t>& masks, std::int32_t day) {
    const auto it = masks.find(day);
    return it == masks.end() ? 0 : it->second;
}

}  // namespace

void SevenDayCelebrationModel::OnInit() {
    Reset();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    TaskCount = t && t->SevenDayCelebrationTaskData()
                    ? cfg::Rules::CelebrationTaskCount(*t->SevenDayCelebrationTaskData())
                    : 0;
}

void SevenDayCelebrationModel::UpdateSevenDayCelebrationData(
    const ::Server::SevenDayCelebrationDataResponse& d) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    // The presence of isopen marks a full message: times, node mask and both day maps are replaced
    // together. Without it they keep their values.
    if (d.has_isopen()) {
        Data.Open = d.isopen();
        StartTime = LocalTime(d.starttime(), "start time");
        EndTime = LocalTime(d.endtime(), "end time");
        Data.NodeClaimedMask = static_cast<std::uint32_t>(d.noderewardreceivestate());
        Rebuild(Data.ClaimedMasks, t ? t->SevenDayCelebrationTaskData() : nullptr,
                d.taskdatarewardreceivestate());
        Rebuild(Data.BoughtMasks, t ? t->SevenDayCelebrationWelfareReward() : nullptr,
                d.welfarerewardbuystate());
    }
    // While the event is closed the rest of the message is ignored, so the day and the counters
    // stay as they were.
    if (!Data.Open) return;
    if (d.has_curday()) Data.CurrentDay = d.curday();
    if (d.has_logindaycount()) {
        Data.loginDayCount = d.logindaycount();
        // The null check lets a model that belongs to no architecture take data without sending
        // events.
        if (auto* game = GetArchitecture()) game->SendEvent(RefreshNewDayDataEvent{});
    }
// Copies a counter only when the message carries it, so a partial update leaves the others alone
// instead of zeroing them.
#define ORU_COUNTER(field, member) \
    if (d.has_##field()) Data.member = d.field();
    ORU_COUNTER(passchapterid, passChapterid)
    ORU_COUNTER(drawequipcount, drawEquipCount)
    ORU_COUNTER(drawcheatscount, drawCheatsCount)
    ORU_COUNTER(drawpetcount, drawPetCount)
    ORU_COUNTER(watchadcount, watchADCount)
    ORU_COUNTER(equiphighlevel, equipHighLevel)
    ORU_COUNTER(herohighlevel, heroHighLevel)
    ORU_COUNTER(coststickcount, costStickCount)
    ORU_COUNTER(winghighid, WingHighId)
    ORU_COUNTER(battleandsweepcount, battleAndSweepCount)
    if (d.has_logintime()) LoginTime = LocalTime(d.logintime(), "login time");
    if (d.has_welfaredayreddotstate())
        Data.ViewedDayMask = static_cast<std::uint32_t>(d.welfaredayreddotstate());
    ORU_COUNTER(wearjewel, WearJewel)
    ORU_COUNTER(challengearena, ChallengeArena)
    ORU_COUNTER(equippromote, EquipPromote)
    ORU_COUNTER(challengegodwar, ChallengeGodWar)
    ORU_COUNTER(punchhole, PunchHole)
    ORU_COUNTER(artifactdungeonchallengecount, ArtifactDungeonChallengeCount)
#undef ORU_COUNTER
}

void SevenDayCelebrationModel::ReceiveSevenDayCelebrationTaskReward(
    const ::Server::ReceiveSevenDayCelebrationTaskRewardResponse& r) {
    SetDay(Data.ClaimedMasks, r.day(), r.state());
}

// The reply's state is the whole node mask and replaces the old one; it is not a single bit to
// add.
void SevenDayCelebrationModel::ReceiveSevenDayCelebrationNodeReward(std::int32_t state) {
    Data.NodeClaimedMask = static_cast<std::uint32_t>(state);
}

void SevenDayCelebrationModel::BuySevenDayCelebrationWelfareReward(
    const ::Server::BuySevenDayCelebrationWelfareRewardResponse& r) {
    SetDay(Data.BoughtMasks, r.day(), r.state());
}

// Returns the same 32 bits as a signed number, so a mask with bit 31 set comes out negative; test
// its bits rather than its sign.
std::int32_t SevenDayCelebrationModel::GetTaskDataRewardReceiveState(std::int32_t day) const {
    return static_cast<std::int32_t>(MaskOf(Data.ClaimedMasks, day));
}

std::int32_t SevenDayCelebrationModel::GetWelfareRewardBuyState(std::int32_t day) const {
    return static_cast<std::int32_t>(MaskOf(Data.BoughtMasks, day));
}

void SevenDayCelebrationModel::RecordSevenDayCelebrationWelfareDayRedDotState(std::int32_t day) {
    // A shift by a negative or too large count is undefined, and the mask has just 32 bits.
    if (day < 0 || day > 31) return;
    // Day 3 adds 8, so a mask of 2 becomes 10. Shifting a 64-bit one keeps day 31 positive.
    Data.ViewedDayMask = static_cast<std::uint32_t>(Data.ViewedDayMask | (std::int64_t{1} << day));
}

// A day shows its dot once it has been reached and until it is marked as viewed. With CurrentDay 3
// and a mask of 2, day 1 is already viewed, day 2 shows the dot and day 4 is still to come.
bool SevenDayCelebrationModel::GetSevenDayCelebrationWelfareDayIsRedDot(std::int32_t day) const {
    return Data.CurrentDay >= day && !cfg::Rules::MaskBit(Data.ViewedDayMask, day);
}

void SevenDayCelebrationModel::Reset() {
    // TaskCount is left alone, since it comes from the config tables and not from the account.
    Data = cfg::Rules::CelebrationData{};
    LoginTime = StartTime = EndTime = TimeUtil::ToLocalDateTime(0);
}

}  // namespace App::Runtime::Activities
