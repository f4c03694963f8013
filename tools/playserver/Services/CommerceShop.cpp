/*
 * Answers the shop's requests: box draws, ad payouts, energy purchases, and the merchant's and
 * black market's exchanges. Apart from the snapshot, a handler first checks that the shop is open,
 * then loads the player's state with its day turned and works on that copy. Payment, goods, state
 * and the position in the random stream are stored together at the end, so a refusal on the way
 * drops the handler's own changes. Loading may already have saved a first visit or a new day by
 * then. Draws and exchanges share one last step, which checks the equipment bag and turns
 * equipment into pieces.
 */
#include "tools/playserver/Services/CommerceShop.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "App/Config/Rules/EliteRules.h"
#include "App/Config/Rules/ShopRules.h"
#include "tools/playserver/Services/Armoury.h"
#include "tools/playserver/Services/Draws.h"

namespace PlayServer::Services {

using ShopState = ::App::ShopInfoData;

namespace {

// The function entries that open the shop and the pet box.
constexpr std::int32_t kShopFunction = 1;
constexpr std::int32_t kPetBoxFunction = 16;
// A ten draw of the equipment box when its privilege row names no size.
constexpr std::int32_t kTenDraws = 10;
// The size of a hundred draw, which boxes other than the equipment box can give.
constexpr std::int32_t kHundredDraws = 100;

// Built through Merge like the larger sums, so a single cost or gain can be passed wherever a
// Rewards is expected.
Rewards One(std::int32_t id, std::int64_t num) {
    Rewards r;
    Merge(r, id, num);
    return r;
}

// Callers join a cost and a gain this way for reporting, since an id that was only paid has
// changed its balance just as a gained one has.
Rewards Both(const Rewards& a, const Rewards& b) {
    Rewards out = a;
    for (const auto& [id, n] : b) Merge(out, id, n);
    return out;
}

// Unix seconds of today's local time of day h:m:s.
std::int64_t TodayAt(std::int64_t now, const cfg::RefreshTimeItem& at) {
    // Starts from the local calendar day of now and replaces only the time of day, so the result
    // can lie before or after now.
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = at.Hour;
    local.tm_min = at.Minute;
    local.tm_sec = at.Second;
    // localtime_r set this flag for now, but h:m:s may fall on the other side of a daylight saving
    // change. With -1 mktime works it out for the new time; keeping the old flag could shift the
    // result by an hour.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// An index by weight; nothing when no weight is above 0.
template <class Weight>
std::optional<std::size_t> Pick(const std::vector<Weight>& weights, Draws& draws) {
    // Weights of 0 or less add nothing here and are skipped below, so the running sum ends at the
    // same total.
    double total = 0;
    for (const Weight w : weights)
        if (w > 0) total += static_cast<double>(w);
    if (total <= 0) return std::nullopt;
    // A number is taken from the stream only once there is something to pick. With weights 2, 0, 3
    // the total is 5; a Unit() of 0.4 gives u = 2, which is not below the first sum of 2, skips
    // the zero weight and lands on index 2.
    const double u = draws.Unit() * total;
    double run = 0;
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Written as a negation so that a NaN weight is skipped too, as it was in the total.
        if (!(weights[i] > 0)) continue;
        run += static_cast<double>(weights[i]);
        last = i;
        if (u < run) return i;
    }
    return last;  // rounding at the top end
}

}  // namespace

// Holds what the handlers work with. The routes share ownership of it, while the store is held by
// reference and has to outlive them.
struct CommerceShop::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    // The shop's stream of the player's draws, read at the first draw.
    struct Stream {
        // Empty until DrawsOf fills it; a request that draws nothing does not read the stored
        // count.
        std::optional<Draws> draws;
        // How many numbers earlier requests took: the point from which the stream goes on. It is
        // not raised while drawing; the current count is asked of draws.
        std::uint64_t taken = 0;
        // Set by DrawsOf, so that saving the state after a request without draws leaves the stored
        // count alone.
        bool used = false;
    };

    // Null when the tables or this row are absent. Handlers that have passed Open use it without a
    // further check.
    const cfg::Vertical* Vertical() const { return tables ? tables->Vertical() : nullptr; }
    std::int32_t ItemIdByFlag(const std::string& flag) const {
        // Returns 0 for a missing table as well as an unknown flag; callers treat 0 as no such
        // item.
        if (!tables || !tables->Item()) return 0;
        for (const auto* row : tables->Item()->DataList())
            if (row->Flag == flag) return row->ID;
        return 0;
    }
    // The player's privilege row, from the VipExp held.
    const cfg::Shop::PrivilegeCfg* VipRow(std::int64_t userId) const {
        if (!tables || !tables->Privilege()) return nullptr;
        // Without a VipExp item the experience counts as 0, so the player gets whatever row
        // belongs to 0 instead of none.
        const std::int32_t exp = ItemIdByFlag("VipExp");
        return cfg::Rules::VipRow(*tables->Privilege(), exp ? HeldCount(store, userId, exp) : 0);
    }
    bool Unlocked(std::int64_t userId, std::int32_t function) const {
        return FunctionUnlocked(store, tables.get(), userId, function);
    }

    // Callers return at once on false and leave the reply alone, so the refusal has to be set by
    // then.
    bool Ready(ServiceCall& c) const { return DesignDataReady(c, Vertical() != nullptr, "shop"); }
    // Every request but the snapshot's needs the shop open.
    bool Open(ServiceCall& c) const {
        // Comes before the unlock check because the handlers behind Open dereference tables and
        // Vertical() freely; this line is what entitles them to.
        if (!Ready(c)) return false;
        if (Unlocked(c.userId, kShopFunction)) return true;
        Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "the shop is not unlocked");
        return false;
    }

    // Rebuilds the stream from the player's seed, a label of the shop's own and the count already
    // taken, so the sequence goes on where the last saved request stopped. Later calls in the same
    // request return the same object.
    Draws& DrawsOf(std::int64_t userId, Stream& s) {
        if (!s.draws) {
            if (auto text = store.Find(userId, Records::kShopDraws)) try {
                    // stoull throws on text that does not start with a number or does not fit. The
                    // assignment then does not happen and taken keeps its 0.
                    s.taken = std::stoull(*text);
                } catch (const std::exception&) {
                    Log("shop draws of player " + std::to_string(userId) + " unreadable, counted from 0");
                }
            s.draws.emplace(store.Seed(userId), "shop", s.taken);
        }
        s.used = true;
        return *s.draws;
    }
    void SaveDraws(std::int64_t userId, const Stream& s) {
        // used is set only after draws has been filled, so the dereference has a value behind it.
        if (s.used) store.Save(userId, Records::kShopDraws, std::to_string(s.draws->Taken()));
    }

    // The merchant's goods: each slot offers its Num goods, drawn by weight
    // without repeats; an id another slot offers already is left out, since
    // the client keys the goods by id alone.
    void RollMerchant(std::int64_t userId, ShopState& s, Stream& stream) {
        // Cleared before the table check, so that without the merchant's table the list ends up
        // empty and old goods do not linger.
        s.clear_xingshangreslist();
        if (!tables || !tables->XingShangRes()) return;
        std::vector<std::int32_t> offered;
        // Slots are served in table order, so a good listed by two slots stays with the earlier
        // one if that one drew it, and is still open to the later one if not.
        for (const cfg::Shop::XingShangResCfg* slot : tables->XingShangRes()->DataList()) {
            std::vector<const cfg::Shop::XinShangResItem*> left;
            for (const cfg::Shop::XinShangResItem& g : slot->Res)
                if (std::find(offered.begin(), offered.end(), g.ResId) == offered.end())
                    left.push_back(&g);
                else
                    Log("merchant slot " + std::to_string(slot->Id) + ": good " + std::to_string(g.ResId) +
                        " is offered by another slot");
            // A slot can end up with fewer than Num goods: with Num 3 and two goods left it offers
            // two.
            for (std::int32_t n = 0; n < slot->Num && !left.empty(); ++n) {
                // Rebuilt for each pick, because a drawn good leaves the list and the indexes must
                // match what remains.
                std::vector<std::int32_t> weights;
                for (const auto* g : left) weights.push_back(g->Weight);
                const std::optional<std::size_t> at = Pick(weights, DrawsOf(userId, stream));
                // The goods left have no weight above 0, so this slot is finished and the next one
                // goes on.
                if (!at) break;
                ::App::XingShangResInfo* info = s.add_xingshangreslist();
                info->set_id(left[*at]->ResId);
                info->set_parentid(slot->Id);
                info->set_purchasenum(0);
                // Recorded before the erase below, after which that index no longer refers to the
                // drawn good.
                offered.push_back(left[*at]->ResId);
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(*at));
            }
        }
    }
    void FillBlackMarket(ShopState& s) const {
        // Rebuilt whole from the table with counts of 0. RollDay calls this, which makes the
        // purchase limits of these goods daily ones.
        s.clear_heishireslist();
        if (!tables || !tables->HeiShiRes()) return;
        for (const cfg::Shop::HeiShiResCfg* row : tables->HeiShiRes()->DataList()) {
            ::App::HeiShiResInfo* info = s.add_heishireslist();
            info->set_id(row->Id);
            info->set_purchasenum(0);
        }
    }

    // A new local day gives the day's counts again. A stored day ahead of
    // the clock (a clock set back) keeps its counts: no day is given twice.
    bool RollDay(ShopState& s, std::int64_t now) const {
        const cfg::Vertical* v = Vertical();
        // The time of the last day turn in Unix seconds, kept as a double in the message. It is 0
        // in a new state, which therefore takes its first day's counts at once.
        const auto last = static_cast<std::int64_t>(s.lastlogintime());
        // With a last turn at 23:50 and now at 00:10 the day turns; with 10:00 and 15:00 of one
        // day it does not. Without the design data nothing changes, not even the stored time, so
        // the turn can still happen later.
        if (!v || (last > 0 && (last >= now || SameLocalDay(last, now)))) return false;
        s.set_lastlogintime(static_cast<double>(now));
        // The counts are set and not added to, so what was left of yesterday's is not carried
        // over. The merchant's goods are not touched here; they have their own refresh times.
        s.set_freelotteryequipnum(v->ShopFreeLotteryEquipNum());
        s.set_freelotterycheatsnum(v->ShopFreeLotteryCheatsNum());
        s.set_freelotterypetnum(v->ShopFreeLotteryPetNum());
        s.set_watchadgetenergynum(v->ShopWatchAdGetEnergyNum());
        s.set_watchadgetgoldnum(v->ShopWatchAdGetGoldNum());
        s.set_watchadgetsticknum(v->ShopWatchAdGetStickNum());
        s.set_watchadgetcollegebadgenum(v->ShopWatchAdGetCollegeBadgeNum());
        s.set_xingshangrefreshnum(v->XingShangRefreshNum());
        s.set_todayalreadybuyenergytimes(0);
        s.set_todayisenterbuyenergy(false);
        s.set_todayusedsticklotteryequipcount(0);
        FillBlackMarket(s);
        return true;
    }

    // The state as of now: made on the first visit, its day turned.
    ShopState Load(std::int64_t userId, Stream& stream) {
        // The stream is handed in because a first visit draws the merchant's goods, and the
        // handler must go on with the same stream afterwards.
        std::optional<ShopState> found = FindIntact(store, userId, Records::kShop, "shop state");
        ShopState s = found.value_or(ShopState());
        const std::int64_t now = clock();
        bool changed = RollDay(s, now);
        // The first goods count as a refresh made now. Without that time MerchantDue would see 0
        // and the next automatic request would replace them straight away.
        if (!found) {
            RollMerchant(userId, s, stream);
            s.set_xingshanglastrefreshtime(static_cast<double>(now));
            changed = true;
        }
        // Saved here and not left to the handler, so a new day or the first goods remain even when
        // the request is refused later. A visit that changes nothing writes nothing.
        if (changed) Save(userId, s, stream);
        return s;
    }
    // State and stream count belong together: goods saved without their count would let the next
    // request draw the same numbers again. Handlers that also pay or grant call this inside
    // Atomically.
    void Save(std::int64_t userId, const ShopState& s, const Stream& stream) {
        store.Save(userId, Records::kShop, s);
        SaveDraws(userId, stream);
    }

    // Whether the merchant's goods are due their automatic refresh: the last
    // one was on another day, or a refresh time of today has passed since.
    bool MerchantDue(const ShopState& s, std::int64_t now) const {
        // A time of 0 means there was no refresh yet, and one at or after now comes from a clock
        // set back, which must not bring new goods.
        const auto last = static_cast<std::int64_t>(s.xingshanglastrefreshtime());
        if (last <= 0) return true;
        if (last >= now) return false;
        if (!SameLocalDay(last, now)) return true;
        // With refresh times 12:00 and 18:00 and a last refresh at 11:00, a request at 13:00 is
        // due because 12:00 lies between. Once refreshed at 13:00, nothing is due until 18:00 or
        // the next day.
        for (const cfg::RefreshTimeItem& at : Vertical()->ShopXingShangRefreshTime()) {
            const std::int64_t t = TodayAt(now, at);
            if (t <= now && last < t) return true;
        }
        return false;
    }

    // --- draws ---------------------------------------------------------------

    const cfg::Shop::CardPoolCfg* BoxOf(const cfg::Shop::PrivilegeCfg& row, std::int32_t kind) const {
        // These numbers are the request's box kinds, which SingleLottery also uses to find the
        // matching free count. A row may leave a reference null, which Box refuses like an unknown
        // kind.
        switch (kind) {
            case 0:
                return row.EquipBoxPool_Ref;
            case 1:
                return row.CheatsBoxPool_Ref;
            case 2:
                return row.PetBoxPool_Ref;
            default:
                return nullptr;
        }
    }

    // One item of the box by its weights, a guaranteed one only from the
    // entries of SSR quality or better. Nothing for a box without weights.
    std::optional<std::pair<std::int32_t, std::int64_t>> DrawOne(const cfg::Shop::CardPoolCfg& box, Draws& d,
                                                                 bool guaranteed, bool* rare) const {
        // Judges a pool by the item it refers to; an entry whose references do not resolve counts
        // as quality 0.
        auto quality = [](const cfg::item::RewardInPools& e) {
            const auto* pool = e.Pools.ID_Ref;
            return pool && pool->ItemID_Ref ? static_cast<int>(pool->ItemID_Ref->Quality) : 0;
        };
        constexpr int kSsr = static_cast<int>(cfg::TypeQuality::SSR);
        std::vector<float> weights;
        bool any = false;
        // Unusable entries are kept with weight 0 and not dropped, so the index Pick returns is
        // also the index into the box's entries.
        for (const cfg::item::RewardInPools& e : box.ItemPools) {
            const bool usable = e.Pools.ID_Ref != nullptr && (!guaranteed || quality(e) >= kSsr);
            weights.push_back(usable ? e.Pools.Weight : 0.0f);
            any = any || (usable && e.Pools.Weight > 0);
        }
        // The second call is an ordinary one and cannot come back here, so the recursion ends
        // after one step. No number has been taken from the stream yet.
        if (guaranteed && !any) {
            Log("box " + std::to_string(box.ID) + " has no SSR entry to guarantee; an ordinary draw instead");
            return DrawOne(box, d, false, rare);
        }
        // The draw has two stages: first an entry of the box, then an item of that entry's pool.
        // Each stage takes its own number from the stream.
        const std::optional<std::size_t> at = Pick(weights, d);
        if (!at) return std::nullopt;
        const cfg::item::RewardInPools& entry = box.ItemPools[*at];
        std::vector<float> itemWeights;
        // The reference is set here: entries without one had weight 0, and Pick does not return
        // those.
        for (const cfg::PoolItem& item : entry.Pools.ID_Ref->ItemPools) itemWeights.push_back(item.Weight);
        const std::optional<std::size_t> item = Pick(itemWeights, d);
        if (!item) return std::nullopt;
        // Rarity follows the chosen entry, not the item picked inside it, and is reported for
        // lucky ordinary draws too.
        if (rare) *rare = quality(entry) >= kSsr;
        // The amount comes from the box entry, and one of 0 or less still gives 1.
        return std::pair{entry.Pools.ID_Ref->ItemPools[*item].ID, std::max<std::int64_t>(1, entry.Pools.Num)};
    }

    // What is to be handed over, drawn or bought. Equipment appears in both lists: item 501 twice
    // stands in items with amount 2 and in pieces as 501, 501. Grant subtracts one from the other.
    struct Drawn {
        Rewards items;                     // in draw order, for the reward popup
        std::vector<std::int32_t> pieces;  // equipment among them, one id per draw
    };

    // Equipment to make pieces of; more than a bag holds is broken data.
    static bool AddPieces(ServiceCall& c, Drawn& into, std::int32_t id, std::int64_t count) {
        // Checked before the insert below, which would otherwise build a list as long as the
        // design data says.
        if (count > Armoury::kMaxPieces) {
            Log("item " + std::to_string(id) + " x" + std::to_string(count) +
                " is more equipment than a bag holds");
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "broken shop design data");
            return false;
        }
        into.pieces.insert(into.pieces.end(), static_cast<std::size_t>(count), id);
        return true;
    }

    // `count` draws of the box; the equipment box counts toward its guarantee.
    std::optional<Drawn> DrawBox(ServiceCall& c, ShopState& s, const cfg::Shop::CardPoolCfg& box,
                                 std::int32_t count, Stream& stream) {
        Drawn out;
        // Decided by the box's own type and not by the requested kind, so the guarantee follows
        // the pool actually drawn from.
        const bool equipment = box.Type == cfg::CardPoolType::EquipPool;
        const auto* pity = tables->EquipLotteryBaoDi();
        for (std::int32_t i = 0; i < count; ++i) {
            bool guaranteed = false;
            if (equipment) {
                // Raised before the comparison so that the current draw counts: with a window of
                // 10 and 9 stored, this draw makes 10 and is the guaranteed one.
                s.set_accumulatelotteryequipnum(std::max(0, s.accumulatelotteryequipnum()) + 1);
                // Asked again for each draw, since a guarantee used earlier in the same batch
                // raises the used count and may change the window. A window of 0 means no
                // guarantee.
                const std::int32_t window =
                    pity ? cfg::Rules::PityWindow(*pity, std::max(0, s.usedequipbaodicount())) : 0;
                guaranteed = window > 0 && s.accumulatelotteryequipnum() >= window;
            }
            bool rare = false;
            const auto got = DrawOne(box, DrawsOf(c.userId, stream), guaranteed, &rare);
            if (!got) {
                // Earlier draws of the batch are dropped with the caller's copies of state and
                // stream; nothing has been paid or saved yet.
                Refuse(c.reply, ::Oru::ErrorCode_Fail,
                       "box " + std::to_string(box.ID) + " has nothing to draw");
                return std::nullopt;
            }
            // A rare draw restarts the count however it came about, but only a guaranteed one
            // raises the used count. If the box had no SSR entry to guarantee and gave an ordinary
            // item, the count stays at or above the window and the next draw is guaranteed again.
            if (equipment && rare) {
                if (guaranteed) s.set_usedequipbaodicount(std::max(0, s.usedequipbaodicount()) + 1);
                s.set_accumulatelotteryequipnum(0);
            }
            Merge(out.items, got->first, got->second);
            const auto* item = tables->Item() ? tables->Item()->GetOrDefault(got->first) : nullptr;
            if (item && item->Type == Armoury::kEquipItemType && !AddPieces(c, out, got->first, got->second))
                return std::nullopt;
        }
        return out;
    }

    // Pays, grants and keeps a draw's outcome; false with the refusal set
    // when the equipment bag cannot take its pieces.
    bool Grant(ServiceCall& c, const Rewards& cost, const Drawn& drawn, const ShopState& s, Stream& stream) {
        // The state passed in must already hold the request's changes, counts included, because
        // this method saves it as it is. Refusals and the exception below come before the first
        // write.
        Armoury armoury(store, tables, c.userId);
        if (!drawn.pieces.empty()) {
            if (armoury.Unreadable())
                throw std::runtime_error("the stored equipment of player " + std::to_string(c.userId) +
                                         " do not decode");
            // The outcome is taken whole or not at all: with 95 pieces in a bag of 100, a ten draw
            // with 6 pieces is refused along with its other items.
            if (armoury.BagCount() + static_cast<int>(drawn.pieces.size()) > armoury.BagLimit()) {
                Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "装备背包已满");
                return false;
            }
        }
        // Equipment becomes pieces; what the catalogue cannot make one of stays an item.
        Rewards rest;
        // Removes what goes to the armoury: 501 with amount 2 and two pieces of 501 leaves 0,
        // while an item without pieces keeps its full amount.
        for (const auto& [id, n] : drawn.items) {
            const auto pieces = std::count(drawn.pieces.begin(), drawn.pieces.end(), id);
            Merge(rest, id, n - static_cast<std::int64_t>(pieces));
        }
        // TakePieces removes from the list what it can turn into a piece; whatever is still in it
        // joins the ordinary items.
        for (const std::int32_t id : drawn.pieces) {
            Rewards one = One(id, 1);
            armoury.TakePieces(one);
            for (const auto& [left, n] : one) Merge(rest, left, n);
        }
        // Cost, items, equipment and state are written as one, so a failure between them cannot
        // leave a player charged without goods or a free draw unspent. A free draw comes here with
        // an empty cost.
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            if (!rest.empty()) store.Grant(c.userId, rest);
            armoury.Save();
            Save(c.userId, s, stream);
        });
        // Reported after the writes, so that balances are the new ones. The popup gets the full
        // drawn list, equipment included, not just the items that stayed items.
        ReportGranted(store, c.reply, c.userId, Both(cost, rest), drawn.items);
        armoury.ReportMade(c.reply);
        return true;
    }

    // The box the player's privilege level draws from, when it may draw.
    const cfg::Shop::CardPoolCfg* Box(ServiceCall& c, std::int32_t kind,
                                      const cfg::Shop::PrivilegeCfg** row) {
        // Reads tables directly, so Open has to come first.
        if (!DesignDataReady(c, tables->Privilege() && tables->EquipLotteryCost() && tables->Item(), "draw"))
            return nullptr;
        // The bound matches the kinds BoxOf knows, and SingleLottery relies on it when it treats
        // any kind but 0 and 1 as the pet box.
        if (kind < 0 || kind > 2) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "no box kind " + std::to_string(kind));
            return nullptr;
        }
        if (kind == 2 && !Unlocked(c.userId, kPetBoxFunction)) {
            Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "the pet box is not unlocked");
            return nullptr;
        }
        *row = VipRow(c.userId);
        // A non-null box implies that the row is set too; MultipleLottery dereferences the row on
        // the strength of that.
        const cfg::Shop::CardPoolCfg* box = *row ? BoxOf(**row, kind) : nullptr;
        if (!box)
            Refuse(c.reply, ::Oru::ErrorCode_Fail,
                   "no box of kind " + std::to_string(kind) + " at this level");
        return box;
    }

    // The cost of `size` from the box, chosen as the client chooses it.
    std::optional<Rewards> Cost(ServiceCall& c, const cfg::Shop::CardPoolCfg& box, cfg::LotteryType size) {
        // The step comes from the highest elite chapter passed and is 0 without that table.
        const std::int32_t step =
            tables->EliteChapter() ? cfg::Rules::EliteShopStep(
                                         *tables->EliteChapter(),
                                         store.Load(c.userId, Records::kEliteChapters).passhighestchapter())
                                   : 0;
        const cfg::Rules::Holding held = Holds(HeldItems(store, c.userId));
        // DrawCost is given a test of what the player holds, so its choice can depend on it. The
        // chosen cost must still be affordable, which is checked separately below.
        const cfg::item::Simple* cost =
            cfg::Rules::DrawCost(&box, box.Type, size, tables->EquipLotteryCost(), step,
                                 [&held](std::int32_t id, std::int64_t num) { return held(id) >= num; });
        if (!cost) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "box " + std::to_string(box.ID) + " has no cost");
            return std::nullopt;
        }
        if (!Affords(store, c.userId, One(cost->Id, cost->Num))) {
            Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
            return std::nullopt;
        }
        // Only names the cost; the payment happens in Grant, after the draws have succeeded.
        return One(cost->Id, cost->Num);
    }

    void SingleLottery(ServiceCall& c) {
        if (!Open(c)) return;
        const std::int32_t kind = c.request.shopsinglelotteryrequest().cardpooltype();
        const cfg::Shop::PrivilegeCfg* row = nullptr;
        const cfg::Shop::CardPoolCfg* box = Box(c, kind, &row);
        if (!box) return;
        Stream stream;
        ShopState s = Load(c.userId, stream);
        // Read before any change, because the reply derives the remaining count from this value.
        const std::int32_t free = kind == 0   ? s.freelotteryequipnum()
                                  : kind == 1 ? s.freelotterycheatsnum()
                                              : s.freelotterypetnum();
        Rewards cost;
        // A free draw is used up before anything is charged, and cost then stays empty. The
        // lowered count lives only in the copy until Grant saves it, so a refused draw does not
        // spend it.
        if (free < 1) {
            const std::optional<Rewards> paid = Cost(c, *box, cfg::LotteryType::SingleLottery);
            if (!paid) return;
            cost = *paid;
        } else if (kind == 0) {
            s.set_freelotteryequipnum(free - 1);
        } else if (kind == 1) {
            s.set_freelotterycheatsnum(free - 1);
        } else {
            s.set_freelotterypetnum(free - 1);
        }
        const std::optional<Drawn> drawn = DrawBox(c, s, *box, 1, stream);
        if (!drawn) return;
        // Must come before Grant, which saves the state. A free draw has an empty cost and adds
        // nothing.
        CountStick(s, *box, cost, 1);
        if (!Grant(c, cost, *drawn, s, stream)) return;
        auto* r = c.reply.mutable_singlelotteryresponse();
        r->set_cardpooltype(kind);
        r->set_freelotterynum(std::max(0, free - (free >= 1 ? 1 : 0)));
        r->set_accumulatelotteryequipnum(s.accumulatelotteryequipnum());
        r->set_usedequipbaodicount(s.usedequipbaodicount());
        Succeed(c.reply);
    }

    // Today's equipment draws paid with the Stick currency.
    void CountStick(ShopState& s, const cfg::Shop::CardPoolCfg& box, const Rewards& cost,
                    std::int32_t draws) const {
        const std::int32_t stick = ItemIdByFlag("Stick");
        if (box.Type != cfg::CardPoolType::EquipPool || stick == 0) return;
        // Adds the number of draws and not the Stick paid: a batch of 10 counts 10 whatever it
        // cost.
        for (const auto& [id, n] : cost)
            if (id == stick)
                s.set_todayusedsticklotteryequipcount(std::max(0, s.todayusedsticklotteryequipcount()) +
                                                      draws);
    }

    void MultipleLottery(ServiceCall& c) {
        if (!Open(c)) return;
        const auto& req = c.request.shopmultiplelotteryrequest();
        const cfg::Shop::PrivilegeCfg* row = nullptr;
        const cfg::Shop::CardPoolCfg* box = Box(c, req.cardpooltype(), &row);
        if (!box) return;
        const std::int32_t size = req.lotterytype();
        // Checked before the equipment box replaces the size, so an unknown batch kind is refused
        // for that box too.
        if (size != static_cast<std::int32_t>(cfg::LotteryType::TenLottery) &&
            size != static_cast<std::int32_t>(cfg::LotteryType::HundredLottery))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no batch of kind " + std::to_string(size));
        // The equipment box has only its ten draw, which the client shows and
        // checks whatever batch it sends.
        const bool equipment = box->Type == cfg::CardPoolType::EquipPool;
        const auto kind = equipment ? cfg::LotteryType::TenLottery : static_cast<cfg::LotteryType>(size);
        // The privilege row can change how many draws an equipment batch has, while its cost is
        // still looked up as a ten draw.
        const std::int32_t count =
            equipment ? (row->EquipTenLotteryCount > 0 ? row->EquipTenLotteryCount : kTenDraws)
            : kind == cfg::LotteryType::TenLottery ? kTenDraws
                                                   : kHundredDraws;
        // Priced before the state is loaded, so a player who cannot pay causes neither a day turn
        // nor a draw. Free counts are not used for batches.
        const std::optional<Rewards> cost = Cost(c, *box, kind);
        if (!cost) return;
        Stream stream;
        ShopState s = Load(c.userId, stream);
        const std::optional<Drawn> drawn = DrawBox(c, s, *box, count, stream);
        if (!drawn) return;
        CountStick(s, *box, *cost, count);
        if (!Grant(c, *cost, *drawn, s, stream)) return;
        auto* r = c.reply.mutable_shopmultiplelotteryresponse();
        r->set_accumulatelotteryequipnum(s.accumulatelotteryequipnum());
        r->set_todayusedsticklotteryequipcount(s.todayusedsticklotteryequipcount());
        r->set_usedequipbaodicount(s.usedequipbaodicount());
        Succeed(c.reply);
    }

    // --- ads, energy, the day ------------------------------------------------

    // The idle gold of a minute at the highest chapter passed, with the privilege's bonus.
    std::int64_t IdleGoldPerMinute(std::int64_t userId, std::int32_t gold) const {
        // A player who has passed no chapter is treated as being at chapter 1, so the lookup does
        // not ask for chapter 0.
        const std::int32_t chapter = std::max(1, store.Load(userId, Records::kChapters).passhighestchapter());
        const auto* row = tables->ChapterReward() ? tables->ChapterReward()->GetOrDefault(chapter) : nullptr;
        if (!row) return 0;
        const cfg::Shop::PrivilegeCfg* vip = VipRow(userId);
        // The gain is in percent: 50 gives a factor of 1.5, and without a privilege row the factor
        // is 1.
        const float bonus = vip ? static_cast<float>(vip->HangUpGoldGain) / 100.0f + 1.0f : 1.0f;
        float perMinute = 0;
        // Sums the expected amount, with chances above 1 counted as 1. An entry of 50 gold at
        // chance 0.5 adds 25; with a factor of 1.5 that is 37.5, cut to 37.
        for (const auto& r : row->HangUpSimpleReward)
            if (r.Item.Id == gold)
                perMinute += static_cast<float>(r.Item.Num) * std::min(r.Probability, 1.0f);
        return static_cast<std::int64_t>(perMinute * bonus);
    }

    void WatchResAd(ServiceCall& c) {
        if (!Open(c)) return;
        const auto& req = c.request.shopwatchadrequest();
        // An unset field would read as the enum's default and pay out a kind the client did not
        // ask for.
        if (!req.has_watchadtype()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no payout kind");
        const cfg::Vertical& v = *Vertical();
        Stream stream;
        ShopState s = Load(c.userId, stream);
        std::int32_t left = 0;
        Rewards got;
        // Only collects the remaining count and the payout; nothing is changed until the count has
        // been checked once for all kinds.
        switch (req.watchadtype()) {
            case ::App::ShopWatchAdType_Energy:
                left = s.watchadgetenergynum();
                Merge(got, v.ShopSellEnergy().Id, v.ShopSellEnergy().Num);
                break;
            case ::App::ShopWatchAdType_Stick:
                left = s.watchadgetsticknum();
                Merge(got, v.ShopSellStick().Id, v.ShopSellStick().Num);
                break;
            case ::App::ShopWatchAdType_Gold:
                left = s.watchadgetgoldnum();
                // The gold is the per-minute amount, already cut to a whole number, times Time: 37
                // a minute with a Time of 120 gives 4440. A negative Time pays nothing.
                Merge(got, v.ShopSellGold().ItemId,
                      IdleGoldPerMinute(c.userId, v.ShopSellGold().ItemId) *
                          std::max(0, v.ShopSellGold().Time));
                break;
            case ::App::ShopWatchAdType_CollegeBadge:
                left = s.watchadgetcollegebadgenum();
                Merge(got, v.WatchAdGetCollegeBadge().Id, v.WatchAdGetCollegeBadge().Num);
                break;
            default:
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no payout kind");
        }
        if (left < 1) return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "今日次数已用完");
        switch (req.watchadtype()) {
            case ::App::ShopWatchAdType_Energy:
                s.set_watchadgetenergynum(left - 1);
                break;
            case ::App::ShopWatchAdType_Stick:
                s.set_watchadgetsticknum(left - 1);
                break;
            case ::App::ShopWatchAdType_Gold:
                s.set_watchadgetgoldnum(left - 1);
                break;
            // Can only be the college badge here, since the first switch has returned for kinds it
            // does not know.
            default:
                s.set_watchadgetcollegebadgenum(left - 1);
                break;
        }
        // The payout and the lowered count are stored together, so an ad cannot pay without being
        // counted.
        store.Atomically([&] {
            if (!got.empty()) store.Grant(c.userId, got);
            Save(c.userId, s, stream);
        });
        // The reply carries the counts of all four kinds, not only the one that changed.
        auto* r = c.reply.mutable_shopwatchadnumchangeresponse();
        r->set_watchadgetenergynum(s.watchadgetenergynum());
        r->set_watchadgetgoldnum(s.watchadgetgoldnum());
        r->set_watchadgetsticknum(s.watchadgetsticknum());
        r->set_watchadgetcollegebadgenum(s.watchadgetcollegebadgenum());
        ReportGranted(store, c.reply, c.userId, got, got);
        Succeed(c.reply);
    }

    void BuyEnergy(ServiceCall& c) {
        if (!Open(c)) return;
        const cfg::Shop::PrivilegeCfg* row = VipRow(c.userId);
        // VipRow can return null, and both the daily limit and the price are read from that row.
        if (!DesignDataReady(c, row != nullptr, "privilege")) return;
        Stream stream;
        ShopState s = Load(c.userId, stream);
        const std::int32_t done = std::max(0, s.todayalreadybuyenergytimes());
        // With 3 purchases a day and 3 done the difference is 0, which refuses. A higher privilege
        // level is read afresh on each request, so a raised limit counts the same day.
        if (row->EverydayBuyEnergyTimes - done < 1)
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "今日次数已用完（升级特权可获得更多次数）");
        const Rewards cost = One(row->BuyEnergyCost.Id, row->BuyEnergyCost.Num);
        if (!Affords(store, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
        const cfg::item::Simple& energy = Vertical()->SellEnergy();
        const Rewards got = One(energy.Id, energy.Num);
        // Raised in the copy before the transaction, which stores it along with the payment and
        // the energy.
        s.set_todayalreadybuyenergytimes(done + 1);
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            if (!got.empty()) store.Grant(c.userId, got);
            Save(c.userId, s, stream);
        });
        c.reply.mutable_buyenergyresponse()->set_todayalreadybuyenergytimes(s.todayalreadybuyenergytimes());
        ReportGranted(store, c.reply, c.userId, Both(cost, got), got);
        Succeed(c.reply);
    }

    void EnterBuyEnergy(ServiceCall& c) {
        if (!Open(c)) return;
        Stream stream;
        ShopState s = Load(c.userId, stream);
        // Stays set until RollDay clears it on the next day.
        s.set_todayisenterbuyenergy(true);
        Save(c.userId, s, stream);
        c.reply.mutable_enterbuyenergyresponse()->set_todayisenterbuyenergy(true);
        Succeed(c.reply);
    }

    // The whole state, its day turned: the new day's reply and the snapshot's.
    void Snapshot(ServiceCall& c) {
        // Asks for the design data but not for an open shop, so a player who has not unlocked it
        // still gets the state. Load may write here when the day turns.
        if (!Ready(c)) return;
        Stream stream;
        *c.reply.mutable_getshopdataresponse()->mutable_shopdata() = Load(c.userId, stream);
        Succeed(c.reply);
    }

    // --- the merchant and the black market -----------------------------------

    void EnterMerchant(ServiceCall& c) {
        if (!Open(c)) return;
        Stream stream;
        ShopState s = Load(c.userId, stream);
        // The mark comes back with the next automatic refresh; a manual one leaves it off.
        s.set_isshowxingshangreddot(false);
        Save(c.userId, s, stream);
        c.reply.mutable_enterxingshangresponse()->set_isshowxingshangreddot(false);
        Succeed(c.reply);
    }

    void RefreshMerchant(ServiceCall& c) {
        if (!Open(c)) return;
        const bool manual = c.request.refreshxingshangresrequest().ismanualrefresh();
        Stream stream;
        ShopState s = Load(c.userId, stream);
        const std::int64_t now = clock();
        Rewards cost;
        if (manual) {
            // Only manual refreshes use up this count and cost anything; automatic ones are bound
            // by their times alone.
            if (s.xingshangrefreshnum() < 1)
                return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "今日刷新次数已用完");
            const cfg::item::Simple& price = Vertical()->XingShangRefreshCost();
            cost = One(price.Id, price.Num);
            if (!Affords(store, c.userId, cost))
                return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
            s.set_xingshangrefreshnum(s.xingshangrefreshnum() - 1);
        } else if (!MerchantDue(s, now)) {
            // The client stops asking for the refresh times before this one.
            c.reply.mutable_refreshxingshangresresponse()->set_thisrefreshtime(static_cast<double>(now));
            // The time is put into the reply before the refusal, which therefore still carries it.
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the merchant's goods are not due a refresh");
        }
        // Reached only after the refusals above, so a rejected request draws nothing from the
        // stream.
        RollMerchant(c.userId, s, stream);
        // A manual refresh moves this time too: done at 13:00, it also uses up an automatic one
        // that had been due since 12:00.
        s.set_xingshanglastrefreshtime(static_cast<double>(now));
        // Goods the player did not ask for are news.
        s.set_isshowxingshangreddot(!manual);
        // For an automatic refresh the cost is empty, and only the new goods, time and stream
        // count change.
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            Save(c.userId, s, stream);
        });
        auto* r = c.reply.mutable_refreshxingshangresresponse();
        r->set_xingshangrefreshnum(s.xingshangrefreshnum());
        r->set_thisrefreshtime(s.xingshanglastrefreshtime());
        *r->mutable_reslist() = s.xingshangreslist();
        r->set_isshowxingshangreddot(s.isshowxingshangreddot());
        if (!cost.empty()) ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
    }

    // Pays the price and grants the goods; equipment arrives as pieces.
    bool Sell(ServiceCall& c, const cfg::item::Simple& price, const cfg::item::Simple& goods,
              const ShopState& s, Stream& stream) {
        // The caller has already raised the purchase count in the state; Grant saves it with the
        // payment, and a refusal leaves the stored count as it was.
        const Rewards cost = One(price.Id, price.Num);
        if (!Affords(store, c.userId, cost)) {
            Refuse(c.reply, ::Oru::ErrorCode_LackItems, "道具不足");
            return false;
        }
        // A purchase is put in the form of a draw's outcome, so that it gets the same bag check,
        // piece making and report as a drawn item.
        Drawn sold;
        Merge(sold.items, goods.Id, goods.Num);
        const auto* item = tables->Item() ? tables->Item()->GetOrDefault(goods.Id) : nullptr;
        if (item && item->Type == Armoury::kEquipItemType && !AddPieces(c, sold, goods.Id, goods.Num))
            return false;
        return Grant(c, cost, sold, s, stream);
    }

    void ExchangeMerchant(ServiceCall& c) {
        if (!Open(c)) return;
        const auto& req = c.request.exchangexingshangresrequest();
        Stream stream;
        ShopState s = Load(c.userId, stream);
        ::App::XingShangResInfo* on = nullptr;
        // Both ids must match, so a good is bought only from the slot that offers it now. The
        // pointer leads into the loaded state, so raising the count through it changes what gets
        // saved.
        for (::App::XingShangResInfo& g : *s.mutable_xingshangreslist())
            if (g.id() == req.id() && g.parentid() == req.parentid()) on = &g;
        // The stored list says what is on offer, but price, content and limit come from the design
        // data. A good that has since left the data is therefore refused although it is still in
        // the list.
        const cfg::Shop::XingShangResCfg* slot =
            tables->XingShangRes() ? tables->XingShangRes()->GetOrDefault(req.parentid()) : nullptr;
        const cfg::Shop::XinShangResItem* const* found = slot ? slot->Res_Index.Find(req.id()) : nullptr;
        if (!on || !found || !*found)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "the merchant does not offer " + std::to_string(req.parentid()) + "/" +
                              std::to_string(req.id()));
        const cfg::Shop::XinShangResItem& goods = **found;
        // A limit of 0 or less means unlimited. With a limit of 2, the third purchase finds a
        // count of 2 and is refused.
        if (goods.PurchaseLimit > 0 && on->purchasenum() >= goods.PurchaseLimit)
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "已售罄");
        // Raised before Sell, which saves the state; raising it afterwards would lose the purchase
        // from the stored count.
        on->set_purchasenum(std::max(0, on->purchasenum()) + 1);
        // Copied for the reply, which is filled only when the sale went through.
        const ::App::XingShangResInfo bought = *on;
        if (!Sell(c, goods.CostItem, goods.ResContent, s, stream)) return;
        *c.reply.mutable_exchangexingshangresresponse()->mutable_resinfo() = bought;
        Succeed(c.reply);
    }

    void ExchangeBlackMarket(ServiceCall& c) {
        if (!Open(c)) return;
        const std::int32_t id = c.request.exchangeheishiresrequest().id();
        // The row alone decides whether the good exists; the stored list only supplies how many
        // were bought today.
        const cfg::Shop::HeiShiResCfg* row =
            tables->HeiShiRes() ? tables->HeiShiRes()->GetOrDefault(id) : nullptr;
        if (!row)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "the black market has no goods " + std::to_string(id));
        Stream stream;
        ShopState s = Load(c.userId, stream);
        ::App::HeiShiResInfo* on = nullptr;
        for (::App::HeiShiResInfo& g : *s.mutable_heishireslist())
            if (g.id() == id) on = &g;
        // Goods added to the data since the day began are on sale too.
        if (!on) {
            on = s.add_heishireslist();
            on->set_id(id);
            on->set_purchasenum(0);
        }
        if (row->PurchaseLimit > 0 && on->purchasenum() >= row->PurchaseLimit)
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "已售罄");
        // Counted before Sell for the same reason as the merchant's goods: the sale saves the
        // state as it finds it.
        on->set_purchasenum(std::max(0, on->purchasenum()) + 1);
        const ::App::HeiShiResInfo bought = *on;
        if (!Sell(c, row->CostItem, row->ResContent, s, stream)) return;
        *c.reply.mutable_exchangeheishiresresponse()->mutable_resinfo() = bought;
        Succeed(c.reply);
    }
};

// Impl is initialised by position, so the order of its members has to match the order given here.
CommerceShop::CommerceShop(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                           std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

CommerceShop::~CommerceShop() = default;

std::vector<Route> CommerceShop::Routes() {
    // Each handler holds its own share of Impl, so the routes stay usable even after the
    // CommerceShop itself is gone.
    auto i = impl_;
    namespace E = Oru::Endpoints;
    // Opening the shop and entering a new day share one handler, because Load turns the day
    // whenever that is due.
    return {
        {E::kGetShopData, [i](ServiceCall& c) { i->Snapshot(c); }},
        {E::kShopEnterNewDay, [i](ServiceCall& c) { i->Snapshot(c); }},
        {E::kShopSingleLottery, [i](ServiceCall& c) { i->SingleLottery(c); }},
        {E::kShopMultipleLottery, [i](ServiceCall& c) { i->MultipleLottery(c); }},
        {E::kShopWatchResAd, [i](ServiceCall& c) { i->WatchResAd(c); }},
        {E::kBuyEnergy, [i](ServiceCall& c) { i->BuyEnergy(c); }},
        {E::kEnterBuyEnergy, [i](ServiceCall& c) { i->EnterBuyEnergy(c); }},
        {E::kEnterXingShang, [i](ServiceCall& c) { i->EnterMerchant(c); }},
        {E::kRefreshXingShangRes, [i](ServiceCall& c) { i->RefreshMerchant(c); }},
        {E::kExchangXingShangRes, [i](ServiceCall& c) { i->ExchangeMerchant(c); }},
        {E::kExchangeHeiShiRes, [i](ServiceCall& c) { i->ExchangeBlackMarket(c); }},
    };
}

// The shop is an optional part of the login: a failure here is logged and the login goes on
// without it.
void CommerceShop::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    try {
        // Neither Ready nor Open is asked. Without the design data Load still returns a state,
        // only with its day not turned.
        Impl::Stream stream;
        *reply.mutable_getshopdataresponse()->mutable_shopdata() = impl_->Load(player.userId, stream);
    } catch (const std::exception& e) {
        Log(std::string("login without the shop: ") + e.what());
        // Makes sure the reply has no shop data at all after a failure, where an empty message
        // would look like a real state.
        reply.clear_getshopdataresponse();
    }
}

}  // namespace PlayServer::Services
