/*
 * Runs the shop on the client: card draws, a merchant whose goods are refreshed at set times,
 * black-market exchanges, energy purchases, reward adverts and paid goods. An action is first
 * checked locally against ShopModel and the design data, then sent through _api; the reply is
 * written to the model, and an event tells the screens to read it again. A looping one-second
 * timer started in OnInit drives the day change and the merchant's refresh. Other features are
 * reached through Hooks, which the constructor fills with defaults. Callbacks that can outlive the
 * system hold a weak pointer to alive_ and test it before touching members. OnInit has to run
 * before the requests, since it creates _api.
 */
#include "App/Runtime/Commerce/ShopSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/EliteRules.h"
#include "App/Config/Rules/ShopRules.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonGetResView.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {

using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;

// Callers test the result for null, so a call made without tables ends in an empty answer or an
// early return.
const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

const cfg::Vertical* Vertical() {
    const cfg::Tables* t = Tables();
    return t ? t->Vertical() : nullptr;
}

// A refusal was already shown to the player by the transport.
bool Refused(const ReplyPtr& reply) {
    return !Common::Succeeded(reply);
}

// The same, keeping the server's message in the log.
bool RefusedLogged(const ReplyPtr& reply) {
    // A null reply is logged as an empty message. Callers dereference the reply right after a
    // false result, so Succeeded has to be false for a null one.
    if (Common::Succeeded(reply)) return false;
    Vell::Log::Error(reply ? reply->result().errmsg() : std::string());
    return true;
}

// Takes the result of a has_...() test. Reading an unset protobuf submessage yields a default
// instance, so without this guard a successful reply lacking its message would overwrite the
// model's counters with zeros.
bool Lacks(bool has, const char* what) {
    if (has) return false;
    Vell::Log::Warning(fmt::format("shop: a {} reply without its message; nothing applied", what));
    return true;
}

// Products of design-data amounts stop at the largest count rather than wrap.
std::int64_t Times(std::int64_t a, std::int64_t b) {
    // The signs alone decide which end to stop at, because a product with a zero factor cannot
    // overflow. The largest count times 2 gives the maximum; the same count times -2 gives the
    // minimum.
    std::int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
}

// The text goes into the "type" property of the "treasure" statistics event, so changing a string
// here changes the values being reported. A type outside the three cases is reported as an empty
// string.
const char* PoolName(cfg::CardPoolType type) {
    switch (type) {
        case cfg::CardPoolType::EquipPool:
            return "装备";
        case cfg::CardPoolType::CheatsPool:
            return "心法";
        case cfg::CardPoolType::PetPool:
            return "宠物";
    }
    return "";
}

// Tests raw integers, including those from a server reply, before they are treated as a pool. It
// relies on the pool types being numbered without gaps from EquipPool to PetPool; a pool numbered
// outside that range would be turned away by both draw methods.
bool IsPool(std::int32_t type) {
    return type >= static_cast<std::int32_t>(cfg::CardPoolType::EquipPool) &&
           type <= static_cast<std::int32_t>(cfg::CardPoolType::PetPool);
}

// The same single-draw row names the adverts for free resources in WatchResAd as well as those in
// SingleLottery.
std::string ShopAdName() {
    const cfg::Tables* t = Tables();
    const cfg::ADInfoCfg* ad =
        t && t->ADInfo() ? t->ADInfo()->GetByADType(cfg::ADInfoType::ADShopSingleDraw) : nullptr;
    if (ad == nullptr) {
        Vell::Log::Error("shop: the advert table has no shop-draw row; the advert plays unnamed");
        return {};
    }
    return std::string(ad->ADName);
}

}  // namespace

// Fills the hooks with defaults that look up their source when called, not now, because other
// features may not be registered yet during construction. The methods below test a hook before
// using it, so an emptied hook means a refusal, a zero or no action. Several lambdas capture this,
// so a copy of Hooks must not be used after the system is gone.
ShopSystem::ShopSystem() {
    ShopSystemHooks& h = Hooks;
    h.IsEnough = [](std::int32_t id, std::int64_t num) {
        const auto items = Common::ItemManager::Instance();
        return items != nullptr && items->IsEnough(id, num);
    };
    h.ItemCfg = [](std::int32_t id) -> const cfg::Items::ItemCfg* {
        const auto items = Common::ItemManager::Instance();
        return items ? items->GetItemCfg(id) : nullptr;
    };
    h.PrivilegeLevel = [this] {
        const auto* q = Query<Common::IPrivilegeQueries>();
        return q ? q->PrivilegeLevel() : 0;
    };
    // With the default hooks, a missing privilege feature also makes PrivilegeLevel answer 0, so
    // the fallback asks for the level 0 row.
    h.CurPrivilegeCfg = [this]() -> const cfg::Shop::PrivilegeCfg* {
        const auto* q = Query<Common::IPrivilegeQueries>();
        // Without a privilege feature the player holds the level the shop's pools go by.
        return q ? q->CurPrivilegeCfg() : CurrVipLevelRow();
    };
    h.ADIsCostItem = [this] {
        const auto* q = Query<Common::IPlayerQueries>();
        return q != nullptr && q->ADIsCostItem();
    };
    // Forget lets the advert's task run without being awaited; the outcome comes back solely
    // through done.
    h.WatchRewardAd = [](const std::string& adName, std::function<void(bool)> done) {
        Common::StaticHelper::WatchRewardAd(std::move(done), adName).Forget();
    };
    // Without elite chapter queries the highest passed chapter counts as 0, and without the table
    // the step is 0.
    h.ShopEquipStep = [this] {
        const cfg::Tables* t = Tables();
        if (t == nullptr || t->EliteChapter() == nullptr) return 0;
        const auto* elite = Query<Common::IEliteChapterQueries>();
        return cfg::Rules::EliteShopStep(*t->EliteChapter(), elite ? elite->PassHighestChapter() : 0);
    };
    h.PassingChapter = [this] {
        const auto* q = Query<Common::IChapterQueries>();
        return q ? q->PassingChapter() : 0;
    };
    h.ChapterHangUpGoldGainAndAdd = [this] {
        const auto* q = Query<Common::IHangUpGoldQueries>();
        return q ? q->ChapterHangUpGoldGainAndAdd() : std::int64_t{0};
    };
    h.IsCanPay = [] { return Common::StaticHelper::IsCanPay(); };
    h.IsAuditPassed = [] { return Common::StaticHelper::IsAuditPassed(); };
    h.PayBuyProduct = [](const std::string& packageId) { Common::PayBuyProduct(packageId); };
    h.Track = [](const std::string& name, const Oru::App::Stats::StatsProperties& props) {
        Common::Track(name, &props);
    };
    h.OpenView = [](const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
        Oru::Core::UI::UIManager::OpenByName(name, std::move(param));
    };
}

// Stops the ticks. Replies still on their way hold weak pointers to alive_, which they test before
// using the system.
ShopSystem::~ShopSystem() {
    _timer.Cancel();
}

// Null when the system has no architecture. The hooks that use it then answer with a neutral value
// such as level 0, chapter 0 or false.
template <class T>
const T* ShopSystem::Query() const {
    auto* game = GetArchitecture();
    return game ? game->template GetUtility<T>() : nullptr;
}

ShopModel* ShopSystem::Model() const {
    return GetModel<ShopModel>();
}

// Can be run again: the subscriptions are cleared and the timer is cancelled before new ones are
// made, otherwise a message would be handled twice and two timers would tick side by side. The
// multiple draw goes back to ten cards.
void ShopSystem::OnInit() {
    _currLotteryType = cfg::LotteryType::TenLottery;
    _api = std::make_unique<ShopApi>();
    const std::weak_ptr<bool> alive = alive_;
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::ShopWatchAdNumChangeResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (msg && alive.lock()) OnWatchAdNumChange(msg.get());
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::PurchaseShopResResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (msg && alive.lock()) OnPurchaseNewRes(msg.get());
        }));
    // The callback of EnterNewDay applies no data of its own; a shop snapshot gets into the model
    // through this subscription.
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GetShopDataResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (msg && alive.lock()) OnUpdateShopData(msg.get());
        }));
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        1.0f,
        [this, alive] {
            if (alive.lock()) RefreshTime();
        },
        Vell::TimerSettings().Loop());
}

// Stops the timer and the pushed messages, but leaves _api, the model and alive_ as they are, so a
// reply to a request already sent is still applied. OnInit is needed to start ticking again.
void ShopSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
}

// ---- The timer and the day rollover ----

void ShopSystem::RefreshTime() {
    // The day check comes first because it raises _isRefreshing while its request is out. At
    // midnight the merchant's last refresh also falls on an earlier day, so without the flag the
    // same tick would send a merchant refresh next to the day request.
    EnterNewDay();
    if (!_isRefreshing) XingShangResCanRefresh();
}

// True when the last login lies on an earlier local day: with a login at 23:50 and the clock now
// at 00:01, the day is new. The last comparison covers a clock that stands behind the login time;
// the days differ then too, but no new day has begun.
bool ShopSystem::IsNewDay() const {
    const ShopModel* m = Model();
    if (m == nullptr) return false;
    if (TimeUtil::IsSameDay(ShopModel::GetNowTime(), TimeUtil::ToLocalDateTime(m->LastLoginTime)))
        return false;
    return m->LastLoginTime < TimeUtil::CurrentUnixTime();
}

void ShopSystem::EnterNewDay() {
    // Asked each second until the server's snapshot moves the day.
    if (!_api || !IsNewDay()) return;
    // The callback lowers the flag without looking at the result, so a refused request does not
    // keep the merchant checks stopped.
    _isRefreshing = true;
    _api->EnterNewDay([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr&) {
        if (alive.lock()) _isRefreshing = false;
    });
}

// Pausing holds back both the day change and the merchant checks. Nothing is lost by it, because
// the checks compare stored times with the clock and do not count ticks; the first tick after
// resuming catches up.
void ShopSystem::SetTimeKeepStatus(bool isOpen) {
    if (isOpen)
        _timer.Resume();
    else
        _timer.Pause();
}

bool ShopSystem::IsTimeKeeping() const {
    return _timer.IsActive() && !_timer.IsPaused();
}

// dynamic_cast turns a null or differently typed message into null, which is ignored. The model is
// updated before the events go out, so listeners that read it see the new snapshot. The energy
// event is sent whether or not its flag changed.
void ShopSystem::OnUpdateShopData(const google::protobuf::Message* obj) {
    const auto* data = dynamic_cast<const ::Server::GetShopDataResponse*>(obj);
    ShopModel* m = Model();
    if (data == nullptr || m == nullptr) return;
    m->UpdateShopData(data);
    SendEvent(ShopDataUpdateEvent{});
    SendEvent(TodayNotEnterEnergyEvent{});
}

// ---- Gacha ----

void ShopSystem::SetLotteryStatus(cfg::LotteryType type) {
    // Stored without a check and used by the next MultipleLottery; a single draw does not look at
    // it.
    _currLotteryType = type;
    SendEvent(LotteryTypeChangeEvent{});
}

// With no IsEnough hook set, the answer is that the player cannot pay.
bool ShopSystem::CostIsEnough(const cfg::item::Simple& item) const {
    return Hooks.IsEnough && Hooks.IsEnough(item.Id, item.Num);
}

// The elite chapter step is looked up for the equip pool and is 0 for the other pools. The item
// check is handed to the rule so that it can take the player's holdings into account. The result
// can be null, which both draw methods treat as a draw that cannot be paid for.
const cfg::item::Simple* ShopSystem::GetDrawCardCost(const cfg::Shop::CardPoolCfg* cardPoolCfg,
                                                     cfg::CardPoolType cardType,
                                                     cfg::LotteryType lotteryType) const {
    const cfg::Tables* t = Tables();
    const std::int32_t step =
        cardType == cfg::CardPoolType::EquipPool && Hooks.ShopEquipStep ? Hooks.ShopEquipStep() : 0;
    return cfg::Rules::DrawCost(
        cardPoolCfg, cardType, lotteryType, t ? t->EquipLotteryCost() : nullptr, step,
        [this](std::int32_t id, std::int64_t num) { return Hooks.IsEnough && Hooks.IsEnough(id, num); });
}

// The event goes out even when no item is found, for example with id 0 for a draw without a cost
// row, so listeners must accept a null ItemCfg.
void ShopSystem::FaildLottery(std::int32_t id) {
    FaildLotteryEvent e;
    e.ItemCfg = Hooks.ItemCfg ? Hooks.ItemCfg(id) : nullptr;
    SendEvent(e);
}

// An equip draw goes straight to the server when it is free or affordable. For the other pools a
// free draw is earned by watching an advert, unless ADIsCostItem answers true: then the advert
// branch is skipped and the cost decides. A draw that cannot be paid ends in FaildLotteryEvent.
void ShopSystem::SingleLottery(cfg::CardPoolType poolType) {
    const ShopModel* m = Model();
    if (m == nullptr || !IsPool(static_cast<std::int32_t>(poolType))) return;
    // Checked against the level-0 pool whatever the player's level; the server prices the draw itself.
    const cfg::Shop::CardPoolCfg* pool = m->GetCurrCardPoolCfgByType(poolType);
    const cfg::item::Simple* cost = GetDrawCardCost(pool, poolType, cfg::LotteryType::SingleLottery);
    const bool free = m->GetFreeLotteryNumByType(poolType) >= 1;
    const bool affordable = cost != nullptr && CostIsEnough(*cost);
    if (poolType == cfg::CardPoolType::EquipPool) {
        if (free || affordable) return ToSingleLottery(poolType);
        return FaildLottery(cost ? cost->Id : 0);
    }
    if (free && !(Hooks.ADIsCostItem && Hooks.ADIsCostItem())) {
        if (!Hooks.WatchRewardAd) return;
        // The draw is requested after the advert reports a reward; an advert closed early sends
        // nothing and leaves the free count alone.
        Hooks.WatchRewardAd(ShopAdName(), [this, poolType, alive = std::weak_ptr<bool>(alive_)](bool earned) {
            if (earned && alive.lock()) ToSingleLottery(poolType);
        });
        return;
    }
    if (affordable) return ToSingleLottery(poolType);
    FaildLottery(cost ? cost->Id : 0);
}

// Sends the draw without repeating the checks of SingleLottery and takes nothing from the player's
// items here. On success the model comes first, then the event, then the statistics.
void ShopSystem::ToSingleLottery(cfg::CardPoolType poolType) {
    if (!_api) return;
    _api->SingleLottery(poolType, [this, poolType,
                                   alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock() || RefusedLogged(reply)) return;
        ShopModel* m = Model();
        if (m != nullptr && !Lacks(reply->has_singlelotteryresponse(), "single draw")) {
            const ::Server::SingleLotteryResponse& r = reply->singlelotteryresponse();
            // The free count goes to the pool named in the reply, not the one requested. That
            // number is a raw integer, so it is tested before the cast; an unknown pool loses its
            // free count, while the two equip counters below are still stored.
            if (IsPool(r.cardpooltype()))
                m->SetFreeLotteryNumByType(static_cast<cfg::CardPoolType>(r.cardpooltype()),
                                           r.freelotterynum());
            else
                Vell::Log::Warning(fmt::format("shop: a single draw names pool {}; its free count dropped",
                                               r.cardpooltype()));
            m->AccumulateLotteryEquipNum = r.accumulatelotteryequipnum();
            m->UsedEquipBaoDiCount = r.usedequipbaodicount();
        }
        // Sent even when the reply lacked its message, because the server has accepted the draw by
        // then.
        SendEvent(SuccessSingleLotteryEvent{});
        std::string item;
        // Reports the first reward as name and count, such as "Sword:1". An item without a design
        // row keeps its count, as in ":1", and a reply without rewards leaves the text empty.
        if (reply->has_commonreward() && reply->commonreward().items_size() > 0) {
            const ::App::ItemInfoData& first = reply->commonreward().items(0);
            const cfg::Items::ItemCfg* cfg = Hooks.ItemCfg ? Hooks.ItemCfg(first.id()) : nullptr;
            item = fmt::format("{}:{}", cfg ? std::string_view(cfg->Name) : std::string_view(), first.num());
        }
        if (!Hooks.Track) return;
        Oru::App::Stats::StatsProperties props;
        props.Set("type", std::string(PoolName(poolType)));
        props.Set("frequency", std::int32_t{1});
        props.Set("item", std::move(item));
        Hooks.Track("treasure", props);
    });
}

// Uses the kind chosen through SetLotteryStatus and keeps its own copy, so the cost check and the
// request agree. The reply is handled in ApplyMultipleLottery.
void ShopSystem::MultipleLottery(cfg::CardPoolType poolType) {
    const ShopModel* m = Model();
    if (m == nullptr || !IsPool(static_cast<std::int32_t>(poolType))) return;
    const cfg::Shop::CardPoolCfg* pool = m->GetCurrCardPoolCfgByType(poolType);
    const cfg::LotteryType kind = _currLotteryType;
    // Serves the statistics; the request itself carries kind. Equip pools are recorded as 10
    // whatever the kind, other pools as 10 or 100, and a kind that is neither ten nor hundred as
    // 0.
    std::int32_t count = 0;
    if ((pool != nullptr && pool->Type == cfg::CardPoolType::EquipPool) ||
        kind == cfg::LotteryType::TenLottery)
        count = 10;
    else if (kind == cfg::LotteryType::HundredLottery)
        count = 100;
    const cfg::item::Simple* cost = GetDrawCardCost(pool, poolType, kind);
    // Returns without an event when the cost is missing or too high, unlike the single draw, which
    // sends FaildLotteryEvent.
    if (cost == nullptr || !CostIsEnough(*cost) || !_api) return;
    // The row is found again on the reply: the design data may have been reloaded while the draw was out.
    const std::int32_t poolId = pool ? pool->ID : 0;
    _api->MultipleLottery(
        poolType, kind,
        [this, poolType, poolId, count, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            const cfg::Tables* t = Tables();
            const cfg::Shop::CardPoolCfg* drawn =
                t && t->CardPool() ? t->CardPool()->GetOrDefault(poolId) : nullptr;
            ApplyMultipleLottery(reply, poolType, drawn, count);
        });
}

// Stores the counters, announces the draw and then reports it. The event is sent even if the reply
// lacked its message, so listeners must cope with a null Reward, and with a null CardPoolCfg when
// the row could not be found again. Statistics need a reward.
void ShopSystem::ApplyMultipleLottery(const ReplyPtr& reply, cfg::CardPoolType poolType,
                                      const cfg::Shop::CardPoolCfg* pool, std::int32_t count) {
    if (RefusedLogged(reply)) return;
    ShopModel* m = Model();
    if (m != nullptr && !Lacks(reply->has_shopmultiplelotteryresponse(), "multiple draw")) {
        const ::Server::ShopMultipleLotteryResponse& r = reply->shopmultiplelotteryresponse();
        m->AccumulateLotteryEquipNum = r.accumulatelotteryequipnum();
        m->TodayUsedStickLotteryEquipCount = r.todayusedsticklotteryequipcount();
        m->UsedEquipBaoDiCount = r.usedequipbaodicount();
    }
    SuccessMultipleLotteryEvent e;
    e.Reward = Common::RewardOf(reply);
    e.CardPoolCfg = pool;
    SendEvent(e);
    if (!e.Reward || !Hooks.Track) return;
    std::string text;
    // The loop goes by the length that ReplyListLength allows, which can be shorter than the list.
    const int n = Common::ReplyListLength(e.Reward->items_size());
    for (int i = 0; i < n; ++i) {
        const ::App::ItemInfoData& it = e.Reward->items(i);
        const cfg::Items::ItemCfg* cfg = Hooks.ItemCfg ? Hooks.ItemCfg(it.id()) : nullptr;
        fmt::format_to(std::back_inserter(text), "{}:{},",
                       cfg ? std::string_view(cfg->Name) : std::string_view(), it.num());
    }
    // Entries are written with a trailing comma, so "A:1,B:2," becomes "A:1,B:2". The shortest
    // single entry, a nameless item with a one-digit count, still has two characters, so the
    // length test below stops just the empty list.
    if (!text.empty()) text.pop_back();
    if (text.size() < 2) return;
    Oru::App::Stats::StatsProperties props;
    props.Set("type", std::string(PoolName(poolType)));
    props.Set("frequency", count);
    props.Set("item", std::move(text));
    Hooks.Track("treasure", props);
}

// The number of guarantees already used selects the window. A 0 also stands for a model or table
// that is not there.
std::int32_t ShopSystem::GetCurrBaoDiNeedLotteryCount() const {
    const ShopModel* m = Model();
    const cfg::Tables* t = Tables();
    if (m == nullptr || t == nullptr || t->EquipLotteryBaoDi() == nullptr) return 0;
    return cfg::Rules::PityWindow(*t->EquipLotteryBaoDi(), m->UsedEquipBaoDiCount);
}

// Levels above the table are held to its last row: with rows up to 10, a player at level 12 gets
// row 10. This needs rows sorted by rising level. It must read the level and not
// Hooks.CurPrivilegeCfg, whose default falls back to this method; the two would otherwise call
// each other without end.
const cfg::Shop::PrivilegeCfg* ShopSystem::CurrVipLevelRow() const {
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->Privilege() == nullptr) return nullptr;
    const auto& rows = t->Privilege()->DataList();
    // The highest level is the last row's, as the privilege model takes it.
    const std::int32_t max = rows.empty() ? 0 : rows.back()->Level;
    const std::int32_t level = std::min(Hooks.PrivilegeLevel ? Hooks.PrivilegeLevel() : 0, max);
    return t->Privilege()->GetOrDefault(level);
}

// The order is equip, cheats, pet, and the length stays three even without a row, so a caller can
// index the result but must test the entry for null.
std::vector<const cfg::Shop::CardPoolCfg*> ShopSystem::GetCurrVipLevelBox() const {
    const cfg::Shop::PrivilegeCfg* row = CurrVipLevelRow();
    if (row == nullptr) return {nullptr, nullptr, nullptr};
    return {row->EquipBoxPool_Ref, row->CheatsBoxPool_Ref, row->PetBoxPool_Ref};
}

const cfg::Shop::CardPoolCfg* ShopSystem::GetCurrVipLevelBoxByType(cfg::CardPoolType type) const {
    const cfg::Shop::PrivilegeCfg* row = CurrVipLevelRow();
    if (row == nullptr) return nullptr;
    switch (type) {
        case cfg::CardPoolType::EquipPool:
            return row->EquipBoxPool_Ref;
        case cfg::CardPoolType::PetPool:
            return row->PetBoxPool_Ref;
        // Covers the cheats pool and also a value outside the three pools, which therefore gets
        // the cheats pool and not null.
        default:
            return row->CheatsBoxPool_Ref;
    }
}

// Maps a privilege level to the pool that first appears there, leaving out levels that repeat a
// pool already listed. Levels 0, 1 and 2 with pools 5, 5 and 6 give {0: 5, 2: 6}. The rows are
// read in table order, so that order decides which level a repeated pool is listed under.
std::map<std::int32_t, std::int32_t> ShopSystem::GetAllCardPoolCfgByType(cfg::CardPoolType type) const {
    std::map<std::int32_t, std::int32_t> result;
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->Privilege() == nullptr || !IsPool(static_cast<std::int32_t>(type))) return result;
    for (const auto* row : t->Privilege()->DataList()) {
        const std::int32_t pool = type == cfg::CardPoolType::EquipPool    ? row->EquipBoxPool
                                  : type == cfg::CardPoolType::CheatsPool ? row->CheatsBoxPool
                                                                          : row->PetBoxPool;
        const bool listed =
            std::any_of(result.begin(), result.end(), [pool](const auto& e) { return e.second == pool; });
        if (!listed) result.emplace(row->Level, pool);
    }
    return result;
}

// Keyed by step, with the first chapter of that step as the value; the ordered map hands the steps
// out in rising order.
std::map<std::int32_t, std::int32_t> ShopSystem::GetChapterEquipStepInfos() const {
    std::map<std::int32_t, std::int32_t> result;
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->EliteChapter() == nullptr) return result;
    for (const auto& [step, id] : cfg::Rules::EliteStepFirstChapters(*t->EliteChapter()))
        result.emplace(step, id);
    return result;
}

// ---- The merchant ----

void ShopSystem::XingShangResCanRefresh() {
    // Asks for an automatic refresh when the last one was on another day or when a daily refresh
    // time has passed since. With times 9:00, 12:00 and 18:00 and the clock at 13:00, a last
    // refresh at 10:00 triggers on the 12:00 entry, while one at 12:30 triggers nothing. The first
    // match returns, so several missed times lead to one request.
    const ShopModel* m = Model();
    const cfg::Vertical* v = Vertical();
    if (m == nullptr) return;
    const Vell::Lang::DateTime now = ShopModel::GetNowTime();
    if (!TimeUtil::IsSameDay(TimeUtil::ToLocalDateTime(m->XingShangLastRefreshTime), now))
        return RefreshXingShangRes(false);
    if (v == nullptr) return;
    const double nowUnix = TimeUtil::CurrentUnixTime();
    const auto& times = v->ShopXingShangRefreshTime();
    for (std::size_t i = times.size(); i-- > 0;) {
        const cfg::RefreshTimeItem& slot = times[i];
        if (slot.Hour < 0 || slot.Hour > 23 || slot.Minute < 0 || slot.Minute > 59 || slot.Second < 0 ||
            slot.Second > 59) {
            // This runs once a second, so the flag keeps a bad row from filling the log. One flag
            // serves the whole list: after the first bad entry, others are skipped silently.
            if (!_badRefreshTimeLogged)
                Vell::Log::Error(
                    fmt::format("shop: merchant refresh time {}:{}:{} is no time of day; skipped", slot.Hour,
                                slot.Minute, slot.Second));
            _badRefreshTimeLogged = true;
            continue;
        }
        // The entry is placed on today's local date. The second comparison below is strict, so a
        // refresh stamped exactly at the entry's time counts as done and is not repeated.
        const double t = TimeUtil::DateTimeToUnixTime(
            Vell::Lang::DateTime(now.Year(), now.Month(), now.Day(), slot.Hour, slot.Minute, slot.Second,
                                 Vell::Lang::DateTimeKind::Local));
        if (t <= nowUnix && m->XingShangLastRefreshTime < t) return RefreshXingShangRes(false);
    }
}

// Shared by the timer and the player's own refresh. A manual refresh needs a remaining attempt and
// enough of the cost item; an automatic one skips both checks.
void ShopSystem::RefreshXingShangRes(bool isManualRefresh) {
    const ShopModel* m = Model();
    if (m == nullptr || !_api) return;
    if (isManualRefresh) {
        // The screen checks and explains first.
        const cfg::Vertical* v = Vertical();
        if (m->XingShangRefreshNum < 1 || v == nullptr || !CostIsEnough(v->XingShangRefreshCost())) return;
    }
    // The timer would otherwise repeat a failing request every second. The test is "greater than",
    // so a limit of 3 would let four failures in a row through before requests stop, manual ones
    // included. A success sets the count back to 0.
    if (_exceptionCount > kMaxRefreshFailures) return;
    _api->RefreshXingShangRes(isManualRefresh, [this,
                                                alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        ShopModel* model = Model();
        if (!Common::Succeeded(reply)) {
            // Even a refused reply can carry a refresh time. Storing it moves the last refresh
            // forward, so the next tick does not find the same entry still due. Zero or less means
            // no usable time, and the old value stays.
            if (reply && reply->has_refreshxingshangresresponse() && model != nullptr &&
                reply->refreshxingshangresresponse().thisrefreshtime() > 0)
                model->XingShangLastRefreshTime = ShopModel::CheckedTime(
                    reply->refreshxingshangresresponse().thisrefreshtime(), "the merchant's refresh time");
            Vell::Log::Error(reply ? reply->result().errmsg() : std::string());
            ++_exceptionCount;
            return;
        }
        _exceptionCount = 0;
        if (!Lacks(reply->has_refreshxingshangresresponse(), "merchant refresh"))
            OnXingShangResChange(&reply->refreshxingshangresresponse());
    });
}

// Takes over the remaining attempts, goods and red dot as the server states them. The stored
// refresh time is what XingShangResCanRefresh compares against; without it the same entry would be
// due again on the next tick. The event comes last, after the model is complete.
void ShopSystem::OnXingShangResChange(const google::protobuf::Message* obj) {
    const auto* r = dynamic_cast<const ::Server::RefreshXingShangResResponse*>(obj);
    ShopModel* m = Model();
    if (r == nullptr || m == nullptr) return;
    m->XingShangRefreshNum = r->xingshangrefreshnum();
    m->XingShangLastRefreshTime = ShopModel::CheckedTime(r->thisrefreshtime(), "the merchant's refresh time");
    m->SetXingShangResDatas(&r->reslist());
    m->SetIsShowXingShangRedDot(r->isshowxingshangreddot());
    SendEvent(SuccessRefreshXingShangResEvent{});
}

// A visit is reported while the red dot is showing, so opening the merchant again afterwards costs
// no request. The dot follows the value in the reply and is not cleared in advance.
void ShopSystem::EnterXingShang() {
    const ShopModel* m = Model();
    if (m == nullptr || !m->IsShowXingShangRedDot() || !_api) return;
    _api->EnterXingShang([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock() || Refused(reply) || Lacks(reply->has_enterxingshangresponse(), "merchant visit"))
            return;
        if (ShopModel* model = Model())
            model->SetIsShowXingShangRedDot(reply->enterxingshangresponse().isshowxingshangreddot());
    });
}

// parentId picks the merchant's slot and id the good within it. Find returns a pointer to the
// stored pointer, so both levels are tested before the good is read.
void ShopSystem::ExchangeXingShangRes(std::int32_t parentId, std::int32_t id) {
    const cfg::Tables* t = Tables();
    const cfg::Shop::XingShangResCfg* slot =
        t && t->XingShangRes() ? t->XingShangRes()->GetOrDefault(parentId) : nullptr;
    const cfg::Shop::XinShangResItem* const* good = slot ? slot->Res_Index.Find(id) : nullptr;
    if (good == nullptr || *good == nullptr) {
        Vell::Log::Error(
            fmt::format("shop: merchant good {} of slot {} is not in the design data", id, parentId));
        return;
    }
    if (!CostIsEnough((*good)->CostItem) || !_api) return;
    _api->ExchangXingShangRes(
        parentId, id, [this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
            if (!alive.lock() || Refused(reply)) return;
            ShopModel* m = Model();
            // The good's new state sits in a nested message, so both levels must be present; a
            // missing one would hand the model a default entry. The event below is sent in either
            // case, since the exchange was accepted.
            if (m != nullptr && !Lacks(reply->has_exchangexingshangresresponse() &&
                                           reply->exchangexingshangresresponse().has_resinfo(),
                                       "merchant exchange"))
                m->SetXingShangResData(&reply->exchangexingshangresresponse().resinfo());
            SendEvent(SuccessExChangeXingShangResEvent{});
        });
}

// ---- The black market, the energy purchase, the adverts and the resource goods ----

void ShopSystem::ExchangeHeiShiRes(std::int32_t id) {
    // Follows the same path as the merchant exchange, but the good is found by one id and there is
    // no slot.
    const cfg::Tables* t = Tables();
    const cfg::Shop::HeiShiResCfg* row = t && t->HeiShiRes() ? t->HeiShiRes()->GetOrDefault(id) : nullptr;
    if (row == nullptr) {
        Vell::Log::Error(fmt::format("shop: black-market good {} is not in the design data", id));
        return;
    }
    if (!CostIsEnough(row->CostItem) || !_api) return;
    _api->ExchangHeiRes(id, [this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock() || Refused(reply)) return;
        ShopModel* m = Model();
        if (m != nullptr &&
            !Lacks(reply->has_exchangeheishiresresponse() && reply->exchangeheishiresresponse().has_resinfo(),
                   "black-market exchange"))
            m->SetHeiShiResData(&reply->exchangeheishiresresponse().resinfo());
        SendEvent(SuccessExchangeHeiShiResEvent{});
    });
}

// The daily limit and the price come from the player's privilege row; without a row nothing is
// sent.
void ShopSystem::BuyEnergy() {
    const ShopModel* m = Model();
    const cfg::Shop::PrivilegeCfg* row = Hooks.CurPrivilegeCfg ? Hooks.CurPrivilegeCfg() : nullptr;
    if (m == nullptr || row == nullptr || !_api) return;
    // Widened to 64 bits so the subtraction cannot overflow. With 5 purchases allowed, 4 used
    // leaves 1 and goes on, while 5 used leaves 0 and stops.
    if (static_cast<std::int64_t>(row->EverydayBuyEnergyTimes) - m->TodayAlreadyBuyEnergyTimes < 1 ||
        !CostIsEnough(row->BuyEnergyCost))
        return;
    _api->BuyEnergy([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        // Unlike the exchanges, a reply without its message ends here, so BuyEnergyEvent is sent
        // once the purchase count has arrived.
        if (!alive.lock() || RefusedLogged(reply) || Lacks(reply->has_buyenergyresponse(), "energy purchase"))
            return;
        if (ShopModel* model = Model())
            model->TodayAlreadyBuyEnergyTimes = reply->buyenergyresponse().todayalreadybuyenergytimes();
        SendEvent(BuyEnergyEvent{});
    });
}

// Reports the first visit to the energy popup. Once the flag is set, further calls send nothing
// until the model's flag is cleared again.
void ShopSystem::EnterBuyEnergy() {
    const ShopModel* m = Model();
    if (m == nullptr || m->TodayIsEnterBuyEnergy() || !_api) return;
    _api->EnterBuyEnergy([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock() || RefusedLogged(reply) ||
            Lacks(reply->has_enterbuyenergyresponse(), "energy popup visit"))
            return;
        if (ShopModel* model = Model())
            model->SetTodayIsEnterBuyEnergy(reply->enterbuyenergyresponse().todayisenterbuyenergy());
        SendEvent(TodayNotEnterEnergyEvent{});
    });
}

// Stores the counts as the server gives them, not as differences, so handling the same message
// twice does no harm. The reply in WatchResAd changes no count; the numbers arrive here.
void ShopSystem::OnWatchAdNumChange(const google::protobuf::Message* obj) {
    const auto* r = dynamic_cast<const ::Server::ShopWatchAdNumChangeResponse*>(obj);
    ShopModel* m = Model();
    if (r == nullptr || m == nullptr) return;
    m->SetWatchAdGetEnergyNum(r->watchadgetenergynum());
    m->SetWatchAdGetGoldNum(r->watchadgetgoldnum());
    m->SetWatchAdGetStickNum(r->watchadgetsticknum());
    m->SetWatchAdGetCollegeBadgeNum(r->watchadgetcollegebadgenum());
}

void ShopSystem::OnPurchaseNewRes(const google::protobuf::Message* obj) {
    const auto* r = dynamic_cast<const ::Server::PurchaseShopResResponse*>(obj);
    ShopModel* m = Model();
    if (r == nullptr || m == nullptr) return;
    // Replaces the whole list and does not append to it. n must not exceed the reply's size, or
    // the iterator range below would run past its end.
    const int n = Common::ReplyListLength(r->alreadybuyres_size(), "shop: {} bought goods, {} kept");
    m->AlreadyBuyRes.assign(r->alreadybuyres().begin(), r->alreadybuyres().begin() + n);
    SendEvent(SuccessBuyResEvent{});
}

// Two waits follow each other, the advert and then the server's reply, and the system may
// disappear during either, so alive is tested after both. The remaining count is checked before
// the advert starts and not again afterwards.
void ShopSystem::WatchResAd(::App::ShopWatchAdType type) {
    const ShopModel* m = Model();
    if (m == nullptr || m->GetWatchAdNumByType(type) <= 0 || !Hooks.WatchRewardAd) return;
    Hooks.WatchRewardAd(ShopAdName(), [this, type, alive = std::weak_ptr<bool>(alive_)](bool earned) {
        if (!earned || !alive.lock() || !_api) return;
        _api->WatchResAd(type, [this, alive](const ReplyPtr& reply) {
            if (alive.lock() && !Refused(reply)) SendEvent(SuccessWatchResAdEvent{});
        });
    });
}

// Energy has a view of its own and leaves early. The other types share one popup that shows the
// item, its amount and the remaining adverts, and whose button starts WatchResAd.
void ShopSystem::ShowWatchAdToast(::App::ShopWatchAdType type) {
    if (!Hooks.OpenView) return;
    if (type == ::App::ShopWatchAdType_Energy) return Hooks.OpenView("BuyEnergyView", nullptr);
    const ShopModel* m = Model();
    const cfg::Vertical* v = Vertical();
    auto param = std::make_shared<Common::CommonGetResViewParam>();
    // An item without a design row leaves the title with just its suffix.
    const auto name = [this](std::int32_t id) {
        const cfg::Items::ItemCfg* item = Hooks.ItemCfg ? Hooks.ItemCfg(id) : nullptr;
        return (item ? std::string(item->Name) : std::string()) + "免费获取";
    };
    // Without this design data the popup still opens, with the remaining count but without item or
    // amount.
    if (v != nullptr) {
        switch (type) {
            case ::App::ShopWatchAdType_Stick:
                param->Title = name(v->ShopSellStick().Id);
                param->ResId = v->ShopSellStick().Id;
                param->ResNum = v->ShopSellStick().Num;
                break;
            case ::App::ShopWatchAdType_Gold:
                param->Title = name(v->ShopSellGold().ItemId);
                param->ResId = v->ShopSellGold().ItemId;
                // The amount is the hang-up gold gain multiplied by the configured time: a gain of
                // 200 and a time of 30 give 6000. Times keeps a very large product from wrapping.
                param->ResNum =
                    Times(Hooks.ChapterHangUpGoldGainAndAdd ? Hooks.ChapterHangUpGoldGainAndAdd() : 0,
                          v->ShopSellGold().Time);
                break;
            case ::App::ShopWatchAdType_CollegeBadge:
                param->Title = name(v->WatchAdGetCollegeBadge().Id);
                param->ResId = v->WatchAdGetCollegeBadge().Id;
                param->ResNum = v->WatchAdGetCollegeBadge().Num;
                break;
            default:
                break;
        }
    }
    param->Desc =
        fmt::format("今日剩余次数：<color=#7AD048>{0}</color>", m ? m->GetWatchAdNumByType(type) : 0);
    // The popup keeps this action and may outlive the system, hence the weak pointer. WatchResAd
    // checks the remaining count once more when the button is pressed.
    param->GetResAction = [this, type, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) WatchResAd(type);
    };
    Hooks.OpenView("CommonGetResView", std::move(param));
}

// Hands the row's package to the payment flow and changes nothing in the model. The list of bought
// goods is updated when OnPurchaseNewRes receives the server's message.
void ShopSystem::BuyRes(std::int32_t id) {
    const ShopModel* m = Model();
    const cfg::ShopResCfg* row = m ? m->GetShopResCfg(id) : nullptr;
    if (row != nullptr && Hooks.PayBuyProduct) Hooks.PayBuyProduct(std::string(row->PackageId));
}

// Lists the goods for one position of the shop screen in table order, keeping the first row of a
// repeated id. The pointers lead into the design data, so they should be used at once and not kept
// across a reload.
std::vector<std::pair<std::int32_t, const cfg::ShopResCfg*>> ShopSystem::GetShopRes(std::int32_t pos) const {
    std::vector<std::pair<std::int32_t, const cfg::ShopResCfg*>> result;
    const ShopModel* m = Model();
    const cfg::Tables* t = Tables();
    if (m == nullptr || m->ShopResCfgs == nullptr) return result;
    const cfg::Chapter::ChaptersCfg* chapter =
        t && t->Chapters() ? t->Chapters()->GetOrDefault(Hooks.PassingChapter ? Hooks.PassingChapter() : 0)
                           : nullptr;
    // Asked once before the loop, so the rows are judged by the same answers. Payment needs both
    // the payment check and the passed audit.
    const bool adByItem = Hooks.ADIsCostItem && Hooks.ADIsCostItem();
    const bool canPay = Hooks.IsCanPay && Hooks.IsCanPay() && Hooks.IsAuditPassed && Hooks.IsAuditPassed();
    for (const cfg::ShopResCfg* row : m->ShopResCfgs->DataList()) {
        if (row->IsWatchADCostItem && !adByItem) continue;
        if (row->ShowPosition != pos) continue;
        // Stays false for a channel other than the two below, which hides the row. A row tied to
        // chapters shows when its id is the gift of the chapter being played: with gift 7, row 7
        // appears and row 8 does not.
        bool shown = false;
        if (row->ShowChannel == cfg::ChannelType::IOSCheck)
            shown = canPay;
        else if (row->ShowChannel == cfg::ChannelType::Common)
            shown = !row->IsShowByChapter || (chapter != nullptr && row->Id == chapter->TreasureTokenGiftId);
        const bool listed =
            std::any_of(result.begin(), result.end(), [row](const auto& e) { return e.first == row->Id; });
        if (shown && !listed) result.emplace_back(row->Id, row);
    }
    return result;
}

// Turns a configured count into the amount the player would receive. With a hang-up gain of 50 and
// a count of 2, GoldGuaJi gives 50 * 2 * 60 = 6000 and Gold gives 50 * 2 = 100. Other types, and
// items without a design row, return the count unchanged.
std::int64_t ShopSystem::GetRewardNumBySimple(const cfg::item::Simple& item) const {
    const cfg::Items::ItemCfg* cfg = Hooks.ItemCfg ? Hooks.ItemCfg(item.Id) : nullptr;
    const std::int32_t type = cfg ? cfg->Type : -1;
    const auto gold = [this] {
        return Hooks.ChapterHangUpGoldGainAndAdd ? Hooks.ChapterHangUpGoldGainAndAdd() : 0;
    };
    switch (type) {
        case static_cast<std::int32_t>(cfg::ItemType::GoldGuaJi):
            return Times(Times(gold(), item.Num), 60);
        case static_cast<std::int32_t>(cfg::ItemType::GemEssence): {
            const cfg::Tables* t = Tables();
            const cfg::Chapter::ChaptersCfg* chapter =
                t && t->Chapters()
                    ? t->Chapters()->GetOrDefault(Hooks.PassingChapter ? Hooks.PassingChapter() : 0)
                    : nullptr;
            const float per = chapter ? static_cast<float>(chapter->BuyGemEssenceGetNum) : 0.0f;
            // The count is a percentage of the chapter's value: 150 with a value of 40 gives 60,
            // and 25 with a value of 10 gives 2.5, which becomes 2. Without a chapter row the
            // result is 0.
            const float amount = static_cast<float>(item.Num) / 100.0f * per;
            // Truncated toward zero; a product past the count's range stops at its end.
            if (!std::isfinite(amount)) return 0;
            if (amount >= 9.2233720368547758e18f) return std::numeric_limits<std::int64_t>::max();
            if (amount <= -9.2233720368547758e18f) return std::numeric_limits<std::int64_t>::min();
            return static_cast<std::int64_t>(amount);
        }
        case static_cast<std::int32_t>(cfg::ItemType::Gold):
            return Times(gold(), item.Num);
        default:
            return item.Num;
    }
}

// Opens nothing itself; a shop screen has to be listening for the event to switch its tab.
void ShopSystem::GoToTagShopView(cfg::ShopTagType tagType) {
    ShopTagChangeEvent e;
    e.TagType = tagType;
    SendEvent(e);
}

void ShopSystem::WatchResAd(std::int32_t type) {
    // The cast selects the overload that takes the enum; a plain integer would call this method
    // again without end. Numbers that are no advert type are dropped before the model is asked.
    if (::App::ShopWatchAdType_IsValid(type)) WatchResAd(static_cast<::App::ShopWatchAdType>(type));
}

void ShopSystem::ShowWatchAdToast(std::int32_t type) {
    // An open enum: a type no case knows opens the popup empty.
    ShowWatchAdToast(static_cast<::App::ShopWatchAdType>(type));
}

std::int32_t ShopSystem::WatchAdGetCollegeBadgeNum() const {
    const ShopModel* m = Model();
    return m ? m->WatchAdGetCollegeBadgeNum() : 0;
}

// An unknown type answers 0, the same as a type with no adverts left.
std::int32_t ShopSystem::GetWatchAdNumByType(std::int32_t type) const {
    const ShopModel* m = Model();
    return m && ::App::ShopWatchAdType_IsValid(type)
               ? m->GetWatchAdNumByType(static_cast<::App::ShopWatchAdType>(type))
               : 0;
}

}  // namespace App::Runtime::Commerce
