/*
 * Holds the player's vein state in memory and answers queries on it. OnInit indexes the vein
 * table, then loads the login reply, which first resets every field. Later replies either replace
 * a whole group (veins, gift records, fund states) or change one option, flag or fund row. Lists
 * from the server are read up to the length ReplyListLength grants, so a longer one loses its
 * tail. The setters raise no events; only a successful load does, so other callers must announce
 * their own changes.
 */
#include "App/Runtime/Growth/Veins/VeinModel.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/VeinTimes.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth {

namespace {

using cfg::AutoPunchHoleType;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

}  // namespace

// The index must be built before LoadData: placing a dressed vein needs its table row, and with an
// empty map each dressed vein would be dropped.
void VeinModel::OnInit() {
    _veinCfgMap.clear();
    // Stores pointers into the table, not copies, so the table must outlive their use. If two rows
    // share an id, the first is kept.
    if (const cfg::Tables* t = Tables(); t && t->Vein())
        for (const cfg::VeinCfg* row : t->Vein()->DataList()) _veinCfgMap.emplace(row->Id, row);
    LoadData();
}

// Clears all player state but leaves _veinCfgMap, which comes from config. A new player field must
// be added here too, or its value would survive from one load to the next.
void VeinModel::Reset() {
    DressedVein.clear();
    AdditionalVein = nullptr;
    LastLoginTime = 0;
    PubicRegionLevel = 0;
    VeinExp = 0;
    VeinLevel = 0;
    BuyGiftRecords.clear();
    CurPunchHoleCount = 0;
    IsUpdatingPubicRegionLevel = false;
    PubicRegionUpLevelEndTime = 0;
    IsReserveVeinQuality = false;
    ReserveVeinQuality = 0;
    IsReserveAttr1 = false;
    ReserveAttrType1 = 0;
    IsReserveAttr2 = false;
    ReserveAttrType2 = 0;
    IsOr = false;
    IsSelectPunchHoleRate = false;
    PunchHoleRate = 0;
    IsAddPunchHoleSpeed = false;
    IsAfterReplaceToDecompose = false;
    RealmLevel = 0;
    IsOpenAutoPunchHole = false;
    GrowthFundRewardState.clear();
    GrowthFundIsUnlock = false;
}

void VeinModel::LoadData() {
    // The handle stays in a local so that the reply is still held while the overload below copies
    // from the raw pointer.
    const auto login =
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetPlayerVeinDataInfoResponse>();
    LoadData(login.get());
}

void VeinModel::LoadData(const ::Server::GetPlayerVeinDataInfoResponse* login) {
    // Runs before the null check, so a missing reply leaves an empty model and not the previous
    // load's values.
    Reset();
    if (!login) {
        Vell::Log::Error("经脉数据不存在");
        return;
    }
    const ::App::PlayerVeinDataInfo& p = login->playerveindata();
    LastLoginTime = ClampUnixTime(p.lastlogintime(), "the day last counted");
    PubicRegionLevel = p.pubicregionlevel();
    VeinExp = p.veinexp();
    VeinLevel = p.veinlevel();
    SetGiftRecords(p.buygiftrecords());
    CurPunchHoleCount = p.curpunchholecount();
    IsUpdatingPubicRegionLevel = p.isupdatingpubicregionlevel();
    PubicRegionUpLevelEndTime = ClampUnixTime(p.pubicregionuplevelendtime(), "the dantian upgrade's end");
    IsReserveVeinQuality = p.isreserveveinquality();
    ReserveVeinQuality = p.reserveveinquality();
    IsReserveAttr1 = p.isreserveattr1();
    ReserveAttrType1 = p.reserveattrtype1();
    IsReserveAttr2 = p.isreserveattr2();
    ReserveAttrType2 = p.reserveattrtype2();
    IsOr = p.isor();
    IsSelectPunchHoleRate = p.isselectpunchholerate();
    PunchHoleRate = p.punchholerate();
    IsAddPunchHoleSpeed = p.isaddpunchholespeed();
    IsAfterReplaceToDecompose = p.isafterreplacetodecompose();
    RealmLevel = p.realmlevel();
    IsOpenAutoPunchHole = p.isopenautopunchhole();
    GrowthFundIsUnlock = login->growthfundisunlock();
    SetFundStates(login->growthfundrewardstate());
    // PlaceVeins only adds; it can be called directly because Reset has already cleared both
    // places a vein can go.
    PlaceVeins(login->haveveins());
    // Sent last, so a listener that reads the model at once finds it filled. A load without a
    // reply sends nothing.
    SendEvent(VeinGrowthFundRedDotEvent{});
}

std::vector<VeinAttrData> VeinModel::VeinAttrDataInfoToData(const AttrList& list) {
    std::vector<VeinAttrData> out;
    const int n =
        Common::ReplyListLength(list.size(), "veins: a vein with {} attribute lines, the first {} read");
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back({list.Get(i).type(), list.Get(i).value()});
    return out;
}

// Built as a mutable object and handed out as pointer to const, so an update means making a new
// record. Cfg stays null for an unknown id; callers must test it before use.
VeinPtr VeinModel::MakeVein(const ::App::VeinDataInfo& info) const {
    auto vein = std::make_shared<VeinData>();
    vein->Id = info.id();
    vein->OnlyId = info.onlyid();
    vein->Level = info.level();
    vein->IsDressed = info.isdressed();
    vein->MainAttr = VeinAttrDataInfoToData(info.mainattr());
    vein->SecondaryAttr = VeinAttrDataInfoToData(info.secondaryattr());
    vein->Cfg = GetVeinCfg(info.id());
    return vein;
}

// Both clears are needed: PlaceVeins keeps the first vein of a type, so an old dressed vein would
// block its replacement, and an old pending one would remain if the list has none.
void VeinModel::ResetVein(const VeinList& haveVeins) {
    DressedVein.clear();
    AdditionalVein = nullptr;
    PlaceVeins(haveVeins);
}

// Sorts veins into slots by type. For a list of dressed A1, undressed X, dressed A2 of A1's type,
// undressed Y, the slot keeps A1, A2 is logged and dropped, and Y replaces X as the pending vein.
void VeinModel::PlaceVeins(const VeinList& haveVeins) {
    for (int i = 0,
             n = Common::ReplyListLength(haveVeins.size(), "veins: a list of {} veins, the first {} read");
         i < n; ++i) {
        VeinPtr vein = MakeVein(haveVeins.Get(i));
        // Of several undressed veins the last is the pending one.
        if (!vein->IsDressed) {
            // Comes before the row check, so a pending vein may have a null Cfg while a dressed
            // one placed below cannot. The move empties the local pointer, hence the continue.
            AdditionalVein = std::move(vein);
            continue;
        }
        // Its slot is the row's type: without the row there is no slot to put it in.
        if (!vein->Cfg) {
            Vell::Log::Error(
                fmt::format("veins: dressed vein {} has no row {}; left out", vein->OnlyId, vein->Id));
            continue;
        }
        // The pointer is copied, not moved, because the warning still reads it when the slot is
        // taken.
        if (!DressedVein.emplace(vein->Cfg->VeinType, vein).second)
            Vell::Log::Warning(fmt::format("veins: two dressed veins of type {}; the first kept",
                                           static_cast<int>(vein->Cfg->VeinType)));
    }
}

void VeinModel::SetGiftRecords(const GiftList& records) {
    BuyGiftRecords.clear();
    // Kept as sent: a gift the table lacks is never shown, so its record is never read.
    for (int i = 0, n = Common::ReplyListLength(records.size(), "veins: {} gift records, the first {} read");
         i < n; ++i) {
        const ::App::VeinGiftRecordDataInfo& r = records.Get(i);
        if (!BuyGiftRecords.emplace(r.id(), r.boughtnum()).second)
            Vell::Log::Warning(fmt::format("veins: gift {} recorded twice; the first kept", r.id()));
    }
}

// Stores the chosen value only; whether the condition is switched on is kept apart by
// SetAutoPunchState. PcunchHoleUpSpeed has no value to choose, so it falls to the default and
// changes nothing.
void VeinModel::SetAutoPunchOption(AutoPunchHoleType type, std::int32_t option) {
    switch (type) {
        case AutoPunchHoleType::ReserveVeinQuality:
            ReserveVeinQuality = option;
            break;
        case AutoPunchHoleType::ReserveSecAttr1:
            ReserveAttrType1 = option;
            break;
        case AutoPunchHoleType::ReserveSecAttr2:
            ReserveAttrType2 = option;
            break;
        case AutoPunchHoleType::PcunchHoleRate:
            PunchHoleRate = option;
            break;
        default:
            break;
    }
}

// Covers the four types that have an option plus PcunchHoleUpSpeed, which is a plain switch. A
// type added to the enum needs a case here and in GetAutoPunchSelectState, or it is ignored and
// reads false.
void VeinModel::SetAutoPunchState(AutoPunchHoleType type, bool state) {
    switch (type) {
        case AutoPunchHoleType::ReserveVeinQuality:
            IsReserveVeinQuality = state;
            break;
        case AutoPunchHoleType::ReserveSecAttr1:
            IsReserveAttr1 = state;
            break;
        case AutoPunchHoleType::ReserveSecAttr2:
            IsReserveAttr2 = state;
            break;
        case AutoPunchHoleType::PcunchHoleRate:
            IsSelectPunchHoleRate = state;
            break;
        case AutoPunchHoleType::PcunchHoleUpSpeed:
            IsAddPunchHoleSpeed = state;
            break;
        default:
            break;
    }
}

// The size limit applies to new rows only; a row already held is updated even when the store is
// full.
void VeinModel::UpdateTokenRewardState(const ::Server::ReceiveVeinGrowthFundRewardResponse& reply) {
    // Kept as sent; the rows a reply may add are bounded.
    if (!GrowthFundRewardState.contains(reply.growthrewardid()) &&
        !Common::ReplyStoreHasRoom(GrowthFundRewardState.size())) {
        Vell::Log::Warning(fmt::format("veins: {} fund rows held; a claim of row {} not kept",
                                       GrowthFundRewardState.size(), reply.growthrewardid()));
        return;
    }
    // Overwrites the mask instead of merging bits: a row held as 1 with a reply of 3 becomes 3,
    // both tracks claimed.
    GrowthFundRewardState[reply.growthrewardid()] = reply.growthrewardstate();
}

// Replaces the whole map, so a row absent from the reply is forgotten and then reads as unclaimed.
void VeinModel::UpdateTokenRewardStates(const ::Server::QuickReceiveVeinGrowthFundRewardResponse& reply) {
    SetFundStates(reply.tokenrewardstates());
}

void VeinModel::SetFundStates(const FundList& states) {
    GrowthFundRewardState.clear();
    for (int i = 0,
             n = Common::ReplyListLength(states.size(), "veins: {} growth-fund states, the first {} read");
         i < n; ++i) {
        const ::App::DictionaryKeyIntValueIntData& d = states.Get(i);
        // Bits as sent (1 free, 2 paid); the first entry of a row wins.
        GrowthFundRewardState.emplace(d.key(), d.value());
    }
}

// Copies veins and their attribute lines into the shared loadout types, so the result stays valid
// when the model later replaces its veins. The pending vein is not included.
std::vector<Common::LoadoutVein> VeinModel::DressedVeins() const {
    std::vector<Common::LoadoutVein> out;
    const auto copy = [](const std::vector<VeinAttrData>& lines) {
        std::vector<Common::LoadoutAttr> attrs;
        attrs.reserve(lines.size());
        for (const auto& a : lines) attrs.push_back({.Type = a.Type, .Value = a.Value});
        return attrs;
    };
    for (const auto& [type, vein] : DressedVein) {
        if (!vein) continue;
        out.push_back({.Id = vein->Id,
                       .Level = vein->Level,
                       .IsDressed = vein->IsDressed,
                       .MainAttr = copy(vein->MainAttr),
                       .SecondaryAttr = copy(vein->SecondaryAttr)});
    }
    return out;
}

const cfg::VeinCfg* VeinModel::GetVeinCfg(std::int32_t id) const {
    const auto it = _veinCfgMap.find(id);
    return it == _veinCfgMap.end() ? nullptr : it->second;
}

// On false the out parameter is left untouched, so a caller reusing a variable must not read it
// without checking the result.
bool VeinModel::IsContainVeinType(cfg::VeinType type, VeinPtr& vein) const {
    const auto it = DressedVein.find(type);
    if (it == DressedVein.end()) return false;
    vein = it->second;
    return true;
}

VeinPtr VeinModel::GetVeinDataByType(cfg::VeinType type) const {
    const auto it = DressedVein.find(type);
    return it == DressedVein.end() ? nullptr : it->second;
}

// Scans the slots, as the map is keyed by type. It reads each pointer without a test, so
// DressedVein must never hold a null.
VeinPtr VeinModel::GetVeinDataByOnlyId(std::int64_t onlyId) const {
    for (const auto& [type, vein] : DressedVein)
        if (vein->OnlyId == onlyId) return vein;
    return nullptr;
}

// The -1 differs from 0, which is the value an option has after Reset. PcunchHoleUpSpeed gets -1
// as well, though it does have a select state.
std::int32_t VeinModel::GetCurrAutoPunchOption(AutoPunchHoleType type) const {
    switch (type) {
        case AutoPunchHoleType::ReserveVeinQuality:
            return ReserveVeinQuality;
        case AutoPunchHoleType::ReserveSecAttr1:
            return ReserveAttrType1;
        case AutoPunchHoleType::ReserveSecAttr2:
            return ReserveAttrType2;
        case AutoPunchHoleType::PcunchHoleRate:
            return PunchHoleRate;
        default:
            return -1;
    }
}

bool VeinModel::GetAutoPunchSelectState(AutoPunchHoleType type) const {
    switch (type) {
        case AutoPunchHoleType::ReserveVeinQuality:
            return IsReserveVeinQuality;
        case AutoPunchHoleType::ReserveSecAttr1:
            return IsReserveAttr1;
        case AutoPunchHoleType::ReserveSecAttr2:
            return IsReserveAttr2;
        case AutoPunchHoleType::PcunchHoleRate:
            return IsSelectPunchHoleRate;
        case AutoPunchHoleType::PcunchHoleUpSpeed:
            return IsAddPunchHoleSpeed;
        default:
            return false;
    }
}

Vell::Lang::DateTime VeinModel::GetNowTime() {
    return Vell::Lang::DateTime::Now();
}

double VeinModel::NowUnixTime() {
    // Straight from the device clock: a local time read back in an autumn hour would be ambiguous.
    return Vell::DeviceClock::UnixSeconds();
}

// No record means none bought, so an unknown gift id also gives 0.
std::int32_t VeinModel::GetGiftBoughtNum(std::int32_t giftId) const {
    const auto it = BuyGiftRecords.find(giftId);
    return it == BuyGiftRecords.end() ? 0 : it->second;
}

// Gives -1 for a locked paid track, 1 for a claimed reward and 0 otherwise. With a stored mask of
// 1, index 0 gives 1, while index 1 gives 0 if the fund is unlocked and -1 if not. The lock is
// tested first and so hides any paid bit already stored. A 0 does not say the reward has been
// earned, only that it is unclaimed.
std::int32_t VeinModel::RewardState(std::int32_t rewardId, std::int32_t rewardIndex) const {
    if (rewardIndex == 1 && !GrowthFundIsUnlock) return -1;
    const auto it = GrowthFundRewardState.find(rewardId);
    if (it == GrowthFundRewardState.end()) return 0;
    return cfg::Rules::MaskBit(it->second, rewardIndex) ? 1 : 0;
}

}  // namespace App::Runtime::Growth
