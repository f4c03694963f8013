/*
 * Keeps the shop state from the server's replies and answers lookups on it. Login data and later
 * full replies both pass through UpdateShopData, which stores the counters, checks the times and
 * rebuilds the two goods lists, while single-goods updates only patch a purchase count. The
 * merchant's goods are ordered for display by parent, so a separate index serves their lookups by
 * id; the black market's list is sorted by id and is searched directly. Many setters send a change
 * event right after storing, so the order of the writes matters to listeners.
 */
#include "App/Runtime/Commerce/ShopModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {

// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 UTC, the calendar's ends: a time outside cannot be a day.
constexpr double kMinUnixTime = -62'135'596'800.0;
constexpr double kMaxUnixTime = 253'402'300'799.0;

double Time(double value, const char* what) {
    return ShopModel::CheckedTime(value, what);
}

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// The position of an entry by Id in an index sorted by Id; null when absent.
template <class T>
T* FindIn(std::vector<T>& list, const std::vector<std::pair<std::int32_t, std::uint32_t>>& index,
          std::int32_t id) {
    // Pairs compare by id first and position second, so pairing the id with position 0 finds its
    // lowest entry. With the index (3,1), (7,0), (9,2), id 7 finds (7,0) and returns list[0]; id 8
    // stops at (9,2), whose id differs, and gives null.
    const auto it =
        std::lower_bound(index.begin(), index.end(), std::pair<std::int32_t, std::uint32_t>{id, 0});
    return it != index.end() && it->first == id ? &list[it->second] : nullptr;
}

}  // namespace

// Builds the event with its default values, so it says only that something changed and listeners
// read the new value from the model. Without an architecture the event is dropped, but the setter
// has already stored its value.
template <class E>
void ShopModel::Send() {
    if (auto* game = GetArchitecture()) game->SendEvent(E{});
}

void ShopModel::OnInit() {
    const cfg::Tables* t = Tables();
    // With no tables this stays null, and both goods config lookups then return null.
    ShopResCfgs = t ? t->ShopRes() : nullptr;
    LoadData();
}

void ShopModel::LoadData() {
    // The object returned by GetFromLoginData lives until the end of this statement, so the raw
    // pointer is good for the call but must not be kept.
    UpdateShopData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetShopDataResponse>().get());
}

// Sends the event even when the value is unchanged. The equipment, cheats and pet counters share
// one event type, so a listener cannot tell from it which one moved.
void ShopModel::SetFreeLotteryEquipNum(std::int32_t value) {
    freeLotteryEquipNum_ = value;
    Send<ShopBoxFreeNumChangeEvent>();
}

void ShopModel::SetFreeLotteryCheatsNum(std::int32_t value) {
    freeLotteryCheatsNum_ = value;
    Send<ShopBoxFreeNumChangeEvent>();
}

void ShopModel::SetFreeLotteryPetNum(std::int32_t value) {
    freeLotteryPetNum_ = value;
    Send<ShopBoxFreeNumChangeEvent>();
}

void ShopModel::SetWatchAdGetEnergyNum(std::int32_t value) {
    watchAdGetEnergyNum_ = value;
    Send<WatchEnergyAdNumChangeEvent>();
}

void ShopModel::SetWatchAdGetGoldNum(std::int32_t value) {
    watchAdGetGoldNum_ = value;
    Send<WatchGoldAdNumChangeEvent>();
}

void ShopModel::SetWatchAdGetStickNum(std::int32_t value) {
    watchAdGetStickNum_ = value;
    Send<WatchStickAdNumChangeEvent>();
}

void ShopModel::SetIsShowXingShangRedDot(bool value) {
    isShowXingShangRedDot_ = value;
    Send<ShopXingShangRedDotStatusChangeEvent>();
}

void ShopModel::SetWatchAdGetCollegeBadgeNum(std::int32_t value) {
    watchAdGetCollegeBadgeNum_ = value;
}

void ShopModel::UpdateShopData(const ::Server::GetShopDataResponse* getShopDataResponse) {
    // Returning before the first write keeps the previous state whole when the reply carries no
    // shop data.
    if (getShopDataResponse == nullptr || !getShopDataResponse->has_shopdata()) return;
    const ::App::ShopInfoData& d = getShopDataResponse->shopdata();
    LastLoginTime = Time(d.lastlogintime(), "the last login time");
    SetFreeLotteryEquipNum(d.freelotteryequipnum());
    SetFreeLotteryCheatsNum(d.freelotterycheatsnum());
    SetFreeLotteryPetNum(d.freelotterypetnum());
    SetWatchAdGetEnergyNum(d.watchadgetenergynum());
    SetWatchAdGetGoldNum(d.watchadgetgoldnum());
    SetWatchAdGetStickNum(d.watchadgetsticknum());
    AlreadyBuyRes.clear();
    const int bought = Common::ReplyListLength(d.alreadybuyres_size(), "shop: {} bought goods, {} kept");
    // Copies only as many entries as ReplyListLength allows, in the order the server sent them.
    AlreadyBuyRes.assign(d.alreadybuyres().begin(), d.alreadybuyres().begin() + bought);
    XingShangLastRefreshTime = Time(d.xingshanglastrefreshtime(), "the merchant's last refresh");
    SetXingShangResDatas(&d.xingshangreslist());
    XingShangRefreshNum = d.xingshangrefreshnum();
    // Comes after the merchant's goods and refresh count are stored, so a listener to the red-dot
    // event can already read them.
    SetIsShowXingShangRedDot(d.isshowxingshangreddot());
    SetHeiShiResDatas(&d.heishireslist());
    SetWatchAdGetCollegeBadgeNum(d.watchadgetcollegebadgenum());
    TodayAlreadyBuyEnergyTimes = d.todayalreadybuyenergytimes();
    SetTodayIsEnterBuyEnergy(d.todayisenterbuyenergy());
    AccumulateLotteryEquipNum = d.accumulatelotteryequipnum();
    TodayUsedStickLotteryEquipCount = d.todayusedsticklotteryequipcount();
    UsedEquipBaoDiCount = d.usedequipbaodicount();
}

std::int32_t ShopModel::GetFreeLotteryNumByType(cfg::CardPoolType type) const {
    switch (type) {
        case cfg::CardPoolType::EquipPool:
            return freeLotteryEquipNum_;
        case cfg::CardPoolType::CheatsPool:
            return freeLotteryCheatsNum_;
        case cfg::CardPoolType::PetPool:
            return freeLotteryPetNum_;
    }
    return 0;
}

// Reads the configured number of free draws, not the number the player has left. A 0 can also mean
// that the tables are not loaded.
std::int32_t ShopModel::GetDefaultFreeLotteryNumByType(cfg::CardPoolType type) const {
    const cfg::Tables* t = Tables();
    if (t == nullptr || t->Vertical() == nullptr) return 0;
    const cfg::Vertical& v = *t->Vertical();
    switch (type) {
        case cfg::CardPoolType::EquipPool:
            return v.ShopFreeLotteryEquipNum();
        case cfg::CardPoolType::CheatsPool:
            return v.ShopFreeLotteryCheatsNum();
        case cfg::CardPoolType::PetPool:
            return v.ShopFreeLotteryPetNum();
    }
    return 0;
}

// A type outside the three pools stores nothing and sends no event.
void ShopModel::SetFreeLotteryNumByType(cfg::CardPoolType type, std::int32_t num) {
    switch (type) {
        case cfg::CardPoolType::EquipPool:
            return SetFreeLotteryEquipNum(num);
        case cfg::CardPoolType::CheatsPool:
            return SetFreeLotteryCheatsNum(num);
        case cfg::CardPoolType::PetPool:
            return SetFreeLotteryPetNum(num);
    }
}

const cfg::Shop::CardPoolCfg* ShopModel::GetCurrCardPoolCfgByType(cfg::CardPoolType type) const {
    const cfg::Tables* t = Tables();
    const cfg::Shop::PrivilegeCfg* row = t && t->Privilege() ? t->Privilege()->GetOrDefault(0) : nullptr;
    if (row == nullptr) {
        Vell::Log::Error("shop: the privilege table has no level 0; no pool");
        return nullptr;
    }
    switch (type) {
        case cfg::CardPoolType::PetPool:
            return row->PetBoxPool_Ref;
        case cfg::CardPoolType::CheatsPool:
            return row->CheatsBoxPool_Ref;
        // An unknown type gets the equipment pool here, whereas the free-draw counts answer 0 for
        // it.
        default:
            return row->EquipBoxPool_Ref;
    }
}

std::int32_t ShopModel::GetWatchAdNumByType(::App::ShopWatchAdType type) const {
    switch (type) {
        case ::App::ShopWatchAdType_Energy:
            return watchAdGetEnergyNum_;
        case ::App::ShopWatchAdType_Stick:
            return watchAdGetStickNum_;
        case ::App::ShopWatchAdType_Gold:
            return watchAdGetGoldNum_;
        case ::App::ShopWatchAdType_CollegeBadge:
            return watchAdGetCollegeBadgeNum_;
        default:
            return 0;
    }
}

bool ShopModel::ResHaveBought(std::int32_t id) const {
    return std::find(AlreadyBuyRes.begin(), AlreadyBuyRes.end(), id) != AlreadyBuyRes.end();
}

const cfg::ShopResCfg* ShopModel::GetShopResCfg(std::int32_t id) const {
    return ShopResCfgs ? ShopResCfgs->GetById(id) : nullptr;
}

const cfg::ShopResCfg* ShopModel::GetShopResCfgByPackageId(std::string_view packageId) const {
    return ShopResCfgs ? ShopResCfgs->GetByPackageId(packageId) : nullptr;
}

const ::App::XingShangResInfo* ShopModel::GetXingShangResById(std::int32_t id) const {
    // The cast only lets the const lookup share FindIn; the result is const again. The pointer
    // refers into the list, so it must not be kept across a call to SetXingShangResDatas.
    return FindIn(const_cast<std::vector<::App::XingShangResInfo>&>(xingShangRes_), xingShangIndex_, id);
}

void ShopModel::SetXingShangResDatas(
    const google::protobuf::RepeatedPtrField<::App::XingShangResInfo>* list) {
    // A null list leaves the goods alone, but an empty one goes on and clears them.
    if (list == nullptr) return;
    xingShangRes_.clear();
    const int n = Common::ReplyListLength(list->size(), "shop: {} merchant goods, {} kept");
    for (int i = 0; i < n; ++i) {
        const ::App::XingShangResInfo& in = list->Get(i);
        ::App::XingShangResInfo& copy = xingShangRes_.emplace_back();
        // Only these three fields are taken over; a further field of the message would need its
        // own line here.
        copy.set_id(in.id());
        copy.set_parentid(in.parentid());
        copy.set_purchasenum(in.purchasenum());
    }
    // The stable sort keeps the reply's order between entries with equal parent and id, which
    // decides which of them counts as the first.
    std::stable_sort(xingShangRes_.begin(), xingShangRes_.end(), [](const auto& a, const auto& b) {
        return a.parentid() != b.parentid() ? a.parentid() < b.parentid() : a.id() < b.id();
    });
    const auto buildIndex = [this] {
        xingShangIndex_.clear();
        for (std::uint32_t i = 0; i < xingShangRes_.size(); ++i)
            xingShangIndex_.emplace_back(xingShangRes_[i].id(), i);
        // Equal ids end up side by side with the lowest position first; the duplicate check below
        // relies on both.
        std::sort(xingShangIndex_.begin(), xingShangIndex_.end());
    };
    buildIndex();
    // The map holds one entry per Id: a repeated one keeps the first in the sorted order.
    const auto sameId = [](const auto& a, const auto& b) { return a.first == b.first; };
    if (std::adjacent_find(xingShangIndex_.begin(), xingShangIndex_.end(), sameId) == xingShangIndex_.end())
        return;
    // Marks all but the first entry of each id. Goods sorted as (parent 1, id 5), (1, 8), (2, 5)
    // give the index (5,0), (5,2), (8,1); the second pair repeats id 5, so position 2 is dropped
    // and the goods under parent 1 stay.
    std::vector<bool> drop(xingShangRes_.size(), false);
    std::size_t repeated = 0;
    for (std::size_t i = 1; i < xingShangIndex_.size(); ++i)
        if (xingShangIndex_[i].first == xingShangIndex_[i - 1].first) {
            drop[xingShangIndex_[i].second] = true;
            ++repeated;
        }
    Vell::Log::Warning(
        fmt::format("shop: {} merchant goods listed again under an id already listed; the first of "
                    "each kept",
                    repeated));
    std::size_t kept = 0;
    // Closes the gaps in place and keeps the sort order. The write position never passes the read
    // position, so no entry is overwritten before it has been looked at.
    for (std::size_t i = 0; i < xingShangRes_.size(); ++i)
        if (!drop[i]) xingShangRes_[kept++] = std::move(xingShangRes_[i]);
    xingShangRes_.resize(kept);
    // Entries behind a dropped one have moved forward, so the first index no longer matches the
    // list.
    buildIndex();
}

void ShopModel::SetXingShangResData(const ::App::XingShangResInfo* res) {
    if (res == nullptr) return;
    // Id and parent are left as they are, so neither the sort order nor the index needs
    // rebuilding. An id that is not listed is ignored and not added.
    if (auto* entry = FindIn(xingShangRes_, xingShangIndex_, res->id()))
        entry->set_purchasenum(res->purchasenum());
}

const ::App::HeiShiResInfo* ShopModel::GetHeiShiResById(std::int32_t id) const {
    // Works only while the list is sorted by id without repeats, which SetHeiShiResDatas ensures.
    const auto it =
        std::lower_bound(heiShiRes_.begin(), heiShiRes_.end(), id,
                         [](const ::App::HeiShiResInfo& e, std::int32_t v) { return e.id() < v; });
    return it != heiShiRes_.end() && it->id() == id ? &*it : nullptr;
}

void ShopModel::SetHeiShiResDatas(const google::protobuf::RepeatedPtrField<::App::HeiShiResInfo>* list) {
    if (list == nullptr) return;
    heiShiRes_.clear();
    const int n = Common::ReplyListLength(list->size(), "shop: {} black-market goods, {} kept");
    for (int i = 0; i < n; ++i) {
        const ::App::HeiShiResInfo& in = list->Get(i);
        ::App::HeiShiResInfo& copy = heiShiRes_.emplace_back();
        copy.set_id(in.id());
        copy.set_purchasenum(in.purchasenum());
    }
    // Sorting by id alone puts repeats next to each other, so no index is needed to find them. Ids
    // 4, 2, 4 become 2, 4, 4; the unique step keeps 2, 4 and one entry is dropped. Being stable,
    // the sort leaves the entry sent first in front.
    std::stable_sort(heiShiRes_.begin(), heiShiRes_.end(),
                     [](const auto& a, const auto& b) { return a.id() < b.id(); });
    // The goods are keyed by Id: a repeated one keeps the first.
    const auto dup = std::unique(heiShiRes_.begin(), heiShiRes_.end(),
                                 [](const auto& a, const auto& b) { return a.id() == b.id(); });
    if (dup == heiShiRes_.end()) return;
    // The count is taken before the erase, while the surplus entries are still part of the list.
    Vell::Log::Warning(fmt::format("shop: {} black-market goods listed twice; the first of each kept",
                                   heiShiRes_.end() - dup));
    heiShiRes_.erase(dup, heiShiRes_.end());
}

void ShopModel::SetHeiShiResData(const ::App::HeiShiResInfo* res) {
    if (res == nullptr) return;
    // Casting const away is allowed because the entry belongs to this object's own list and this
    // method is not const.
    if (auto* entry = const_cast<::App::HeiShiResInfo*>(GetHeiShiResById(res->id())))
        entry->set_purchasenum(res->purchasenum());
}

double ShopModel::CheckedTime(double value, const char* what) {
    if (std::isfinite(value) && value >= kMinUnixTime && value <= kMaxUnixTime) return value;
    // Not-a-number is handled first because a clamp cannot order it; it becomes 0, the start of
    // 1970. Infinities and values out of range go to the nearer bound, so 300,000,000,000 becomes
    // 253,402,300,799.
    const double pinned = std::isnan(value) ? 0 : std::clamp(value, kMinUnixTime, kMaxUnixTime);
    Vell::Log::Warning(fmt::format("shop: {} {} is no time; taken as {}", what, value, pinned));
    return pinned;
}

Vell::Lang::DateTime ShopModel::GetNowTime() {
    return Oru::Core::Utils::TimeUtil::LocalNow();
}

}  // namespace App::Runtime::Commerce
