/*
 * Runs two per-player tracks on the server's local calendar: a row of login rewards claimed one a
 * day, and a celebration whose window begins on the day the player is first seen. A celebration
 * handler derives the window from the stored start and the task table, loads the counters brought
 * up to today, lets the shared rules judge a claim, then saves and replies. Claimed and bought
 * entries are bits in stored masks, and a claim's mark is saved before its goods are granted, so a
 * stop between the two cannot leave the reward payable twice. Login rewards need the new day
 * entered first, by a login or by the enter-new-day call. Route handlers and the purchase effects
 * work on one shared state object, while other handlers' deeds arrive through Observe.
 */
#include "tools/playserver/Services/ActivitiesSevenDay.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "App/Config/Rules/CelebrationRules.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Protobuf/SevenDayEndpoints.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Services {
namespace {

namespace R = cfg::Rules;

// The login's state as its login record; the celebration's counters, masks
// and last counted login as its data message (the event's times and day are
// worked out from the account's creation on each reply).
constexpr RecordOf<::App::SevenDayLoginDataInfo> kLogin{"sevenDayLogin"};
constexpr RecordOf<::Server::SevenDayCelebrationDataResponse> kCelebration{"sevenDayCelebration"};

// The nominal day length. Real local days may last 23 or 25 hours, so it only serves where
// rounding or a half-day margin absorbs the difference.
constexpr std::int64_t kDay = 86'400;

// The local midnight that starts the day of `at`.
std::int64_t LocalMidnight(std::int64_t at) {
    const time_t t = static_cast<time_t>(at);
    tm l{};
    localtime_r(&t, &l);
    l.tm_hour = l.tm_min = l.tm_sec = 0;
    // A negative flag makes mktime work out whether daylight saving applies at midnight itself.
    // The flag left from the input time could be wrong on a changeover day and shift the result by
    // an hour.
    l.tm_isdst = -1;
    return static_cast<std::int64_t>(mktime(&l));
}

// Whole local days from the day of `from` to the day of `to` (a day of 23 or 25 hours counts as one).
std::int64_t LocalDaysBetween(std::int64_t from, std::int64_t to) {
    // Rounding, not truncating, keeps changeover days right: a 23-hour day gives 82800 / 86400 =
    // 0.96 and a 25-hour day 1.04, and both become 1. The result is negative when `to` lies on an
    // earlier day than `from`.
    return static_cast<std::int64_t>(std::llround(
        static_cast<double>(LocalMidnight(to) - LocalMidnight(from)) / static_cast<double>(kDay)));
}

// An index outside 0 to 31 yields 0 instead of an undefined shift, so OR-ing it into a mask marks
// nothing and testing it finds nothing. Bit(3) is 8.
std::uint32_t Bit(std::int32_t index) {
    return index >= 0 && index < 32 ? (1u << index) : 0u;
}

}  // namespace

// Held by shared_ptr so that route lambdas and purchase effects can keep it alive. The store is
// only a reference and must outlive all of these holders.
struct ActivitiesSevenDay::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    // --- the login ---------------------------------------------------------

    const cfg::SevenDayLogin* LoginTable() const { return tables ? tables->SevenDayLogin() : nullptr; }

    // The stored state, turned to today's when the local calendar has moved
    // on since the last counted login: today's reward is open again while a
    // row is left.
    ::App::SevenDayLoginDataInfo LoginState(std::int64_t userId) const {
        ::App::SevenDayLoginDataInfo s = LoadIntact(store, userId, kLogin, "seven-day login");
        const std::int64_t now = clock();
        // The time is kept as a double in the login message, so it is turned back into whole
        // seconds before the calendar comparison.
        const auto last = static_cast<std::int64_t>(s.lastlogintime());
        if (!s.has_lastlogintime() || !SameLocalDay(last, now)) {
            const std::int32_t rows =
                LoginTable() ? static_cast<std::int32_t>(LoginTable()->DataList().size()) : 0;
            // Stamping the time closes the rollover: a second call on the same day skips this
            // block and keeps the received flag. The change lives only in the returned copy until
            // the caller saves it.
            s.set_lastlogintime(static_cast<double>(now));
            // The count of taken rewards doubles as the index of the next row, so it is held
            // within 0 to the number of rows. With 7 rows, a count of 3 reopens the claim for
            // rows[3], while a count of 7 marks the day as already received.
            s.set_currreceiveday(std::clamp(s.currreceiveday(), 0, rows));
            // Every row taken: nothing is left to claim on a later day.
            s.set_todayisreceived(s.currreceiveday() >= rows);
        }
        return s;
    }

    // Repeating this within one day is harmless, because LoginState then returns the stored values
    // unchanged. The save is what lets a later LoginReceive pass its same-day check.
    void LoginEnterNewDay(ServiceCall& c) {
        const ::App::SevenDayLoginDataInfo s = LoginState(c.userId);
        store.Save(c.userId, kLogin, s);
        *c.reply.mutable_sevendayloginenternewdayresponse()->mutable_sevendaylogindata() = s;
        Succeed(c.reply);
    }

    // Reads the stored record directly instead of through LoginState, which would roll the day
    // over silently and pay for a day the client has not been shown.
    void LoginReceive(ServiceCall& c) {
        const cfg::SevenDayLogin* table = LoginTable();
        if (!DesignDataReady(c, table != nullptr && !table->DataList().empty(), "seven-day login")) return;
        const auto stored = store.Find(c.userId, kLogin);
        // The day the client shows is the stored one: a day not yet entered is not today's.
        if (!stored || !stored->has_lastlogintime() ||
            !SameLocalDay(static_cast<std::int64_t>(stored->lastlogintime()), clock()))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the new day is not entered yet");
        ::App::SevenDayLoginDataInfo s = *stored;
        if (s.todayisreceived()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "今日已领取过奖励！");
        const auto rows = table->DataList();
        // Needed even though the received flag was checked: the stored count may no longer fit the
        // table, for example after rows were removed, and it is used as an index just below.
        if (s.currreceiveday() < 0 || static_cast<std::size_t>(s.currreceiveday()) >= rows.size())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "every login reward is taken");
        // The row is picked with the count before it is raised: a stored 2 pays rows[2], the third
        // reward, and 3 is then saved.
        const cfg::item::Simple& reward = rows[static_cast<std::size_t>(s.currreceiveday())]->Reward;
        Rewards got;
        Merge(got, reward.Id, reward.Num);
        s.set_currreceiveday(s.currreceiveday() + 1);
        s.set_todayisreceived(true);
        store.Save(c.userId, kLogin, s);
        if (!got.empty()) store.Grant(c.userId, got);
        auto* out = c.reply.mutable_receivesevendayloginrewardresponse();
        out->set_currreceiveday(s.currreceiveday());
        out->set_todayisreceived(true);
        ReportGranted(store, c.reply, c.userId, got, got);
        Succeed(c.reply);
    }

    // --- the celebration ---------------------------------------------------

    const cfg::SevenDayCelebrationTaskData* Tasks() const {
        return tables ? tables->SevenDayCelebrationTaskData() : nullptr;
    }

    // Worked out anew on each call and never stored as a whole. `start` and `end` are local
    // midnights, with `end` the midnight after the last day, and `day` is 0 whenever the window is
    // closed.
    struct Window {
        bool open = false;
        std::int64_t start = 0, end = 0;
        std::int32_t day = 0;  // 1-based while open
    };

    // The event of a player first seen at `firstSeen`: its days are the task table's rows.
    Window WindowOf(std::int64_t firstSeen) const {
        Window w;
        const std::int32_t days = Tasks() ? static_cast<std::int32_t>(Tasks()->DataList().size()) : 0;
        w.start = LocalMidnight(firstSeen);
        // Aims at noon of the day after the last one and then drops to its midnight. A daylight
        // saving shift moves noon by an hour yet stays on the same date, where adding whole days
        // to midnight could land at 23:00 of the day before. With no rows the end equals the
        // start.
        w.end = LocalMidnight(w.start + static_cast<std::int64_t>(days) * kDay + kDay / 2);
        const std::int64_t now = clock();
        const std::int64_t index = LocalDaysBetween(firstSeen, now);
        // Openness follows the count of local days, not `end`. With 7 rows and a first sight on
        // Monday afternoon, Wednesday has index 2 and is day 3, and the next Monday has index 7
        // and is closed. The test against the start covers a clock that was set back.
        w.open = days > 0 && now >= w.start && index < days;
        w.day = w.open ? static_cast<std::int32_t>(index + 1) : 0;
        return w;
    }

    // The event starts on the day the server first saw the player, on its own clock.
    std::int64_t FirstSeen(std::int64_t userId) const {
        // Until a start time has been saved this returns the current time, so a new player's
        // window begins today. Celebration then puts the window's start into the record, and the
        // caller's save fixes it for good.
        const auto s = LoadIntact(store, userId, kCelebration, "seven-day celebration");
        return s.has_starttime() ? s.starttime() : clock();
    }

    // The stored counters with a new login day counted while the event runs.
    ::Server::SevenDayCelebrationDataResponse Celebration(std::int64_t userId, const Window& w) const {
        ::Server::SevenDayCelebrationDataResponse s =
            LoadIntact(store, userId, kCelebration, "seven-day celebration");
        const std::int64_t now = clock();
        // Stores the local midnight, not the moment of first sight. Feeding it back through
        // WindowOf gives the same window, since the midnight of a midnight is itself.
        if (!s.has_starttime()) s.set_starttime(w.start);
        // A chapter passed before the event counted it, or by another road, counts too.
        s.set_passchapterid(
            std::max(s.passchapterid(), store.Load(userId, Records::kChapters).passhighestchapter()));
        // Adds at most one per local day, however many handlers run, and days without a call are
        // not made up: activity on days 1 and 3 gives a count of 2. Nothing is counted once the
        // window is closed.
        if (w.open && (!s.has_logintime() || !SameLocalDay(s.logintime(), now))) {
            s.set_logindaycount(s.logindaycount() + 1);
            s.set_logintime(now);
        }
        // This is a changed copy. A caller that does not save it loses the new login day, which
        // the next call then counts again from the stored record.
        return s;
    }

    // What the shared rules read of a stored state.
    static R::CelebrationData Rules(const ::Server::SevenDayCelebrationDataResponse& s, const Window& w) {
        // Gathers the window, the counters and the masks in one value, so the rules need neither
        // the store nor the clock. The masks are signed in the messages and are cast to unsigned
        // here, because bit 31 would otherwise be the sign.
        R::CelebrationData d;
        d.Open = w.open;
        d.CurrentDay = w.day;
        d.loginDayCount = s.logindaycount();
        d.passChapterid = s.passchapterid();
        d.battleAndSweepCount = s.battleandsweepcount();
        d.ChallengeArena = s.challengearena();
        d.ChallengeGodWar = s.challengegodwar();
        d.ArtifactDungeonChallengeCount = s.artifactdungeonchallengecount();
        d.costStickCount = s.coststickcount();
        d.NodeClaimedMask = static_cast<std::uint32_t>(s.noderewardreceivestate());
        d.ViewedDayMask = static_cast<std::uint32_t>(s.welfaredayreddotstate());
        for (const auto& e : s.taskdatarewardreceivestate())
            d.ClaimedMasks.emplace(e.day(), static_cast<std::uint32_t>(e.state()));
        for (const auto& e : s.welfarerewardbuystate())
            d.BoughtMasks.emplace(e.day(), static_cast<std::uint32_t>(e.state()));
        return d;
    }

    // A day without an entry reads as 0, meaning nothing is claimed or bought on it yet, so
    // entries need not be created in advance.
    static std::int32_t MaskOf(
        const google::protobuf::RepeatedPtrField<::App::SevenDayCelebrationRewardState>& l,
        std::int32_t day) {
        for (const auto& e : l)
            if (e.day() == day) return e.state();
        return 0;
    }
    // Replaces the day's whole mask instead of adding to it, so the caller must pass the old bits
    // combined with the new one. Updating an existing entry in place keeps a day from gaining a
    // second one, which MaskOf would never reach.
    static void SetMask(google::protobuf::RepeatedPtrField<::App::SevenDayCelebrationRewardState>& l,
                        std::int32_t day, std::int32_t state) {
        for (auto& e : l)
            if (e.day() == day) return e.set_state(state);
        auto* e = l.Add();
        e->set_day(day);
        e->set_state(state);
    }

    // The full state the client applies: the event's window with the stored counters.
    static void Describe(::Server::SevenDayCelebrationDataResponse& out,
                         const ::Server::SevenDayCelebrationDataResponse& s, const Window& w) {
        // The copy has to come first, since it overwrites the whole message, and the window fields
        // are laid over it afterwards.
        out = s;
        out.set_isopen(w.open);
        out.set_starttime(w.start);
        out.set_endtime(w.end);
        out.set_curday(w.day);
        // A player whose login was never counted, as when the window was closed throughout, still
        // gets the field, explicitly set to 0.
        if (!out.has_logintime()) out.set_logintime(0);
    }

    // Only attaches the state and does not mark the call as succeeded, so Observe can use it on a
    // reply that another handler has already settled.
    void Reply(ServiceCall& c, const ::Server::SevenDayCelebrationDataResponse& s, const Window& w) const {
        Describe(*c.reply.mutable_sevendaycelebrationdataresponse(), s, w);
    }

    // Does not require the task table: without it the window has zero days, and the reply then
    // describes a closed event instead of being a refusal.
    void RefreshNewDay(ServiceCall& c) {
        const Window w = WindowOf(FirstSeen(c.userId));
        const auto s = Celebration(c.userId, w);
        store.Save(c.userId, kCelebration, s);
        Reply(c, s, w);
        Succeed(c.reply);
    }

    // The task at (day, index), refused unless its day is unlocked and the task exists.
    const cfg::Task::ConditionAndRewardByDesc* TaskAt(ServiceCall& c, const Window& w, std::int32_t day,
                                                      std::int32_t index) {
        // Refuse returns nothing, so the comma supplies the null pointer that tells the caller a
        // refusal is already in the reply.
        if (!w.open) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the celebration is closed"), nullptr;
        // Earlier days stay claimable while the event runs: on day 3 the tasks of days 1 to 3 are
        // accepted and those of day 4 are refused.
        if (day < 1 || day > w.day)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "day " + std::to_string(day) + " is not unlocked"),
                   nullptr;
        // Tasks() needs no null check here, because an open window has at least one day and the
        // number of days comes from that table.
        const auto* row = Tasks()->GetOrDefault(day);
        if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= row->ConditionAndReward.size())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such task"), nullptr;
        return &row->ConditionAndReward[static_cast<std::size_t>(index)];
    }

    void ReceiveTask(ServiceCall& c) {
        if (!DesignDataReady(c, Tasks() != nullptr, "seven-day celebration")) return;
        const auto& req = c.request.receivesevendaycelebrationtaskrewardrequest();
        const Window w = WindowOf(FirstSeen(c.userId));
        const auto* task = TaskAt(c, w, req.day(), req.index());
        if (task == nullptr) return;
        // Loading through Celebration counts today's login and takes in the highest passed chapter
        // before the rules judge the task, so the claim does not depend on an earlier refresh.
        auto s = Celebration(c.userId, w);
        const std::int32_t state = R::CelebrationTaskState(Rules(s, w), req.day(), req.index(), *task);
        if (state == R::kCelebrationClaimed) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "already claimed");
        if (state != R::kCelebrationClaimable)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "not yet reached");
        // Adds the task's bit to those already claimed that day: a mask of 5 (tasks 0 and 2) with
        // index 1 becomes 7. The reply carries this whole mask, not just the new bit.
        const std::int32_t mask = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(MaskOf(s.taskdatarewardreceivestate(), req.day())) | Bit(req.index()));
        SetMask(*s.mutable_taskdatarewardreceivestate(), req.day(), mask);
        store.Save(c.userId, kCelebration, s);
        Rewards got;
        Merge(got, task->Reward.Id, task->Reward.Num);
        if (!got.empty()) store.Grant(c.userId, got);
        auto* out = c.reply.mutable_receivesevendaycelebrationtaskrewardresponse();
        out->set_day(req.day());
        out->set_state(mask);
        ReportGranted(store, c.reply, c.userId, got, got);
        Succeed(c.reply);
    }

    void ReceiveNode(ServiceCall& c) {
        const auto* nodes = tables ? tables->SevenDayCelebrationNodeReward() : nullptr;
        if (!DesignDataReady(c, Tasks() != nullptr && nodes != nullptr, "seven-day celebration")) return;
        const std::int32_t id = c.request.receivesevendaycelebrationnoderewardrequest().nodeid();
        const auto list = nodes->DataList();
        // The claimed bit is the node's position in the table, not its ID: the node in third place
        // uses bit 2 whatever its ID. Inserting or reordering rows would therefore change what the
        // saved masks mean.
        std::size_t position = 0;
        while (position < list.size() && list[position]->ID != id) ++position;
        // A position past 31 has no bit in the mask, so a claim there could not be recorded and is
        // refused like an unknown node.
        if (position >= list.size() || position > 31)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no node " + std::to_string(id));
        const Window w = WindowOf(FirstSeen(c.userId));
        if (!w.open) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the celebration is closed");
        auto s = Celebration(c.userId, w);
        const R::CelebrationData d = Rules(s, w);
        // Completion is worked out from the task table and the current counters on each claim. No
        // stored total has to be kept in step with them.
        const std::int32_t state =
            R::CelebrationNodeState(*nodes, position, R::CelebrationCompleted(*Tasks(), d), d);
        if (state == R::kCelebrationClaimed) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "already claimed");
        if (state != R::kCelebrationClaimable)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "not yet reached");
        const auto mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.noderewardreceivestate()) |
                                                    Bit(static_cast<std::int32_t>(position)));
        s.set_noderewardreceivestate(mask);
        store.Save(c.userId, kCelebration, s);
        Rewards got;
        Merge(got, list[position]->Reward.Id, list[position]->Reward.Num);
        if (!got.empty()) store.Grant(c.userId, got);
        c.reply.mutable_receivesevendaycelebrationnoderewardresponse()->set_state(mask);
        ReportGranted(store, c.reply, c.userId, got, got);
        Succeed(c.reply);
    }

    // Returns null alike for a missing table, a day without a row and an index out of range, so
    // the caller has one case to refuse. The pointer leads into the design tables, which this
    // object keeps alive.
    const cfg::SevenDayCelebrationWelfareRewardType* PackAt(std::int32_t day, std::int32_t index) const {
        const auto* welfare = tables ? tables->SevenDayCelebrationWelfareReward() : nullptr;
        const auto* row = welfare ? welfare->GetOrDefault(day) : nullptr;
        if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= row->Welfare.size())
            return nullptr;
        return &row->Welfare[static_cast<std::size_t>(index)];
    }

    // Handles the packs bought with in-game currency. The refusals all come before Pay, so a
    // refused purchase costs nothing and changes no record.
    void BuyWelfare(ServiceCall& c) {
        const auto* sticks = tables ? tables->SevenDayCelebrationStickPackage() : nullptr;
        if (!DesignDataReady(c, Tasks() != nullptr && sticks != nullptr, "seven-day celebration")) return;
        const auto& req = c.request.buysevendaycelebrationwelfarerewardrequest();
        const Window w = WindowOf(FirstSeen(c.userId));
        if (!w.open) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the celebration is closed");
        if (req.day() < 1 || req.day() > w.day)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "day " + std::to_string(req.day()) + " is not unlocked");
        const auto* pack = PackAt(req.day(), req.index());
        // The mask has 32 bits per day, so a pack past index 31 could not be marked as bought and
        // is treated as absent.
        if (pack == nullptr || req.index() > 31)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such pack");
        if (pack->IsCharge)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "a paid pack is bought through payment");
        const auto* stick = sticks->GetOrDefault(pack->Id);
        if (stick == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no stick package " + std::to_string(pack->Id));
        auto s = Celebration(c.userId, w);
        const auto bought = static_cast<std::uint32_t>(MaskOf(s.welfarerewardbuystate(), req.day()));
        if (bought & Bit(req.index())) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "already bought");
        Rewards cost;
        const std::int32_t stickItem = StickItem();
        // A pack with no cost skips this block entirely, so it can be taken even when the item
        // table has no Stick item.
        if (stick->CostStick > 0) {
            if (stickItem == 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no Stick item");
            Merge(cost, stickItem, stick->CostStick);
            if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "货币不足！");
            Pay(store, c.userId, cost);
            // Sticks spent here also feed the counter that the rules read as costStickCount, so a
            // purchase can advance tasks that depend on it. It is stored together with the bought
            // bit by the save below.
            s.set_coststickcount(s.coststickcount() + stick->CostStick);
        }
        const auto mask = static_cast<std::int32_t>(bought | Bit(req.index()));
        SetMask(*s.mutable_welfarerewardbuystate(), req.day(), mask);
        store.Save(c.userId, kCelebration, s);
        Rewards got;
        for (const cfg::item::Simple& r : stick->GiftContent) Merge(got, r.Id, r.Num);
        if (!got.empty()) store.Grant(c.userId, got);
        auto* out = c.reply.mutable_buysevendaycelebrationwelfarerewardresponse();
        out->set_day(req.day());
        out->set_state(mask);
        // The first list also names the item that was paid with, while the second holds only the
        // pack's contents, so the cost is not reported as something gained.
        Rewards changed = got;
        for (const auto& [id, n] : cost) Merge(changed, id, n);
        ReportGranted(store, c.reply, c.userId, changed, got);
        Succeed(c.reply);
    }

    void WelfareSeen(ServiceCall& c) {
        const auto* welfare = tables ? tables->SevenDayCelebrationWelfareReward() : nullptr;
        if (!DesignDataReady(c, Tasks() != nullptr && welfare != nullptr, "seven-day celebration")) return;
        const std::int32_t day = c.request.sevendaycelebrationwelfaredayreddotstaterequest().day();
        // A locked day's page may be looked at too; a day without a row or past the mask's bits may not.
        if (day < 1 || day > 31 || welfare->GetOrDefault(day) == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no welfare page of day " + std::to_string(day));
        const Window w = WindowOf(FirstSeen(c.userId));
        if (!w.open) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the celebration is closed");
        auto s = Celebration(c.userId, w);
        // The day number itself is the bit here, unlike the zero-based task, node and pack masks:
        // day 1 sets bit 1, day 3 adds 8, and bit 0 stays unused. That is why day 31 is the last
        // one accepted.
        s.set_welfaredayreddotstate(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(s.welfaredayreddotstate()) | Bit(day)));
        store.Save(c.userId, kCelebration, s);
        Succeed(c.reply);
    }

    // Finds the currency by its flag, so its ID is not fixed in the code. The first match wins,
    // and 0 means there is none, which BuyWelfare refuses for a pack with a cost.
    std::int32_t StickItem() const {
        if (!tables || !tables->Item()) return 0;
        for (const cfg::Items::ItemCfg* item : tables->Item()->DataList())
            if (std::string_view(item->Flag) == "Stick") return item->ID;
        return 0;
    }

    // Runs on calls that other handlers answered, so it returns quietly when the table is missing
    // or the event is closed, and never refuses or succeeds the call.
    void Observe(ServiceCall& c) {
        if (Tasks() == nullptr) return;
        const Window w = WindowOf(FirstSeen(c.userId));
        if (!w.open) return;
        auto s = Celebration(c.userId, w);
        bool moved = false;
        // Sums in 64 bits and clamps to the int32 range, so a counter at its maximum stays there
        // instead of wrapping negative. Calling it also marks the state as changed, which decides
        // whether anything is saved.
        const auto add = [&moved](std::int32_t value, std::int64_t by) {
            moved = true;
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(std::int64_t{value} + by, 0, INT32_MAX));
        };
        // The counting cases add one per event whatever its value, and challenges and sweeps of
        // chapters share one counter.
        for (const Event& e : c.events) switch (e.deed) {
                case Deed::ChapterChallenged:
                case Deed::ChapterSwept:
                    s.set_battleandsweepcount(add(s.battleandsweepcount(), 1));
                    break;
                case Deed::ChapterPassed:
                    // Keeps the highest chapter: passing 12 after 15 changes nothing. Adding to 0
                    // reuses the helper to clamp the value and mark the change.
                    if (e.value > s.passchapterid()) s.set_passchapterid(add(0, e.value));
                    break;
                case Deed::ArenaChallenged:
                    s.set_challengearena(add(s.challengearena(), 1));
                    break;
                case Deed::GodWarChallenged:
                    s.set_challengegodwar(add(s.challengegodwar(), 1));
                    break;
                case Deed::ArtifactDungeonChallenged:
                    s.set_artifactdungeonchallengecount(add(s.artifactdungeonchallengecount(), 1));
                    break;
                default:
                    break;
            }
        // Without a counted deed the record is not written and the reply gets no celebration data,
        // so unrelated calls stay as they were.
        if (!moved) return;
        store.Save(c.userId, kCelebration, s);
        Reply(c, s, w);
    }

    // The (day, index) of the paid pack a mall package sells; none for another package.
    std::optional<std::pair<std::int32_t, std::int32_t>> PaidPack(const cfg::MallItemCfg& package) const {
        // Links a mall package to the event in two steps: a paid pack's Id finds its money
        // package, whose PackageId must match the mall's. A result of {3, 1} is the second pack of
        // day 3. Positions past 31 are not searched, so the index returned always has a bit in the
        // mask.
        const auto* welfare = tables ? tables->SevenDayCelebrationWelfareReward() : nullptr;
        const auto* money = tables ? tables->SevenDayCelebrationMoneyPackage() : nullptr;
        if (welfare == nullptr || money == nullptr) return std::nullopt;
        for (const auto* row : welfare->DataList())
            for (std::size_t i = 0; i < row->Welfare.size() && i < 32; ++i) {
                const auto& pack = row->Welfare[i];
                if (!pack.IsCharge) continue;
                const auto* m = money->GetById(pack.Id);
                if (m && std::string_view(m->PackageId) == std::string_view(package.PackageId))
                    return std::pair<std::int32_t, std::int32_t>{row->Day, static_cast<std::int32_t>(i)};
            }
        return std::nullopt;
    }
};

namespace {

// A paid pack is sold once, while its day is unlocked.
class CelebrationPurchases final : public PurchaseEffects {
public:
    explicit CelebrationPurchases(std::shared_ptr<ActivitiesSevenDay::Impl> impl) : impl_(std::move(impl)) {}
    // An empty string means no objection, including for packages that do not belong to the
    // celebration. The window and the day are checked before the bought mark, so a closed event is
    // the reason given even for a pack already owned.
    std::string Refusal(std::int64_t userId, const cfg::MallItemCfg& package) override {
        const auto pack = impl_->PaidPack(package);
        if (!pack) return {};
        const auto w = impl_->WindowOf(impl_->FirstSeen(userId));
        if (!w.open) return "the celebration is closed";
        if (pack->first > w.day) return "day " + std::to_string(pack->first) + " is not unlocked";
        return CountReached(userId, package).value_or(std::string());
    }
    // Gives three answers: no value for a package that is not a celebration pack, an empty string
    // for one still unsold, and a text once it is bought. It ignores the window, which Refusal
    // checks.
    std::optional<std::string> CountReached(std::int64_t userId, const cfg::MallItemCfg& package) override {
        const auto pack = impl_->PaidPack(package);
        if (!pack) return std::nullopt;
        const auto s = LoadIntact(impl_->store, userId, kCelebration, "seven-day celebration");
        if (static_cast<std::uint32_t>(
                ActivitiesSevenDay::Impl::MaskOf(s.welfarerewardbuystate(), pack->first)) &
            Bit(pack->second))
            return "already bought";
        return std::string();
    }
    // Records the sale by setting the pack's bit and hands out no items itself. It does not ask
    // whether the window is open, so a payment that completes after the event closed is still
    // marked, and a repeated call leaves the mask the same.
    void Grant(std::int64_t userId, const cfg::MallItemCfg& package) override {
        const auto pack = impl_->PaidPack(package);
        if (!pack) return;
        const auto w = impl_->WindowOf(impl_->FirstSeen(userId));
        auto s = impl_->Celebration(userId, w);
        const auto mask = static_cast<std::uint32_t>(
                              ActivitiesSevenDay::Impl::MaskOf(s.welfarerewardbuystate(), pack->first)) |
                          Bit(pack->second);
        ActivitiesSevenDay::Impl::SetMask(*s.mutable_welfarerewardbuystate(), pack->first,
                                          static_cast<std::int32_t>(mask));
        impl_->store.Save(userId, kCelebration, s);
    }
    // Reads the mask back from the store, so it has to run after Grant for the new purchase to
    // show. It fills the same response that BuyWelfare uses, with the day's full mask.
    void AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                    const cfg::MallItemCfg& package) override {
        const auto pack = impl_->PaidPack(package);
        if (!pack) return;
        const auto s = LoadIntact(impl_->store, userId, kCelebration, "seven-day celebration");
        auto* out = reply.mutable_buysevendaycelebrationwelfarerewardresponse();
        out->set_day(pack->first);
        out->set_state(ActivitiesSevenDay::Impl::MaskOf(s.welfarerewardbuystate(), pack->first));
    }

private:
    std::shared_ptr<ActivitiesSevenDay::Impl> impl_;
};

}  // namespace

ActivitiesSevenDay::ActivitiesSevenDay(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                       std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

ActivitiesSevenDay::~ActivitiesSevenDay() = default;

// Each call makes a new object over the same state, so purchases and route handlers see one set of
// records.
std::shared_ptr<PurchaseEffects> ActivitiesSevenDay::Purchases() const {
    return std::make_shared<CelebrationPurchases>(impl_);
}

std::vector<Route> ActivitiesSevenDay::Routes() {
    namespace E = Oru::Endpoints;
    // The lambdas copy this pointer instead of capturing the service, so the routes stay valid
    // even if the service object is destroyed first.
    const std::shared_ptr<Impl> i = impl_;
    return {
        {E::kSevenDayLoginReceiveReward, [i](ServiceCall& c) { i->LoginReceive(c); }},
        {E::kSevenDayLoginEnterNewDay, [i](ServiceCall& c) { i->LoginEnterNewDay(c); }},
        {E::kReceiveSevenDayCelebrationTaskReward, [i](ServiceCall& c) { i->ReceiveTask(c); }},
        {E::kReceiveSevenDayCelebrationNodeReward, [i](ServiceCall& c) { i->ReceiveNode(c); }},
        {E::kBuySevenDayCelebrationWelfareReward, [i](ServiceCall& c) { i->BuyWelfare(c); }},
        {E::kSevenDayCelebrationRefreshNewDayData, [i](ServiceCall& c) { i->RefreshNewDay(c); }},
        {E::kSevenDayCelebrationWelfareDayRedDotState, [i](ServiceCall& c) { i->WelfareSeen(c); }},
    };
}

// Logging in enters the new day on both tracks and saves it, so a login reward can be claimed
// right after without a separate enter-new-day call.
void ActivitiesSevenDay::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    const ::App::SevenDayLoginDataInfo login = impl_->LoginState(player.userId);
    impl_->store.Save(player.userId, kLogin, login);
    *reply.mutable_getsevendaylogindataresponse()->mutable_sevendaylogindata() = login;
    // The login track does not depend on the task table, so its data is already in the reply here.
    // Without the table the celebration is left out and no start time is saved.
    if (impl_->Tasks() == nullptr) return;
    const auto w = impl_->WindowOf(impl_->FirstSeen(player.userId));
    const auto s = impl_->Celebration(player.userId, w);
    impl_->store.Save(player.userId, kCelebration, s);
    Impl::Describe(*reply.mutable_sevendaycelebrationdataresponse(), s, w);
}

void ActivitiesSevenDay::Observe(ServiceCall& call) {
    impl_->Observe(call);
}

}  // namespace PlayServer::Services
