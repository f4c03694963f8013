/*
 * Serves the operation activities: wish-box and lucky draws, timed vitality, recharge tiers,
 * curiosa, day tasks and welfare packs. A reward handler asks Running for the open activity of its
 * kind, which WindowOf works out from the design row, the account's creation time and the chapter
 * passed. It then takes the player's one progress message from Progress, which moves it to the
 * current day in memory, and checks and changes that copy. Settle keeps cost, goods, progress and
 * draw count as one unit, so a refusal before it just drops the copy. Observe and RechargePayments
 * feed the same progress from play and payments.
 */
#include "tools/playserver/Services/ActivitiesOperation.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Config/Rules/ShopRules.h"
#include "App/Protobuf/OperationActivityEndpoints.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/Services/Draws.h"

namespace PlayServer::Services {
namespace {

using Kind = cfg::OperationActivityType;

// The player's progress in every operation activity, with the day it belongs to.
constexpr RecordOf<::App::OperationActivityBaseData> kProgress{"operationActivity"};
// How many of the player's activity draws were taken.
constexpr RecordOf<std::string> kDrawsTaken{"operationActivityDraws"};
// When the player last paid, Unix seconds: a payment on another local day counts one more paid day.
constexpr RecordOf<std::string> kLastPaidAt{"rechargeDayLastPaid"};

// The item types InWishPool accepts, compared with the Type column of the item table.
constexpr std::int32_t kCheatsItemType = 1;
constexpr std::int32_t kPetItemType = 7;
constexpr std::int64_t kDaySeconds = 86'400;
// A draw of the wish box gives the chosen wish once in this many.
constexpr std::uint64_t kWishOdds = 10;

// Local midnight of a Unix time's day.
std::int64_t LocalMidnight(std::int64_t t) {
    const time_t tt = static_cast<time_t>(t);
    tm l{};
    localtime_r(&tt, &l);
    l.tm_hour = l.tm_min = l.tm_sec = 0;
    // Lets mktime work out whether daylight time holds at midnight. The flag localtime_r filled in
    // belongs to t, and on the day the clocks change it can differ from midnight's.
    l.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&l));
}

// tm counts years from 1900 and months from 0, so 5 March 2024 goes in as 124, 2, 5. The parts are
// read as local time, the same calendar SameLocalDay and LocalMidnight work by.
std::int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    tm l{};
    l.tm_year = year - 1900;
    l.tm_mon = month - 1;
    l.tm_mday = day;
    l.tm_hour = hour;
    l.tm_min = minute;
    l.tm_sec = second;
    l.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&l));
}

// A point in time by an open kind; none for the kind without one.
std::optional<std::int64_t> PointOf(const cfg::OperationActivityOpenType* kind, std::int64_t createdAt) {
    if (kind == nullptr) return std::nullopt;
    switch (kind->GetTypeId()) {
        // Counts from the local midnight of the day the account was made, that day being day 1. An
        // account made at 15:00 with Day 3 and Hour 10 gives midnight + 2 * 86,400 + 36,000, which
        // is 10:00 two days later. A Day below 1 is taken as 1.
        case cfg::ActivityOpenType::StartDay::kTypeId: {
            const auto* s = static_cast<const cfg::ActivityOpenType::StartDay*>(kind);
            return LocalMidnight(createdAt) + (std::max(s->Day, 1) - 1) * kDaySeconds + s->Hour * 3600LL +
                   s->Minute * 60LL + s->Second;
        }
        // A fixed calendar moment, the same for every player; the creation time plays no part.
        case cfg::ActivityOpenType::WorldDay::kTypeId: {
            const auto* w = static_cast<const cfg::ActivityOpenType::WorldDay*>(kind);
            return LocalTime(w->Year, w->Month, w->Day, w->Hour, w->Minute, w->Second);
        }
        // Kinds without a moment end here, Forever among them; WindowOf handles Forever before it
        // asks for a start.
        default:
            return std::nullopt;
    }
}

Rewards Of(const cfg::List<cfg::item::Simple>& list) {
    Rewards out;
    for (const cfg::item::Simple& s : list) Merge(out, s.Id, s.Num);
    return out;
}

Rewards Of(const cfg::item::Simple& s) {
    Rewards out;
    Merge(out, s.Id, s.Num);
    return out;
}

// Joins what was paid and what was gained into one list, so that Settle can report each item whose
// balance moved.
Rewards Both(const Rewards& a, const Rewards& b) {
    Rewards out = a;
    for (const auto& [id, n] : b) Merge(out, id, n);
    return out;
}

}  // namespace

// Keeps no player state between calls: each handler reads the store, works on a local copy and
// writes it back. store is a reference, so the PlayerStore must outlive Impl and the routes and
// payment effects that share it.
struct ActivitiesOperation::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    const cfg::OperationActivity* Activities() const {
        return tables ? tables->OperationActivity() : nullptr;
    }

    // --- the schedule ------------------------------------------------------

    struct Window {
        // start and end stay 0 for an activity that is open forever and for a row without a usable
        // start, so open is the field to test, not the times.
        std::int64_t start = 0, end = 0;
        bool open = false;
    };

    // Reads the player and the chapter record from the store on each call and keeps no result. The
    // times are filled in even when the window is closed, so StateOf can tell the client about an
    // activity that has yet to begin.
    Window WindowOf(const cfg::OperationActivityCfg& row, std::int64_t userId) const {
        const std::optional<Player> p = store.FindById(userId);
        const std::int64_t now = clock();
        // Accounts are stamped by the wall clock; a first day after the server's own clock counts as today.
        const std::int64_t created = p ? std::min(p->createAt, now) : now;
        Window w;
        const cfg::OperationActivityOpenType* kind = row.StartTime.get();
        if (kind == nullptr) return w;
        // The chapter condition applies to all kinds, Forever included: an activity inside its
        // dates stays closed until the player has passed chapter OpenCondition.
        const bool chapter = store.Load(userId, Records::kChapters).passhighestchapter() >= row.OpenCondition;
        if (kind->GetTypeId() == cfg::ActivityOpenType::Forever::kTypeId) {
            w.open = chapter;
            return w;
        }
        const std::optional<std::int64_t> start = PointOf(kind, created);
        if (!start) return w;
        w.start = *start;
        // An explicit end wins over Duration. Without one, Duration 7 ends the window 604,800
        // seconds after its start, and a zero or negative Duration makes start and end equal, so
        // the window never opens.
        if (const std::optional<std::int64_t> over = PointOf(row.OverTime.get(), created))
            w.end = *over;
        else
            w.end = w.start + std::max(row.Duration, 0) * kDaySeconds;
        // The start second is inside the window and the end second outside, so two windows that
        // meet at one moment are never open together.
        w.open = chapter && w.start <= now && now < w.end;
        return w;
    }

    ::App::OperationActivityInfoData StateOf(const cfg::OperationActivityCfg& row,
                                             std::int64_t userId) const {
        const Window w = WindowOf(row, userId);
        ::App::OperationActivityInfoData s;
        s.set_id(row.ID);
        s.set_isopen(w.open);
        s.set_starttime(w.start);
        s.set_endtime(w.end);
        return s;
    }

    // The first open activity of a kind, as the client binds it.
    const cfg::OperationActivityCfg* OpenOf(Kind kind, std::int64_t userId) const {
        // Table order decides when several activities of a kind are open at once. The kind is
        // compared first because WindowOf goes to the store for each row it is asked about.
        if (!Activities()) return nullptr;
        for (const cfg::OperationActivityCfg* row : Activities()->DataList())
            if (row->ActivityType == kind && WindowOf(*row, userId).open) return row;
        return nullptr;
    }

    // --- the player's progress ---------------------------------------------

    const cfg::WishBoxCfg* Box(std::int64_t userId) const {
        // Null has two causes: no wish box is open, or the open one has no row of the same id in
        // the wish-box table. Handlers call Running first, so for them null means the missing row.
        const cfg::OperationActivityCfg* open = OpenOf(Kind::WishBox, userId);
        return open && tables->WishBox() ? tables->WishBox()->GetById(open->ID) : nullptr;
    }

    // The stored progress, moved to today when the local calendar moved on.
    ::App::OperationActivityBaseData Progress(std::int64_t userId) const {
        ::App::OperationActivityBaseData p = LoadIntact(store, userId, kProgress, "operation activities");
        // On the same day the stored record is returned untouched. On a new day the reset is made
        // in the returned copy alone, so a caller that wants it to last must Keep or Settle it;
        // until then the next call simply makes the same reset again.
        const std::int64_t now = clock();
        if (p.has_recordtime() && SameLocalDay(p.recordtime(), now)) return p;
        p.set_recordtime(now);
        // The day's free single draws and cheaper tens come from the box open at the moment of the
        // move; with none open, both are 0.
        const cfg::WishBoxCfg* box = Box(userId);
        p.set_freesinglelotterynum(box ? box->EveryDayFreeLotteryNum : 0);
        p.set_usesticktenlotterynum(box ? box->EveryDayStickTenLotteryNum : 0);
        // Fields set under a has_ test are lasting ones that get a first value once and are then
        // carried from day to day: the chosen wish, the curiosa stage and count, the recharge
        // total. Those set without it belong to the day and start over.
        if (!p.has_currselectitem()) p.set_currselectitem(0);
        p.set_isreceivechargevitality(0);
        p.set_isreceivecuriosareward(false);
        if (!p.has_curiosastage()) p.set_curiosastage(1);
        if (!p.has_curiosareceivecount()) p.set_curiosareceivecount(0);
        if (!p.has_rechargenum()) p.set_rechargenum(0);
        // These entries hold how often each pack was bought today, so clearing them gives the
        // day's purchase limit back.
        p.clear_daywelfareinfodatas();
        // Each day's tasks start over; a login counts at once.
        p.clear_luckydrawtaskinfodatas();
        // Must follow the clear above, or the login would be wiped with yesterday's tasks. Once
        // the record is kept with today's time, this part is not reached again that day, so a
        // login counts once a day.
        CountTask(p, cfg::Task::Login::kTypeId, 1);
        return p;
    }
    // Replaces the whole stored message, so p should come from Progress in the same request; an
    // older copy would undo whatever was saved since.
    void Keep(std::int64_t userId, const ::App::OperationActivityBaseData& p) {
        store.Save(userId, kProgress, p);
    }

    // Adds to the day's tasks of the open task activity whose condition is of `kind`.
    void CountTask(::App::OperationActivityBaseData& p, std::int32_t kind, std::int32_t by) const {
        // Rows are matched by the kind of their condition alone, whichever activity they belong
        // to; ReceiveTaskReward is where the row's activity is compared with the open one.
        if (!tables || !tables->ActivityTask()) return;
        for (const cfg::SignLucky::ActivityTaskCfg* row : tables->ActivityTask()->DataList()) {
            const auto* condition = row->ConditionAndReward.Condition.get();
            if (condition == nullptr || condition->GetTypeId() != kind) continue;
            ::App::LuckyDrawTaskInfoData* task = nullptr;
            for (auto& t : *p.mutable_luckydrawtaskinfodatas())
                if (t.taskid() == row->ID) task = &t;
            // The entry is created even when by is 0, so the client can be told of a task that has
            // not moved yet.
            if (task == nullptr) {
                task = p.add_luckydrawtaskinfodatas();
                task->set_taskid(row->ID);
                task->set_process(0);
                task->set_isreward(false);
            }
            const std::int32_t target = cfg::Rules::SignLuckyTaskTarget(condition);
            // Progress stops at the target but never falls. Target 3, progress 2 and by 5 give
            // min(7, 3) = 3. Progress 4 against a target of 3 stays at min(4 + by, 4) = 4. A
            // target of 0 leaves a new task at 0.
            task->set_process(std::min(task->process() + by, std::max(target, task->process())));
        }
    }

    // --- the draws -----------------------------------------------------------

    Draws DrawsOf(std::int64_t userId) const {
        // The stream is set up from the player's seed, a name of its own and the number of draws
        // already taken, so drawing goes on where the last kept count left off. Whoever draws must
        // save Taken() with the payout, as Settle does, or the next request would start from the
        // same place and repeat the results.
        std::uint64_t taken = 0;
        // An absent record means no draws yet and is not logged. stoull throws for text that is
        // not a number or is too large, and both exceptions derive from std::exception.
        if (auto text = store.Find(userId, kDrawsTaken)) try {
                taken = std::stoull(*text);
            } catch (const std::exception&) {
                Log("activity draws of player " + std::to_string(userId) + " unreadable, counted from 0");
            }
        return Draws(store.Seed(userId), "operationActivity", taken);
    }

    // --- handlers ------------------------------------------------------------

    // The activity of a kind, open now; refused otherwise.
    const cfg::OperationActivityCfg* Running(ServiceCall& c, Kind kind) const {
        // On null the handlers return at once and add nothing to the reply. A row that is not null
        // also shows that tables is set, as the row came from it; that is why handlers use tables
        // without testing it again, though each single table may still be absent.
        if (!DesignDataReady(c, Activities() != nullptr, "operation activity")) return nullptr;
        const cfg::OperationActivityCfg* open = OpenOf(kind, c.userId);
        if (open == nullptr) Refuse(c.reply, ::Oru::ErrorCode_Fail, "活动未开启");
        return open;
    }

    // Answers for a closed activity too, with isopen false; just an id not in the table is
    // refused. Keep makes the move to a new day last, even though the client only asked for a
    // state.
    void Result(ServiceCall& c) {
        if (!DesignDataReady(c, Activities() != nullptr, "operation activity")) return;
        const auto* row =
            Activities()->GetOrDefault(c.request.operationactivityresultrequest().operationactivityid());
        if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such activity");
        const ::App::OperationActivityBaseData p = Progress(c.userId);
        Keep(c.userId, p);
        auto* out = c.reply.mutable_operationactivityresultresponse();
        *out->mutable_operationactivitydata() = StateOf(*row, c.userId);
        *out->mutable_operationactivitybasedata() = p;
        Succeed(c.reply);
    }

    // The move itself happens in Progress. Calling this again on the same day stores the same
    // record and changes nothing.
    void NewDay(ServiceCall& c) {
        const ::App::OperationActivityBaseData p = Progress(c.userId);
        Keep(c.userId, p);
        *c.reply.mutable_updateoperationactivitynewdayresponse()->mutable_operationactivitybasedata() = p;
        Succeed(c.reply);
    }

    // Pays `cost`, grants `got`, keeps the progress (and the draws), and reports both.
    void Settle(ServiceCall& c, const Rewards& cost, const Rewards& got,
                const ::App::OperationActivityBaseData& p, const Draws* draws = nullptr) {
        // Handlers have changed p in memory only, and this is where it becomes lasting. If Pay or
        // Grant throws, nothing is kept: no item taken, no claim marked, no draw used up. Saved
        // apart, a failure halfway could mark a reward as claimed without paying it.
        store.Atomically([&] {
            if (!cost.empty()) Pay(store, c.userId, cost);
            if (!got.empty()) store.Grant(c.userId, got);
            Keep(c.userId, p);
            // Without this the next request would draw the same results again. Handlers that draw
            // nothing pass no Draws, and the stored count is left alone.
            if (draws) store.Save(c.userId, kDrawsTaken, std::to_string(draws->Taken()));
        });
        // Runs after the unit is kept, so a settlement that failed is never reported as paid.
        ReportGranted(store, c.reply, c.userId, Both(cost, got), got);
        Succeed(c.reply);
    }

    // The card-pool row of the box's pool at the player's privilege level; the
    // table's first of that pool when no level row names one.
    const cfg::Shop::CardPoolCfg* PoolOf(const cfg::WishBoxCfg& box, std::int64_t userId) const {
        // The held amount of the item flagged VipExp picks the privilege row, and that row links
        // one pool for pets and one for cheats. With no such item the amount is taken as 0. A row
        // whose link is empty falls through to the card-pool table below.
        if (tables->Privilege() && tables->Item()) {
            std::int32_t exp = 0;
            for (const auto* item : tables->Item()->DataList())
                if (item->Flag.view() == "VipExp") exp = item->ID;
            if (const auto* row =
                    cfg::Rules::VipRow(*tables->Privilege(), exp ? HeldCount(store, userId, exp) : 0)) {
                const auto* pool =
                    box.BoxType == cfg::CardPoolType::PetPool ? row->PetBoxPool_Ref : row->CheatsBoxPool_Ref;
                if (pool) return pool;
            }
        }
        if (tables->CardPool())
            for (const auto* row : tables->CardPool()->DataList())
                if (row->Type == box.BoxType) return row;
        // WishDraws accepts a null pool: it then gives the wish when that is drawn, and gold
        // otherwise.
        return nullptr;
    }

    // An index by weight among the entries `usable` keeps; none when no weight is above 0.
    template <class Entry, class Weight, class Usable>
    static std::optional<std::size_t> Pick(const cfg::List<Entry>& entries, Weight weight, Usable usable,
                                           Draws& d) {
        // Two passes: the first adds up the weights, the second walks the running sum until it
        // passes the drawn point. With weights 10, 0 and 30 the total is 40; a point at 12 passes
        // over 10, skips the 0 and stops at the third entry. Both passes must apply the same
        // tests, or the sum and the total would disagree.
        double total = 0;
        for (const Entry& e : entries)
            if (usable(e) && weight(e) > 0) total += static_cast<double>(weight(e));
        // Returns before any random number is taken, so an empty choice does not move the player's
        // stream.
        if (total <= 0) return std::nullopt;
        const double u = d.Unit() * total;
        double run = 0;
        std::optional<std::size_t> last;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!usable(entries[i]) || !(weight(entries[i]) > 0)) continue;
            run += static_cast<double>(weight(entries[i]));
            last = i;
            if (u < run) return i;
        }
        return last;  // rounding at the top end
    }

    // Follows two links, from entry to pool and from pool to item. A missing link counts as
    // quality 0, so the entry fails any floor above 0 yet can still be drawn when there is no
    // floor, provided its pool exists.
    static int QualityOf(const cfg::item::RewardInPools& e) {
        const auto* pool = e.Pools.ID_Ref;
        return pool && pool->ItemID_Ref ? static_cast<int>(pool->ItemID_Ref->Quality) : 0;
    }

    // One item of the pool's weighted entries of quality `atLeast` or better; none when none has weight.
    static std::optional<std::pair<std::int32_t, std::int64_t>> DrawPool(const cfg::Shop::CardPoolCfg& pool,
                                                                         int atLeast, Draws& d) {
        // Draws twice: an entry by its weight, then an item by weight inside that entry's own
        // pool. The quality floor is applied to the entry in the first step, since the inner items
        // are all accepted in the second.
        const auto at = Pick(
            pool.ItemPools, [](const cfg::item::RewardInPools& e) { return e.Pools.Weight; },
            [atLeast](const cfg::item::RewardInPools& e) {
                return e.Pools.ID_Ref != nullptr && QualityOf(e) >= atLeast;
            },
            d);
        if (!at) return std::nullopt;
        const cfg::item::RewardInPools& entry = pool.ItemPools[*at];
        const auto item = Pick(
            entry.Pools.ID_Ref->ItemPools, [](const cfg::PoolItem& i) { return i.Weight; },
            [](const cfg::PoolItem&) { return true; }, d);
        if (!item) return std::nullopt;
        // An entry's Num below 1 still gives one item, as Grant refuses counts that are not
        // positive.
        return std::pair{entry.Pools.ID_Ref->ItemPools[*item].ID, std::max<std::int64_t>(1, entry.Pools.Num)};
    }

    // Wish-box draws from the box's card pool: each gives the chosen wish once
    // in ten; a ten holds one SR or better and a hundred two UR or better, the
    // last draws kept for what is still missing (the wish counts as UR).
    Rewards WishDraws(const cfg::WishBoxCfg& box, std::int64_t userId,
                      const ::App::OperationActivityBaseData& p, int count, Draws& draws) const {
        constexpr int kSr = static_cast<int>(cfg::TypeQuality::SR);
        constexpr int kUr = static_cast<int>(cfg::TypeQuality::UR);
        // floor is the quality that counts towards the guarantee and needed how many draws must
        // reach it: UR and 2 for a hundred, SR and 1 for a ten, 0 and 0 for a single draw.
        const int floor = count >= 100 ? kUr : count >= 10 ? kSr : 0;
        const int needed = count >= 100 ? 2 : count >= 10 ? 1 : 0;
        const cfg::Shop::CardPoolCfg* pool = PoolOf(box, userId);
        Rewards got;
        int reached = 0;
        for (int i = 0; i < count; ++i) {
            // True when the draws left are no more than those still owed. In a ten with nothing
            // reached that is i = 9, where 1 <= 1. In a hundred with nothing reached it starts at
            // i = 98, where 2 <= 2; with one reached, only i = 99 is forced. Once the guarantee is
            // met the right side is 0 or less and no draw is forced.
            const bool mustReach = count - i <= needed - reached;
            const bool wish = p.currselectitem() != 0;
            // Without a chosen wish the && stops before Below, so no number is taken from the
            // stream for it.
            const bool wishDrawn = wish && draws.Below(kWishOdds) == 0;
            std::optional<std::pair<std::int32_t, std::int64_t>> one;
            if (!wishDrawn && pool) one = DrawPool(*pool, mustReach ? floor : 0, draws);
            // A pool with nothing of the quality still owed gives the wish, which is UR.
            if (!one && wish && (wishDrawn || mustReach)) {
                Merge(got, p.currselectitem(), 1);
                ++reached;
                continue;
            }
            // Reached when the quality owed is not in the pool and no wish is chosen to stand in
            // for it. Any entry may then be drawn, so the player still gets something for the
            // draw.
            if (!one && pool) one = DrawPool(*pool, 0, draws);
            if (!one) {
                Merge(got, 1, 1000);  // gold, for a box whose pool has nothing to draw
                continue;
            }
            const auto* item = tables->Item() ? tables->Item()->GetOrDefault(one->first) : nullptr;
            // Judged by the quality of the item actually drawn, so a lucky early draw fills the
            // guarantee and the last draws stay free. With floor 0 any known item counts, which
            // has no effect because nothing is owed.
            if (item && static_cast<int>(item->Quality) >= floor) ++reached;
            Merge(got, one->first, one->second);
        }
        return got;
    }

    // The wish pool: the UR cheats books of the cheats table, or the UR pets of the pet table.
    bool InWishPool(const cfg::WishBoxCfg& box, std::int32_t itemId) const {
        // An item must be UR, have the item type that goes with the box, and have a row in the pet
        // or cheats table. The UR test matters beyond this check: WishDraws counts a given wish
        // towards its guarantee without looking at its quality.
        const auto* item = tables->Item() ? tables->Item()->GetOrDefault(itemId) : nullptr;
        if (item == nullptr || item->Quality != cfg::TypeQuality::UR) return false;
        if (box.BoxType == cfg::CardPoolType::PetPool) {
            if (item->Type != kPetItemType || !tables->Pet()) return false;
            for (const auto* pet : tables->Pet()->DataList())
                if (pet->ItemID == itemId) return true;
            return false;
        }
        if (box.BoxType != cfg::CardPoolType::CheatsPool || item->Type != kCheatsItemType ||
            !tables->Cheats())
            return false;
        for (const auto* book : tables->Cheats()->DataList())
            if (book->ItemID == itemId) return true;
        return false;
    }

    void SingleLottery(ServiceCall& c) {
        if (!Running(c, Kind::WishBox)) return;
        const cfg::WishBoxCfg* box = Box(c.userId);
        if (box == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no wish box row");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        Rewards cost;
        // A free draw lowers the count in the copy and leaves cost empty. Settle stores the
        // lowered count together with the goods, so the free draw is used up exactly when its item
        // is granted.
        if (p.freesinglelotterynum() >= 1)
            p.set_freesinglelotterynum(p.freesinglelotterynum() - 1);
        else
            cost = Of(box->SingleLotteryCost);
        if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
        // The affordability check comes before the drawing, so a request the player cannot pay for
        // takes nothing from the stream.
        Draws draws = DrawsOf(c.userId);
        const Rewards got = WishDraws(*box, c.userId, p, 1, draws);
        c.reply.mutable_wishboxsinglelotteryresponse()->set_freesinglelotterynum(p.freesinglelotterynum());
        Settle(c, cost, got, p, &draws);
    }

    void MultipleLottery(ServiceCall& c) {
        if (!Running(c, Kind::WishBox)) return;
        const cfg::WishBoxCfg* box = Box(c.userId);
        if (box == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no wish box row");
        // The type comes from the client, so anything but the two known values is refused here;
        // the branch below can then treat whatever is not a ten as a hundred.
        const std::int32_t type = c.request.wishboxmultiplelotteryrequest().lotterytype();
        if (type != static_cast<std::int32_t>(cfg::LotteryType::TenLottery) &&
            type != static_cast<std::int32_t>(cfg::LotteryType::HundredLottery))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such draw");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        Rewards cost;
        int count = 100;
        if (type == static_cast<std::int32_t>(cfg::LotteryType::TenLottery)) {
            count = 10;
            // The field counts down the tens still sold at the first-ten cost today. If the day
            // gave 1, the first ten pays FirstTenLotteryCost and sets it to 0, and the next pays
            // TenLotteryCost. Progress refills it on a new day.
            if (p.usesticktenlotterynum() >= 1) {
                cost = Of(box->FirstTenLotteryCost);
                p.set_usesticktenlotterynum(p.usesticktenlotterynum() - 1);
            } else {
                cost = Of(box->TenLotteryCost);
            }
        } else {
            cost = Of(box->HundredLotteryCost);
        }
        if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
        Draws draws = DrawsOf(c.userId);
        const Rewards got = WishDraws(*box, c.userId, p, count, draws);
        c.reply.mutable_wishboxmultiplelotteryresponse()->set_usesticktenlotterynum(
            p.usesticktenlotterynum());
        Settle(c, cost, got, p, &draws);
    }

    void SelectWishItem(ServiceCall& c) {
        if (!Running(c, Kind::WishBox)) return;
        const cfg::WishBoxCfg* box = Box(c.userId);
        if (box == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no wish box row");
        const std::int32_t id = c.request.selectwishitemrequest().wishitemid();
        // Checked before anything is stored, because later draws hand out the stored id as it is.
        if (!InWishPool(*box, id)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "not of this box");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        // Replaces the earlier choice and costs nothing, so a plain Keep is enough. The wish stays
        // chosen across days, as Progress gives it a value only when it has none.
        p.set_currselectitem(id);
        Keep(c.userId, p);
        c.reply.mutable_selectwishitemresponse()->set_wishitemid(id);
        Succeed(c.reply);
    }

    void ReceiveVitality(ServiceCall& c) {
        if (!Running(c, Kind::VitalityType)) return;
        const std::int32_t window = c.request.receiveactivityvitalityrequest().vitalitytype();
        const auto rows =
            tables->Vitality() ? tables->Vitality()->DataList() : cfg::RowList<cfg::VitalityCfg>{};
        // Windows are numbered from 1 and rows from 0, so window 2 is rows[1]. The size test also
        // covers an absent table, whose list is empty, and must come before the row is read.
        if (window < 1 || window > 2 || static_cast<std::size_t>(window) > rows.size())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such window");
        const cfg::VitalityCfg& row = *rows[static_cast<std::size_t>(window - 1)];
        const std::int64_t now = clock();
        // Seconds since local midnight: 12:30 is 45,000 on a day without a clock change. The
        // window rule compares this with the row's hours.
        const auto seconds = static_cast<std::int32_t>(now - LocalMidnight(now));
        if (cfg::Rules::VitalityWindowState(row, seconds) != cfg::Rules::WindowState::Open)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "不在领取时间");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        if (cfg::Rules::VitalityReceived(p.isreceivechargevitality(), window))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励已领取");
        // One bit for each window, at the window's own number: window 1 sets 2, window 2 sets 4,
        // and both together make 6. Progress sets the mask back to 0 each day, which lets the
        // windows be claimed again.
        p.set_isreceivechargevitality(p.isreceivechargevitality() | (1 << window));
        c.reply.mutable_receiveactivityvitalityresponse()->set_vitalitysate(p.isreceivechargevitality());
        Settle(c, {}, Of(row.Rewards), p);
    }

    void ReceiveAccruedRecharge(ServiceCall& c) {
        const cfg::OperationActivityCfg* open = Running(c, Kind::AccruedRecharge);
        if (!open) return;
        const std::int32_t id = c.request.receiveaccruedrechargerewardrequest().id();
        const auto* row = tables->AccruedRecharge() ? tables->AccruedRecharge()->GetOrDefault(id) : nullptr;
        // A tier of another recharge activity is refused even when its id exists, since the total
        // would otherwise pay tiers of an activity that is not running.
        if (row == nullptr || row->ParentId != open->ID)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such tier");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        if (!cfg::Rules::AccruedRechargeReached(*row, p.rechargenum()))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "未达成");
        // A reference into p, so the search has to be finished before the add below, which may
        // move the list and leave these iterators dangling.
        const auto& claimed = p.alreadyreceiverechargerewards();
        if (std::find(claimed.begin(), claimed.end(), id) != claimed.end())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励已领取");
        // Claims are kept as a list of tier ids, which Progress does not clear, so each tier is
        // paid once. The recharge total is not lowered by a claim: it is a threshold, not a price.
        p.add_alreadyreceiverechargerewards(id);
        *c.reply.mutable_receiveaccruedrechargerewardresponse()->mutable_alreadyrewards() =
            p.alreadyreceiverechargerewards();
        Settle(c, {}, Of(row->Rewards), p);
    }

    const cfg::CuriosaCfg* CuriosaRow(std::int32_t stage) const {
        if (!tables || !tables->Curiosa()) return nullptr;
        for (const cfg::CuriosaCfg* r : tables->Curiosa()->DataList())
            if (r->Stage == stage) return r;
        return nullptr;
    }

    void ReceiveCuriosaReward(ServiceCall& c) {
        if (!Running(c, Kind::CuriosaExchange)) return;
        ::App::OperationActivityBaseData p = Progress(c.userId);
        // The flag allows one reward a day; Progress lowers it on a new day while the count stays.
        if (p.isreceivecuriosareward()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励已领取");
        const cfg::CuriosaCfg* row = CuriosaRow(p.curiosastage());
        const std::int32_t index = p.curiosareceivecount();
        // The count of rewards taken is also the index of the next one: with 7 rewards, counts 0
        // to 6 pay entries 0 to 6 and a count of 7 is refused. A day the player misses delays the
        // later rewards but skips none.
        if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= row->DailyRewards.size())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励已领完");
        p.set_curiosareceivecount(index + 1);
        p.set_isreceivecuriosareward(true);
        auto* out = c.reply.mutable_receivecuriosarewardresponse();
        out->set_isreceivereward(true);
        out->set_curiosareceivecount(p.curiosareceivecount());
        Settle(c, {}, Of(row->DailyRewards[static_cast<std::size_t>(index)]), p);
    }

    void ExchangeCuriosa(ServiceCall& c) {
        if (!Running(c, Kind::CuriosaExchange)) return;
        const std::int32_t id = c.request.exchangecuriosarequest().curiosaexchangeid();
        const auto* row = tables->CuriosaExchange() ? tables->CuriosaExchange()->GetOrDefault(id) : nullptr;
        ::App::OperationActivityBaseData p = Progress(c.userId);
        // An exchange must belong to the stage the player is in, even when the id itself is in the
        // table.
        if (row == nullptr || row->Stage != p.curiosastage())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such exchange");
        ::App::CuriosaExchangeInfoData* entry = nullptr;
        for (auto& e : *p.mutable_curiosaexchangeinfodatas())
            if (e.cid() == id) entry = &e;
        // No entry means the exchange was never made. Progress leaves these entries alone on a new
        // day, so ExchangeCount limits the exchanges in total and not by day.
        const std::int32_t done = entry ? entry->exchangecount() : 0;
        if (done >= row->ExchangeCount)
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "兑换次数已达上限");
        const Rewards cost = Of(row->ExchangeCost);
        if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "材料不足");
        if (entry == nullptr) {
            entry = p.add_curiosaexchangeinfodatas();
            entry->set_cid(id);
        }
        // Raised before the entry is copied into the reply, so the client sees the count that
        // includes this exchange.
        entry->set_exchangecount(done + 1);
        *c.reply.mutable_exchangecuriosaresponse()->mutable_curiosaexchangeinfodata() = *entry;
        Settle(c, cost, Of(row->ExchangeItem), p);
    }

    void ReceiveRechargeDay(ServiceCall& c) {
        if (!Running(c, Kind::RechargeDay)) return;
        const std::int32_t day = c.request.receiverechargedayrewardrequest().dayrewardid();
        const cfg::RechargeDayCfg* row = nullptr;
        if (tables->RechargeDay())
            for (const cfg::RechargeDayCfg* r : tables->RechargeDay()->DataList())
                if (r->RechargeDay == day) row = r;
        if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such day");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        // The paid days that count are the player's total, which CountPaidDay raises, less the
        // count in the progress. A total of 9 with a count of 7 leaves 2, so day 2 can be claimed
        // and day 3 is refused. Widened to 64 bits so that the subtraction cannot overflow.
        const std::int64_t days =
            static_cast<std::int64_t>(store.Load(c.userId, Records::kPlayer).accumulateddaycount()) -
            p.receiverechargedayrewardcount();
        if (days < day) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "未达成");
        if (cfg::Rules::ClaimBit(p.receiverechargedayrewarddata(), day))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励已领取");
        // Bit number day marks the claim, so day 3 adds 8. The work is done on unsigned values
        // because bit 31 is the sign bit of the stored number, and the mask keeps the shift within
        // the width of the type.
        p.set_receiverechargedayrewarddata(static_cast<std::int32_t>(
            static_cast<std::uint32_t>(p.receiverechargedayrewarddata()) | (1u << (day & 31))));
        auto* out = c.reply.mutable_receiverechargedayrewardresponse();
        out->set_receiverechargedayrewardcount(p.receiverechargedayrewardcount());
        out->set_receiverechargedayrewarddata(p.receiverechargedayrewarddata());
        Settle(c, {}, Of(row->Rewards), p);
    }

    // One pool by weight among those not used up; a pool whose guarantee is due comes first.
    const cfg::SignLucky::LuckyDrawPoolCfg* DrawPool(const cfg::SignLucky::LuckyDrawCfg& draw,
                                                     ::App::OperationActivityBaseData& p,
                                                     Draws& draws) const {
        // Finds the pool's counters in p, or adds them at 0. It returns a reference into p, so
        // what is changed through it is part of the progress the caller later settles, and is lost
        // if the caller refuses.
        auto state = [&p](std::int32_t pool) -> ::App::LuckyDrawPoolItemInfoData& {
            for (auto& e : *p.mutable_luckydrawitemdatas())
                if (e.poolid() == pool) return e;
            auto* e = p.add_luckydrawitemdatas();
            e->set_poolid(pool);
            e->set_count(0);
            e->set_drawcount(0);
            return *e;
        };
        std::vector<const cfg::SignLucky::LuckyDrawPoolCfg*> open;
        double total = 0;
        for (const auto* pool : draw.LuckyDrawPools_Ref) {
            if (pool == nullptr) continue;
            if (cfg::Rules::PoolExhausted(*pool, state(pool->PoolID).count())) continue;
            open.push_back(pool);
            // A negative weight counts as 0 here and in the walk below; the two must treat it
            // alike for the walk to end where the total does.
            total += std::max(pool->Weight, 0.0f);
        }
        if (open.empty()) return nullptr;
        const cfg::SignLucky::LuckyDrawPoolCfg* hit = nullptr;
        // drawcount holds the draws since the pool last came up. With MaxCountLitmit 10 and 9
        // misses, 9 + 1 >= 10 makes this draw the guaranteed one. When several are due, the last
        // in the list wins; the others keep counting and stay due for the next draw. A limit of 0
        // means no guarantee.
        for (const auto* pool : open)
            if (pool->MaxCountLitmit > 0 && state(pool->PoolID).drawcount() + 1 >= pool->MaxCountLitmit)
                hit = pool;
        if (hit == nullptr) {
            // Taken only when no guarantee is due, so a guaranteed draw leaves the stream where it
            // is. With weights 1 and 3 and a unit value of 0.5, at starts at 2, falls to 1, then
            // to -2, and the second pool is hit.
            double at = draws.Unit() * total;
            // Stands when the walk never drops below 0, through rounding or because all the open
            // weights are 0, so hit is set in any case.
            hit = open.back();
            for (const auto* pool : open) {
                at -= std::max(pool->Weight, 0.0f);
                if (at < 0) {
                    hit = pool;
                    break;
                }
            }
        }
        // Misses are counted for the pools still open at the start of this draw, and the one that
        // came up starts over at 0. An exhausted pool's counter rests.
        for (const auto* pool : open) {
            auto& s = state(pool->PoolID);
            if (pool->MaxCountLitmit > 0) s.set_drawcount(pool == hit ? 0 : s.drawcount() + 1);
        }
        auto& s = state(hit->PoolID);
        // Counted just for pools with a limit. This is the count PoolExhausted is given at the
        // next draw, so a limit reached inside a ten already holds for the rest of that ten.
        if (hit->CountLimit > 0) s.set_count(s.count() + 1);
        return hit;
    }

    void SignLuckyDrawCard(ServiceCall& c) {
        const cfg::OperationActivityCfg* open = Running(c, Kind::LuckyDraw);
        if (!open) return;
        const auto* draw =
            tables->LuckyDraw() ? cfg::Rules::CurrentLuckyDraw(*tables->LuckyDraw(), open->ID) : nullptr;
        if (draw == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no lucky draw row");
        const bool single = c.request.signluckydrawcardrequset().issingledraw();
        const Rewards cost = Of(single ? draw->SingleDrawCost : draw->MutipleDrawCost);
        if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        Draws draws = DrawsOf(c.userId);
        Rewards got;
        auto* out = c.reply.mutable_signluckydrawcardresponse();
        // All draws of a ten share p and draws, so guarantees and limits carry over from one to
        // the next. The loop ends early when every pool is used up.
        for (int i = 0; i < (single ? 1 : 10); ++i) {
            const auto* pool = DrawPool(*draw, p, draws);
            if (pool == nullptr) break;
            out->add_poolids(pool->PoolID);
            Merge(got, pool->Reward.Id, pool->Reward.Num);
        }
        // Comes before SpendSticks and Settle, so a request that could draw nothing is neither
        // charged nor recorded.
        if (out->poolids_size() == 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "every pool is used up");
        // Grows by the draws really made, not by the ten asked for. SignLuckyAccruedLuckyDraw
        // measures its milestones against this total.
        p.set_luckydrawcount(p.luckydrawcount() + out->poolids_size());
        out->set_luckydrawcount(p.luckydrawcount());
        *out->mutable_luckydrawitemdatas() = p.luckydrawitemdatas();
        // Must run before Settle, because it changes p and Settle is what stores p.
        SpendSticks(c, p, cost);
        Settle(c, cost, got, p, &draws);
        // The draw screen shows the reward itself once its animation ends: the bag's popup would show it
        // twice.
        c.reply.mutable_commonreward()->set_ishide(true);
    }

    // Sticks spent count for the stick-spending rewards, which the client hears of by push.
    void SpendSticks(ServiceCall& c, ::App::OperationActivityBaseData& p, const Rewards& cost) const {
        // Picks the stick items out of the cost by their flag in the item table. With none in it,
        // neither the progress nor the reply is touched, so the client gets no push. The total is
        // raised in p alone; the caller has to settle it.
        std::int64_t sticks = 0;
        for (const auto& [id, n] : cost)
            if (ItemFlag(tables.get(), id) == "Stick") sticks += n;
        if (sticks <= 0) return;
        p.set_signluckycoststick(p.signluckycoststick() + sticks);
        c.reply.mutable_signluckycoststickresponse()->set_signluckycoststick(p.signluckycoststick());
    }

    void SignLuckyAccruedLuckyDraw(ServiceCall& c) {
        const cfg::OperationActivityCfg* open = Running(c, Kind::LuckyDraw);
        if (!open) return;
        const auto* draw =
            tables->LuckyDraw() ? cfg::Rules::CurrentLuckyDraw(*tables->LuckyDraw(), open->ID) : nullptr;
        const std::int32_t index = c.request.signluckyaccruedluckydrawrequset().index();
        // The index is the client's, so both ends are tested before it is used, and a link to a
        // missing row is refused like an index out of range.
        if (draw == nullptr || index < 0 ||
            static_cast<std::size_t>(index) >= draw->AccruedLuckyDraws_Ref.size() ||
            draw->AccruedLuckyDraws_Ref[static_cast<std::size_t>(index)] == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such milestone");
        const auto& milestone = *draw->AccruedLuckyDraws_Ref[static_cast<std::size_t>(index)];
        ::App::OperationActivityBaseData p = Progress(c.userId);
        // The draw total is a threshold and is not used up: one total of 50 can claim the
        // milestones at 10, 30 and 50, one request each.
        if (p.luckydrawcount() < milestone.DrawCount)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "未达到领取条件");
        if (cfg::Rules::ClaimBit(p.accruedluckydrawrewardreceivedstate(), index))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励已领取");
        // The milestone's index is its bit, so index 2 adds 4. A changed order of the milestones
        // in the design row would move the claims already stored to other rewards.
        p.set_accruedluckydrawrewardreceivedstate(static_cast<std::int32_t>(
            static_cast<std::uint32_t>(p.accruedluckydrawrewardreceivedstate()) | (1u << (index & 31))));
        c.reply.mutable_signluckyaccruedluckydrawresponse()->set_accruedluckydrawrewardreceivedstate(
            p.accruedluckydrawrewardreceivedstate());
        Settle(c, {}, Of(milestone.Reward), p);
    }

    void ReceiveTaskReward(ServiceCall& c) {
        const cfg::OperationActivityCfg* open = Running(c, Kind::ActivityTask);
        if (!open) return;
        const std::int32_t id = c.request.receivedactivitytaskrewardrequset().taskid();
        const auto* row = tables->ActivityTask() ? tables->ActivityTask()->GetOrDefault(id) : nullptr;
        if (row == nullptr || row->ActivityId != open->ID)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such task");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        ::App::LuckyDrawTaskInfoData* task = nullptr;
        // Entries come from CountTask, so a task nothing has counted for today has none and is
        // refused below as not done.
        for (auto& t : *p.mutable_luckydrawtaskinfodatas())
            if (t.taskid() == id) task = &t;
        const std::int32_t target = cfg::Rules::SignLuckyTaskTarget(row->ConditionAndReward.Condition.get());
        // A task with no target of its own is never done.
        if (task == nullptr || target <= 0 || task->process() < target)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "未达成领取条件");
        if (task->isreward()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励已领取");
        // The mark sits in the day's task entry, which Progress clears on a new day together with
        // the count, so a task can be done and claimed again each day.
        task->set_isreward(true);
        *c.reply.mutable_luckydrawtaskdataresponse()->add_luckydrawtaskinfodatas() = *task;
        Settle(c, {}, Of(row->ConditionAndReward.Reward), p);
    }

    // The shared claim of the two running totals, money paid and sticks spent. The caller passes
    // the total, the claim mask it read and a setter; the setter writes the new mask to the
    // progress and to the reply. Both tables must have the columns ActivityId, RechargeNum and
    // Rewards.
    template <class Table>
    void TrackReward(ServiceCall& c, Kind kind, const Table* table, std::int32_t rewardId,
                     std::int64_t amount, std::int32_t mask,
                     const std::function<void(::App::OperationActivityBaseData&, std::int32_t)>& set) {
        const cfg::OperationActivityCfg* open = Running(c, kind);
        if (!open) return;
        const auto* row = table ? table->GetOrDefault(rewardId) : nullptr;
        if (row == nullptr || row->ActivityId != open->ID)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such reward");
        // Bits go by a row's place among the rows of its activity, not by its id: the third row is
        // position 2 and adds 4 to the mask. The order RowsOfActivity gives must therefore stay
        // the same once players have claims. table is known not to be null here, as row came from
        // it.
        const auto rows = cfg::Rules::RowsOfActivity(*table, open->ID);
        const auto position = std::find(rows.begin(), rows.end(), row) - rows.begin();
        // For the stick track the same RechargeNum column holds the number of sticks to spend.
        if (amount < row->RechargeNum) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "任务未完成");
        if (cfg::Rules::ClaimBit(mask, position)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励已领取");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        const auto next =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(mask) | (1u << (position & 31)));
        set(p, next);
        Settle(c, {}, Of(row->Rewards), p);
    }

    // The total it measures is raised by RechargePayments::Grant while the activity is open. p is
    // read here for the total and the mask only; TrackReward takes the progress again and settles
    // that copy.
    void SignLuckyRecharge(ServiceCall& c) {
        const ::App::OperationActivityBaseData p = Progress(c.userId);
        TrackReward(c, Kind::AccruedRechargeReward, tables ? tables->AccruedRechargeReward() : nullptr,
                    c.request.receivedsignluckyaccruedrechargerewardrequset().rewardid(),
                    p.signluckyaccruedrecharge(), p.signluckyaccruedrechargerewardstate(),
                    [&c](auto& state, std::int32_t mask) {
                        state.set_signluckyaccruedrechargerewardstate(mask);
                        c.reply.mutable_receivedsignluckyaccruedrechargerewardresponse()
                            ->set_signluckyaccruedrechargerewardstate(mask);
                    });
    }

    // The total comes from SpendSticks, that is, from lucky draws and welfare packs paid in
    // sticks.
    void SignLuckyCostStick(ServiceCall& c) {
        const ::App::OperationActivityBaseData p = Progress(c.userId);
        TrackReward(
            c, Kind::CostStickReward, tables ? tables->CostStickReward() : nullptr,
            c.request.receivedsignluckycoststickrewardrequest().rewardid(), p.signluckycoststick(),
            p.signluckycoststickrewardstate(), [&c](auto& state, std::int32_t mask) {
                state.set_signluckycoststickrewardstate(mask);
                c.reply.mutable_receivedsignluckycoststickrewardresponse()->set_signluckycoststickrewardstate(
                    mask);
            });
    }

    void BuyWelfare(ServiceCall& c) {
        const cfg::OperationActivityCfg* open = Running(c, Kind::DayWelfare);
        if (!open) return;
        const std::int32_t id = c.request.buysignluckywelfarerequest().welfareid();
        const auto* row = tables->DayWelfare() ? tables->DayWelfare()->GetOrDefault(id) : nullptr;
        if (row == nullptr || row->ActivityId != open->ID)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such pack");
        // A paid pack is sold through the payment road only.
        if (row->IsCharge) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "a paid pack");
        const auto* pack = tables->DayWelfareStickPackage()
                               ? tables->DayWelfareStickPackage()->GetOrDefault(row->WelfareID)
                               : nullptr;
        if (pack == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such pack");
        ::App::OperationActivityBaseData p = Progress(c.userId);
        ::App::DayWelfareInfoData* entry = nullptr;
        for (auto& w : *p.mutable_daywelfareinfodatas())
            if (w.welfareid() == id) entry = &w;
        // Counts today's purchases only, since Progress drops the entries on a new day.
        const std::int32_t bought = entry ? entry->buyedcount() : 0;
        if (bought >= row->DayBuyCountLimit)
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "礼包已达购买上限");
        Rewards cost;
        // A pack with no stick price leaves cost empty and is given free, still within the day's
        // limit. When there is a price, a missing stick item is refused, as otherwise the pack
        // would be given without payment.
        if (pack->CostStick > 0) {
            const std::int32_t stick = StickItem();
            if (stick == 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no stick item");
            Merge(cost, stick, pack->CostStick);
        }
        if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "货币不足");
        if (entry == nullptr) {
            entry = p.add_daywelfareinfodatas();
            entry->set_welfareid(id);
        }
        entry->set_buyedcount(bought + 1);
        *c.reply.mutable_updatedaywelfareinfodataresponse()->add_daywelfareinfodatas() = *entry;
        // Before Settle, so that the raised stick total is stored with the purchase.
        SpendSticks(c, p, cost);
        Settle(c, cost, Of(pack->GiftContent), p);
    }

    // The money pack of the day's welfare sold as `package`; null for any other package.
    const cfg::SignLucky::DayWelfareCfg* MoneyWelfare(const cfg::MallItemCfg& package) const {
        // Follows two tables: a paid row of the day's welfare names a money package by WelfareID,
        // and that package's PackageId is compared with the mall's. Null tells RechargePayments
        // that the purchase is none of the welfare's business.
        if (!tables || !tables->DayWelfare() || !tables->SignLuckyDayWelfareMoneyPackage()) return nullptr;
        for (const auto* row : tables->DayWelfare()->DataList()) {
            if (row == nullptr || !row->IsCharge) continue;
            const auto* money = tables->SignLuckyDayWelfareMoneyPackage()->GetById(row->WelfareID);
            if (money && std::string_view(money->PackageId) == std::string_view(package.PackageId))
                return row;
        }
        return nullptr;
    }
    // The pointer leads into p, so it may be used only while p lives, and changes through it last
    // only once p is kept.
    static ::App::DayWelfareInfoData* WelfareEntry(::App::OperationActivityBaseData& p, std::int32_t id) {
        for (auto& w : *p.mutable_daywelfareinfodatas())
            if (w.welfareid() == id) return &w;
        return nullptr;
    }

    // The item is found by its flag, not by a fixed id; 0 means there is none, which BuyWelfare
    // refuses.
    std::int32_t StickItem() const {
        if (!tables || !tables->Item()) return 0;
        for (const auto* item : tables->Item()->DataList())
            if (std::string_view(item->Flag) == "Stick") return item->ID;
        return 0;
    }

    void Observe(ServiceCall& c) {
        // A call without a player, or a server without the activity table, has nothing to count.
        if (c.userId == 0 || !Activities()) return;
        std::int32_t challenged = 0, gains = 0, swept = 0;
        for (const Event& e : c.events) {
            if (e.deed == Deed::ChapterChallenged) ++challenged;
            if (e.deed == Deed::IdleRewardClaimed) ++gains;
            if (e.deed == Deed::ChapterSwept) ++swept;
        }
        // Leaves before the progress is read or written when no counted deed happened or no task
        // activity is open, so most calls cost just a pass over their events.
        if (challenged + gains + swept == 0 || !OpenOf(Kind::ActivityTask, c.userId)) return;
        ::App::OperationActivityBaseData p = Progress(c.userId);
        // A copy, taken after Progress has made any move to a new day. The comparison below
        // therefore shows what this call's deeds changed; a login counted by that move is already
        // in the copy and is not pushed.
        const auto before = p.luckydrawtaskinfodatas();
        CountTask(p, cfg::Task::ChallengeCustoms::kTypeId, challenged);
        CountTask(p, cfg::Task::ReceiveGJGain::kTypeId, gains);
        CountTask(p, cfg::Task::SweepCustoms::kTypeId, swept);
        Keep(c.userId, p);
        auto* push = c.reply.mutable_luckydrawtaskdataresponse();
        for (const auto& t : p.luckydrawtaskinfodatas()) {
            bool same = false;
            // An entry is left out when the copy has the same task at the same progress. One that
            // CountTask has just created is pushed even at 0, because the copy does not hold it.
            for (const auto& b : before)
                if (b.taskid() == t.taskid() && b.process() == t.process()) same = true;
            if (!same) *push->add_luckydrawtaskinfodatas() = t;
        }
    }
};

namespace {

// What a purchase with money does to these activities. Refusal and CountReached judge a sale
// without changing anything, Grant records the payment, and AddChanges reads the stored result, so
// it has to come after Grant to show the new totals. It shares Impl with the routes, so both see
// the same store, tables and clock.
class RechargePayments final : public PurchaseEffects {
public:
    explicit RechargePayments(std::shared_ptr<ActivitiesOperation::Impl> impl) : impl_(std::move(impl)) {}
    // A welfare money pack is sold while its activity runs and today's limit is not reached.
    std::string Refusal(std::int64_t userId, const cfg::MallItemCfg& package) override {
        const cfg::SignLucky::DayWelfareCfg* row = impl_->MoneyWelfare(package);
        // An empty string means no objection; a package that is not a welfare pack is not judged
        // here.
        if (row == nullptr) return {};
        const cfg::OperationActivityCfg* open = impl_->OpenOf(Kind::DayWelfare, userId);
        // The kind being open is not enough: the pack must belong to the very activity that is
        // running.
        if (open == nullptr || open->ID != row->ActivityId) return "活动未开启";
        return CountReached(userId, package).value_or(std::string());
    }
    // Three answers: nothing for a package this class does not count, a message when today's limit
    // is reached, and an empty string when there is still room. Refusal turns the first into the
    // last.
    std::optional<std::string> CountReached(std::int64_t userId, const cfg::MallItemCfg& package) override {
        const cfg::SignLucky::DayWelfareCfg* row = impl_->MoneyWelfare(package);
        if (row == nullptr) return std::nullopt;
        ::App::OperationActivityBaseData p = impl_->Progress(userId);
        const auto* entry = ActivitiesOperation::Impl::WelfareEntry(p, row->Id);
        if ((entry ? entry->buyedcount() : 0) >= row->DayBuyCountLimit) return "礼包已达购买上限";
        return std::string();
    }
    void Grant(std::int64_t userId, const cfg::MallItemCfg& package) override {
        // Comes before Progress is read below, because it saves its own change. Had p been read
        // first, the Keep further down would write the old copy back and lose the purchase just
        // counted. The saves in Grant open no unit of their own; they stand or fall together only
        // when the caller runs them inside one.
        GrantWelfare(userId, package);
        const auto& tables = impl_->tables;
        const auto* product = tables && tables->Product()
                                  ? tables->Product()->GetOrDefault(std::string(package.ProductId))
                                  : nullptr;
        // A product that is unknown or has no price adds nothing to the totals and makes no paid
        // day; the welfare purchase above is counted all the same.
        if (product == nullptr || product->Cents <= 0) return;
        // Whole units only, the rest of the division being dropped: 650 cents count as 6.
        const std::int32_t yuan = product->Cents / 100;
        ::App::OperationActivityBaseData p = impl_->Progress(userId);
        // Added in 64 bits and capped, so a total near the top of the range stays at INT32_MAX
        // instead of wrapping to a negative number.
        auto add = [yuan](std::int32_t held) {
            return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{held} + yuan, INT32_MAX));
        };
        // The two totals are separate, and one payment raises both when both activities are open.
        // A payment made while an activity is closed is not made up for later.
        if (impl_->OpenOf(Kind::AccruedRecharge, userId)) p.set_rechargenum(add(p.rechargenum()));
        if (impl_->OpenOf(Kind::AccruedRechargeReward, userId))
            p.set_signluckyaccruedrecharge(add(p.signluckyaccruedrecharge()));
        impl_->Keep(userId, p);
        CountPaidDay(userId);
    }
    void AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                    const cfg::MallItemCfg& package) override {
        ::App::OperationActivityBaseData p = impl_->Progress(userId);
        // The pack's entry is added to the reply only if the package is a welfare pack with a
        // purchase today. The totals and the paid days below are sent for any package.
        if (const auto* row = impl_->MoneyWelfare(package))
            if (const auto* entry = ActivitiesOperation::Impl::WelfareEntry(p, row->Id))
                *reply.mutable_updatedaywelfareinfodataresponse()->add_daywelfareinfodatas() = *entry;
        auto* out = reply.mutable_accruedrechargenumchangeresponse();
        out->set_rechargenum(p.rechargenum());
        out->set_signluckyaccruedrecharge(p.signluckyaccruedrecharge());
        reply.mutable_updateplayerinfodataresponse()->set_accumulateddaycount(
            impl_->store.Load(userId, Records::kPlayer).accumulateddaycount());
    }

private:
    // An order paid on a later day than it was placed counts on the day it is paid.
    void GrantWelfare(std::int64_t userId, const cfg::MallItemCfg& package) {
        const cfg::SignLucky::DayWelfareCfg* row = impl_->MoneyWelfare(package);
        if (row == nullptr) return;
        ::App::OperationActivityBaseData p = impl_->Progress(userId);
        auto* entry = ActivitiesOperation::Impl::WelfareEntry(p, row->Id);
        if (entry == nullptr) {
            entry = p.add_daywelfareinfodatas();
            entry->set_welfareid(row->Id);
            entry->set_buyedcount(0);
        }
        // The limit is not tested here, as the money has been paid by now. The count may pass
        // DayBuyCountLimit, and CountReached still reports the limit because it compares with >=.
        entry->set_buyedcount(entry->buyedcount() + 1);
        impl_->Keep(userId, p);
    }

    // The recharge days count local days with a payment, whatever was bought; only the server counts them.
    void CountPaidDay(std::int64_t userId) {
        PlayerStore& store = impl_->store;
        const std::int64_t now = impl_->clock();
        std::optional<std::int64_t> last;
        // An unreadable time is treated like an absent one, so this payment counts as a new paid
        // day instead of failing the purchase.
        if (auto text = store.Find(userId, kLastPaidAt)) try {
                last = std::stoll(*text);
            } catch (const std::exception&) {
                Log("last payment time of player " + std::to_string(userId) + " unreadable, taken as none");
            }
        // A second payment on the same local day changes nothing. The stored time thus stays that
        // of the day's first payment, which is enough, as only its day is compared.
        if (last && SameLocalDay(*last, now)) return;
        ::Server::PlayerInfoDataResponse player = LoadIntact(store, userId, Records::kPlayer, "player data");
        player.set_accumulateddaycount(static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{player.accumulateddaycount()} + 1, INT32_MAX)));
        // The total and the time belong together: the total alone would count the same day again
        // at the next payment.
        store.Save(userId, Records::kPlayer, player);
        store.Save(userId, kLastPaidAt, std::to_string(now));
    }

    std::shared_ptr<ActivitiesOperation::Impl> impl_;
};

}  // namespace

// Each call makes a new object, but they all share this service's Impl and keep it alive, even
// past the service itself.
std::shared_ptr<PurchaseEffects> ActivitiesOperation::Payments() const {
    return std::make_shared<RechargePayments>(impl_);
}

ActivitiesOperation::ActivitiesOperation(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                         std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

ActivitiesOperation::~ActivitiesOperation() = default;

std::vector<Route> ActivitiesOperation::Routes() {
    namespace E = Oru::Endpoints;
    // The handlers each copy the shared_ptr, so Impl lives as long as any route does.
    const std::shared_ptr<Impl> i = impl_;
    return {
        {E::kOperationActivityResult, [i](ServiceCall& c) { i->Result(c); }},
        {E::kWishBoxSingleLottery, [i](ServiceCall& c) { i->SingleLottery(c); }},
        {E::kWishBoxMultipleLottery, [i](ServiceCall& c) { i->MultipleLottery(c); }},
        {E::kSelectWishItem, [i](ServiceCall& c) { i->SelectWishItem(c); }},
        {E::kReceiveVitality, [i](ServiceCall& c) { i->ReceiveVitality(c); }},
        {E::kReceiveAccruedRechargeReward, [i](ServiceCall& c) { i->ReceiveAccruedRecharge(c); }},
        {E::kUpdateOperationActivityNewDay, [i](ServiceCall& c) { i->NewDay(c); }},
        {E::kReceiveCuriosaReward, [i](ServiceCall& c) { i->ReceiveCuriosaReward(c); }},
        {E::kExchangeCuriosa, [i](ServiceCall& c) { i->ExchangeCuriosa(c); }},
        {E::kReceiveRechargeDayReward, [i](ServiceCall& c) { i->ReceiveRechargeDay(c); }},
        {E::kSignLuckyDrawCard, [i](ServiceCall& c) { i->SignLuckyDrawCard(c); }},
        {E::kSignLuckyAccruedLuckyDraw, [i](ServiceCall& c) { i->SignLuckyAccruedLuckyDraw(c); }},
        {E::kReceivedActivityTaskReward, [i](ServiceCall& c) { i->ReceiveTaskReward(c); }},
        {E::kReceivedSignLuckyAccruedRechargeReward, [i](ServiceCall& c) { i->SignLuckyRecharge(c); }},
        {E::kReceivedSignLuckyCostStickReward, [i](ServiceCall& c) { i->SignLuckyCostStick(c); }},
        {E::kBuySignLuckyWelfare, [i](ServiceCall& c) { i->BuyWelfare(c); }},
    };
}

void ActivitiesOperation::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    auto* out = reply.mutable_operationactivitydataresponse();
    // Rows that are closed are sent too, with their times, and when the table is missing the list
    // stays empty while the progress is still sent.
    if (const cfg::OperationActivity* table = impl_->Activities())
        for (const cfg::OperationActivityCfg* row : table->DataList())
            *out->add_operationactivitydatas() = impl_->StateOf(*row, player.userId);
    const ::App::OperationActivityBaseData p = impl_->Progress(player.userId);
    // Saves the move to a new day, and with it the login just counted for the day's tasks.
    impl_->Keep(player.userId, p);
    *out->mutable_operationactivitybasedata() = p;
}

void ActivitiesOperation::Observe(ServiceCall& call) {
    impl_->Observe(call);
}

}  // namespace PlayServer::Services
