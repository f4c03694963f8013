/*
 * Turns player actions and timer ticks into server requests, and writes the answers into VeinModel
 * before raising events for listeners. OnInit has to run first: it supplies the model, the query
 * services, the message subscriptions and the repeating timer, and operations that need the model
 * return early while it is null. Some answers come back through the callback passed with the
 * request, while others, such as a finished dantian upgrade, change the model only through a
 * subscription. Automatic punching is a chain of replies: while IsOpeningAutoPunchHole is set, a
 * decompose reply, or a dress reply that leaves no pending vein, sends the next punch. Analytics
 * uploads read the model, so they come after the new values are stored.
 */
#include "App/Runtime/Growth/Veins/VeinSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinTimes.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth {

namespace {

using cfg::AutoPunchHoleType;
using Oru::App::ReplyPtr;
using Oru::App::Stats::StatsProperties;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// Null while the tables are missing. Callers then treat the feature as locked: IsUnlock answers
// false and the speed switch is not sent.
const cfg::Vertical* Vertical() {
    const cfg::Tables* t = Tables();
    return t ? t->Vertical() : nullptr;
}

// The lambdas capture nothing and look up their manager or table on each call, so building the
// hooks in the constructor touches none of those services.
VeinSystemHooks RealHooks() {
    VeinSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    h.IsEnough = [](std::int32_t id, std::int64_t num) {
        return Common::ItemManager::Instance()->IsEnough(id, num);
    };
    // Asks the item manager first and falls back to a scan of the item table, where the first row
    // with the flag wins. An empty result means neither source knows the flag.
    h.ItemIdByFlag = [](const std::string& flag) -> std::optional<std::int32_t> {
        const Common::Item* item = Common::ItemManager::Instance()->GetItemByFlag(flag);
        if (item) return item->ID();
        const cfg::Tables* t = Tables();
        if (t && t->Item())
            for (const auto* row : t->Item()->DataList())
                if (std::string_view(row->Flag) == flag) return row->ID;
        return std::nullopt;
    };
    h.ItemName = [](std::int32_t id) {
        const cfg::Tables* t = Tables();
        const auto* row = t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
        return row ? std::string(row->Name) : std::string();
    };
    h.PayBuyProduct = [](const std::string& packageId) { Common::PayBuyProduct(packageId); };
    h.Track = [](const std::string& name, const StatsProperties* props) { Common::Track(name, props); };
    h.UserSet = [](const StatsProperties& props) { Common::UserSet(props); };
    return h;
}

// The reply's message when the reply succeeded and carries it; null otherwise, with a log for a refusal.
template <class R>
const R* Body(const ReplyPtr& reply, bool has, const R& (::Server::ServerMessage::*get)() const,
              const char* what, bool plainLog = false) {
    // A missing reply is dropped without a log. The caller computes `has` before this call, so it
    // has to test the reply for null itself, as the callers here do with `reply && ...`.
    if (!reply) return nullptr;
    if (reply->result().errcode() != 0) {
        const std::string& line = reply->result().errmsg();
        plainLog ? Vell::Log::Info(line) : Vell::Log::Error(line);
        return nullptr;
    }
    // Protobuf hands out a default message for an unset field. Without this check its zeros would
    // be written over the model as if the server had sent them.
    if (!has) {
        Vell::Log::Warning(fmt::format("veins: a {} reply without its body; nothing changed", what));
        return nullptr;
    }
    // The pointer refers to data inside the reply, so it may be used only while the caller still
    // holds the ReplyPtr. The callbacks finish with it before they return.
    return &((*reply).*get)();
}

std::int32_t LastLevel(const cfg::PubicRegionLevel* table) {
    return table ? cfg::Rules::MaxPubicRegionLevel(*table) : 0;
}
// A missing table gives 0. IsRealmFullLevel relies on this: a realm level of 0 or more then counts
// as full, and no promotion is sent.
std::int32_t LastLevel(const cfg::VeinRealm* table) {
    return table ? cfg::Rules::MaxVeinRealm(*table) : 0;
}

// Merges by type with a linear search and keeps the order of first appearance. Adding (3, 10), (5,
// 4) and (3, 2) leaves (3, 12), (5, 4).
void AddInto(VeinSystem::AttrMap& map, std::int32_t type, double value) {
    const auto kind = static_cast<cfg::Role::AttrType>(type);
    for (auto& [k, v] : map)
        if (k == kind) {
            v += value;
            return;
        }
    map.emplace_back(kind, value);
}

}  // namespace

// The hooks and the API object exist from construction on, so either can be replaced before OnInit
// runs.
VeinSystem::VeinSystem() : Hooks(RealHooks()), _veinApi(std::make_unique<VeinApi>()) {}

// The subscriptions and the timer hold lambdas that capture this, so they go first. The time scale
// is not part of Release and is given back separately, only if it is held.
VeinSystem::~VeinSystem() {
    Release();
    if (_timeScale.IsHeld()) _timeScale.Release();
}

void VeinSystem::OnInit() {
    // Drops what an earlier init set up. Otherwise a second init would handle each pushed message
    // twice.
    Release();
    _model = GetModel<VeinModel>();
    _chapterModle = GetUtility<Common::IChapterQueries>();
    _eliteChapterModel = GetUtility<Common::IEliteChapterQueries>();
    _privilegeModel = GetUtility<Common::IPrivilegeQueries>();
    using Oru::App::ApiManager;
    using Oru::App::ProtoMsgPtr;
    // These handlers run for messages of the given type, whichever request led to them. That is
    // why the tick callback and the free-gift request do not apply the body of their own replies.
    // The cast skips a message that is not of the expected type.
    _subscriptions.Add(
        ApiManager::SubscribeProtoMsg<::Server::PubicRegionUpLevelResponse>([this](const ProtoMsgPtr& m) {
            if (const auto* r = dynamic_cast<const ::Server::PubicRegionUpLevelResponse*>(m.get()))
                OnSuccessPubicRegionUpLevel(*r);
        }));
    _subscriptions.Add(
        ApiManager::SubscribeProtoMsg<::Server::ReceiveVeinGiftRewardResponse>([this](const ProtoMsgPtr& m) {
            if (const auto* r = dynamic_cast<const ::Server::ReceiveVeinGiftRewardResponse*>(m.get()))
                OnReceiveGiftReward(*r);
        }));
    _subscriptions.Add(
        ApiManager::SubscribeProtoMsg<::Server::VeinEnterNewDayResponse>([this](const ProtoMsgPtr& m) {
            if (const auto* r = dynamic_cast<const ::Server::VeinEnterNewDayResponse*>(m.get()))
                OnEnterNewDay(*r);
        }));
    _subscriptions.Add(
        ApiManager::SubscribeProtoMsg<::Server::GetDecomposeVeinRewardResponse>([this](const ProtoMsgPtr& m) {
            if (const auto* r = dynamic_cast<const ::Server::GetDecomposeVeinRewardResponse*>(m.get()))
                OnGetDecomposeReward(*r);
        }));
    _subscriptions.Add(
        ApiManager::SubscribeProtoMsg<::Server::BuyVeinGrowthFundResponse>([this](const ProtoMsgPtr& m) {
            if (const auto* r = dynamic_cast<const ::Server::BuyVeinGrowthFundResponse*>(m.get()))
                BuyVeinGrowthFund(*r);
        }));
    // The handle is kept in _timer so that Release can cancel the loop.
    _timer = Vell::Timer::Start(
        kTickSeconds, [this] { RefreshTime(); }, Vell::TimerSettings().Loop());
}

// Also called at the start of OnInit and from ClearData, so it has to work when nothing is
// subscribed and no timer runs. The time scale is left as it is.
void VeinSystem::Release() {
    _subscriptions.Clear();
    if (_timer.IsActive()) _timer.Cancel();
    _timer = Vell::Timer();
}

void VeinSystem::ClearData() {
    // The failure count, the automatic mode and the model stay as they are.
    Release();
}

// ---- punch-hole road ----

bool VeinSystem::PunchHole(bool isAuto) {
    if (!_model) return false;
    // A pending vein has to be dressed or decomposed before another punch. An automatic call is
    // turned down silently; a manual one gets the failure event.
    if (_model->AdditionalVein) {
        if (!isAuto) SendEvent(PunchHoleFailedEvent{});
        return false;
    }
    // The chosen rate counts only for an automatic punch with the rate option switched on. With
    // PunchHoleRate at 5, such a punch reads row 5, while a manual punch reads row 1.
    const std::int32_t key = isAuto && _model->IsSelectPunchHoleRate ? _model->PunchHoleRate : 1;
    const cfg::Tables* t = Tables();
    const cfg::VeinPunchHoleRateCfg* rate =
        t && t->VeinPunchHoleRate() ? t->VeinPunchHoleRate()->GetOrDefault(key) : nullptr;
    if (!rate) {
        // Broken data: the punch is skipped (an automatic loop stalls, as on a refusal).
        Vell::Log::Error(fmt::format("veins: no punch rate row {}; the punch is not sent", key));
        if (!isAuto) SendEvent(PunchHoleFailedEvent{});
        return false;
    }
    // Running short ends the automatic mode, which also gives back the time scale. The state
    // change is announced even when the punch was manual.
    if (!Hooks.IsEnough(rate->Cost.Id, rate->Cost.Num)) {
        SetOpenAutoPunchHoleState(false);
        Hooks.Toast(Hooks.ItemName(rate->Cost.Id) + "不足");
        if (!isAuto) SendEvent(PunchHoleFailedEvent{});
        return false;
    }
    _veinApi->PunchHole(isAuto, [this, isAuto](const ReplyPtr& reply) {
        const auto* r = Body(reply, reply && reply->has_punchholeresponse(),
                             &::Server::ServerMessage::punchholeresponse, "a punch");
        if (!r || !_model) {
            // A refused automatic punch stalls its loop until the player ends it.
            if (!isAuto) SendEvent(PunchHoleFailedEvent{});
            return;
        }
        // The presence of the only-id decides whether the new vein becomes the pending one.
        // Without it AdditionalVein stays empty, and the event still carries the vein's id with
        // its last field true.
        const bool kept = r->newvein().has_onlyid();
        if (kept) _model->AdditionalVein = _model->MakeVein(r->newvein());
        _model->CurPunchHoleCount = r->curpunchholecount();
        const std::int32_t level = r->veinlevel();
        // Compared before VeinLevel is overwritten; afterwards the two would be equal and the
        // upgrade would not be tracked.
        const bool raised = level != _model->VeinLevel;
        _model->VeinLevel = level;
        _model->VeinExp = r->veinexp();
        if (raised) {
            StatsProperties props;
            props.Add("level", std::to_string(level));
            Hooks.Track("meridians_upgrade", &props);
            // Reads the level from the model, so it has to follow the assignment above.
            UpLoadMeridians();
        }
        // Doubles the speed only for an automatic punch with the speed option on. Any other
        // successful punch sets it back to 1. This is done before the event, so listeners already
        // run under the new scale.
        _timeScale.Set(isAuto && _model->IsAddPunchHoleSpeed ? 2 : 1);
        SendEvent(SuccessPunchHoleEvent{isAuto, r->newvein().id(), !kept});
        SendEvent(CanUpPubicRegionRedDotEvent{});
        Hooks.Track("meridians", nullptr);
    });
    return true;
}

void VeinSystem::DressVein() {
    if (!_model || !_model->AdditionalVein) return;
    _veinApi->DressVein([this](const ReplyPtr& reply) {
        const auto* r = Body(reply, reply && reply->has_dressveinresponse(),
                             &::Server::ServerMessage::dressveinresponse, "a dress", true);
        if (!r || !_model) return;
        _model->ResetVein(r->haveveins());
        // A vein may still be pending after the reset. The event then carries it together with the
        // dressed vein of the same type, and the automatic mode waits for the player's next
        // choice.
        if (const VeinPtr pending = _model->AdditionalVein) {
            SendEvent(DressVeinEvent{
                pending->Cfg ? _model->GetVeinDataByType(pending->Cfg->VeinType) : nullptr, pending});
        } else {
            SendEvent(DressVeinEvent{});
            // This branch has just found no pending vein, which PunchHole requires before it sends
            // anything.
            if (IsOpeningAutoPunchHole) PunchHole(true);
        }
        SendEvent(CombatCapacityChangeEvent{});
    });
}

void VeinSystem::DecomposeAdditionalVein() {
    if (!_model || !_model->AdditionalVein) return;
    _veinApi->DecomposeAdditionalVein([this](const ReplyPtr& reply) {
        const auto* r = Body(reply, reply && reply->has_decomposeadditionalveinresponse(),
                             &::Server::ServerMessage::decomposeadditionalveinresponse, "a decompose");
        if (!r || !_model) return;
        _model->ResetVein(r->haveveins());
        SendEvent(DecomposeVeinEvent{});
        // If the reset left a vein pending, this call returns false without an event, because the
        // punch is automatic.
        if (IsOpeningAutoPunchHole) PunchHole(true);
    });
}

void VeinSystem::ChangeDecomposeState(bool state) {
    // An unchanged state is not sent. The model changes only when the reply arrives, and takes the
    // state the server reports.
    if (!_model || state == _model->IsAfterReplaceToDecompose) return;
    _veinApi->ChangeDecomposeState(state, [this](const ReplyPtr& reply) {
        const auto* r = Body(reply, reply && reply->has_changeveinreplacetodecomposeresponse(),
                             &::Server::ServerMessage::changeveinreplacetodecomposeresponse,
                             "the replace-to-decompose switch", true);
        if (!r || !_model) return;
        _model->IsAfterReplaceToDecompose = r->state();
    });
}

void VeinSystem::ChangeAutoPunchHoleState(AutoPunchHoleType type) {
    if (!_model) return;
    // The speed option needs a privilege level. A missing privilege service counts as level 0, and
    // a missing config row blocks the switch.
    if (type == AutoPunchHoleType::PcunchHoleUpSpeed) {
        const cfg::Vertical* v = Vertical();
        if (!v ||
            (_privilegeModel ? _privilegeModel->PrivilegeLevel() : 0) < v->UnlockPunchHoleUpSpeedVipLevel())
            return;
    }
    const auto n = static_cast<int>(type);
    // Requests the opposite of the current switch: one that is on sends false. Only types 0 to 4
    // have a switch in the model; other values send false without asking it.
    const bool state = n >= 0 && n <= 4 ? !_model->GetAutoPunchSelectState(type) : false;
    _veinApi->ChangeAutoPunchHoleState(n, state, [this](const ReplyPtr& reply) {
        const auto* r =
            Body(reply, reply && reply->has_setautopunchholestateresponse(),
                 &::Server::ServerMessage::setautopunchholestateresponse, "an automatic punch switch");
        if (!r || !_model) return;
        // Type and state both come from the reply, so the model follows the server even if the
        // answer differs from the request.
        _model->SetAutoPunchState(static_cast<AutoPunchHoleType>(r->autopunchtype()), r->state());
        SendEvent(ChangeAutoPunchHoleStateEvent{});
    });
}

void VeinSystem::SetAutoPunchHoleOption(AutoPunchHoleType type, std::int32_t selectOption) {
    // Choosing the option already in force sends nothing.
    if (!_model || CheckAutoPunchSettingIsSame(type, selectOption)) return;
    _veinApi->SetAutoPunchHoleOption(static_cast<int>(type), selectOption, [this](const ReplyPtr& reply) {
        const auto* r =
            Body(reply, reply && reply->has_setautopunchholeoptionresponse(),
                 &::Server::ServerMessage::setautopunchholeoptionresponse, "an automatic punch option");
        if (!r || !_model) return;
        _model->SetAutoPunchOption(static_cast<AutoPunchHoleType>(r->autopunchtype()), r->option());
        SendEvent(SelectAutoPunchOptionEvent{});
    });
}

void VeinSystem::ReserveAttrConditionChange() {
    if (!_model) return;
    // The request carries no value. The server decides the new combination and the reply's isor is
    // stored.
    _veinApi->ReserveAttrConditionChange([this](const ReplyPtr& reply) {
        const auto* r =
            Body(reply, reply && reply->has_reserveattrconditionchangeresponse(),
                 &::Server::ServerMessage::reserveattrconditionchangeresponse, "the reserve combination");
        if (!r || !_model) return;
        _model->IsOr = r->isor();
        SendEvent(ReserveAttrConditionChangeEvent{});
    });
}

// Switching on does not change the speed, which is set when a punch reply arrives. Switching off
// gives the time scale back at once. No punch is sent from here.
void VeinSystem::SetOpenAutoPunchHoleState(bool state) {
    IsOpeningAutoPunchHole = state;
    if (!state) _timeScale.Release();
    SendEvent(AutoPunchHoleOpenStateChangeEvent{});
}

void VeinSystem::SetTimeScale(std::int32_t scale) {
    _timeScale.Set(scale);
}

// Options exist only for types 0 to 3. Any other type, or a missing model, never counts as the
// same, so type 4 has a switch but no option to compare.
bool VeinSystem::CheckAutoPunchSettingIsSame(AutoPunchHoleType type, std::int32_t selectOption) const {
    const auto n = static_cast<int>(type);
    return _model && n >= 0 && n <= 3 && selectOption == _model->GetCurrAutoPunchOption(type);
}

void VeinSystem::OnGetDecomposeReward(const ::Server::GetDecomposeVeinRewardResponse& reply) {
    SendEvent(GetDecomposeVeinRewardEvent{reply.id(), reply.num()});
}

// ---- tick, day change, dantian, realm ----

void VeinSystem::RefreshTime() {
    using Oru::Core::Utils::TimeUtil;
    // At the limit no new request goes out, so only a reply to one already sent can still bring
    // the count back to 0.
    if (!_model || _exceptionCount >= kMaxExceptions) return;
    // A request still unanswered is sent again: nothing marks it outstanding.
    const Vell::Lang::DateTime now = VeinModel::GetNowTime();
    const double nowUnix = VeinModel::NowUnixTime();
    // Both tests are needed. A last login at 23:59:50 and a clock at 00:00:05 the next day ask for
    // the new day. If the clock is behind the last login, the days also differ, but the second
    // test holds the request back.
    if (!TimeUtil::IsSameDay(now, TimeUtil::ToLocalDateTime(_model->LastLoginTime)) &&
        _model->LastLoginTime < nowUnix)
        _veinApi->EnterNewDay([this](const ReplyPtr& reply) { OnTickReply(reply); });
    // The server is asked to complete the upgrade once its end time is reached, so completion can
    // trail that time by up to one tick.
    if (_model->IsUpdatingPubicRegionLevel && nowUnix >= _model->PubicRegionUpLevelEndTime)
        _veinApi->PubicRegionUpLevel([this](const ReplyPtr& reply) { OnTickReply(reply); });
}

// Only counts. The reply's data reaches the model through the subscriptions made in OnInit. Both
// tick requests share this count: if both are due and fail on every tick, the limit of 10 is
// reached after five ticks, about 50 seconds.
void VeinSystem::OnTickReply(const ReplyPtr& reply) {
    if (Common::Succeeded(reply))
        _exceptionCount = 0;
    else if (_exceptionCount < std::numeric_limits<std::int32_t>::max())
        ++_exceptionCount;
}

void VeinSystem::OnEnterNewDay(const ::Server::VeinEnterNewDayResponse& reply) {
    if (!_model) return;
    // Storing the new day is what stops RefreshTime from asking again on the next tick.
    _model->LastLoginTime = ClampUnixTime(reply.lastlogintime(), "the day last counted");
    _model->SetGiftRecords(reply.buygiftrecords());
    SendEvent(VeinRefreshTimeEvent{});
    SendEvent(VeinGiftUpdateEvent{});
}

void VeinSystem::PubicRegionStartUpLevel() {
    if (!_model) return;
    const cfg::Tables* t = Tables();
    const auto* table = t ? t->PubicRegionLevel() : nullptr;
    // Needs a level below the last one and no upgrade already running, since the model holds a
    // single end time.
    if (!table || _model->PubicRegionLevel >= LastLevel(table) || _model->IsUpdatingPubicRegionLevel) return;
    // The row of the current level holds the price and the punch count for leaving it, not those
    // of the level being reached.
    const cfg::PubicRegionLevelCfg* row = table->GetOrDefault(_model->PubicRegionLevel);
    if (!row || _model->CurPunchHoleCount < row->NeedPunchHoleNum) return;
    if (!Hooks.IsEnough(row->UpLevelCost.Id, row->UpLevelCost.Num)) return;
    _veinApi->PubicRegionStartUpLevel([this](const ReplyPtr& reply) {
        const auto* r =
            Body(reply, reply && reply->has_pubicregionstartuplevelresponse(),
                 &::Server::ServerMessage::pubicregionstartuplevelresponse, "the dantian upgrade");
        if (!r || !_model) return;
        // Together these two values arm the completion check in RefreshTime.
        _model->IsUpdatingPubicRegionLevel = r->isupdatingpubicregionlevel();
        _model->PubicRegionUpLevelEndTime =
            ClampUnixTime(r->pubicregionuplevelendtime(), "the dantian upgrade's end");
        SendEvent(PubicRegionUpLevelEvent{});
    });
}

// Moves only the end time and leaves the upgrade marked as running. If the end moves from 1000 to
// 400 while the clock shows 500, the next tick asks for completion.
void VeinSystem::ReducePubicRegionUpLevelTime(std::int64_t costNum) {
    if (!_model || !_model->IsUpdatingPubicRegionLevel) return;
    const std::optional<std::int32_t> item = Hooks.ItemIdByFlag(Common::ItemFlag::PhoenixFire);
    if (!item || !Hooks.IsEnough(*item, costNum)) return;
    _veinApi->ReducePubicRegionUpLevelTime(costNum, [this](const ReplyPtr& reply) {
        const auto* r =
            Body(reply, reply && reply->has_reducepubicregionupleveltimeresponse(),
                 &::Server::ServerMessage::reducepubicregionupleveltimeresponse, "the dantian speed-up");
        if (!r || !_model) return;
        _model->PubicRegionUpLevelEndTime =
            ClampUnixTime(r->pubicregionuplevelendtime(), "the dantian upgrade's end");
        SendEvent(ReducePubicRegionUpLevelTimeEvent{});
    });
}

void VeinSystem::OnSuccessPubicRegionUpLevel(const ::Server::PubicRegionUpLevelResponse& reply) {
    if (!_model) return;
    const std::int32_t level = reply.pubicregionlevel();
    // The running flag has to follow the server here, or RefreshTime would keep asking for a
    // completion that already happened.
    _model->IsUpdatingPubicRegionLevel = reply.isupdatingpubicregionlevel();
    _model->PubicRegionLevel = level;
    _model->CurPunchHoleCount = reply.curpunchholecount();
    StatsProperties props;
    props.Add("level", std::to_string(level));
    Hooks.Track("hara_upgrade", &props);
    UpLoadMeridians();
    SendEvent(SuccessUpPubicLevelEvent{});
    SendEvent(CanUpPubicRegionRedDotEvent{});
    // Fund rewards open by dantian level, so a new level can make one claimable.
    SendEvent(VeinGrowthFundRedDotEvent{});
}

// A row is returned only when the model exists. IsFullRealmPromoteCondition depends on this and
// uses _model without testing it again.
const cfg::VeinRealmCfg* VeinSystem::CurRealmCfg() const {
    const cfg::Tables* t = Tables();
    return _model && t && t->VeinRealm() ? t->VeinRealm()->GetOrDefault(_model->RealmLevel) : nullptr;
}

// A missing elite chapter service counts as chapter 0.
bool VeinSystem::IsFullRealmPromoteCondition() const {
    const cfg::VeinRealmCfg* row = CurRealmCfg();
    return row &&
           cfg::Rules::RealmPromotable(*row, _model->VeinLevel,
                                       _eliteChapterModel ? _eliteChapterModel->PassHighestChapter() : 0);
}

// Without a model the realm counts as full, which keeps PromoteRealm from sending.
bool VeinSystem::IsRealmFullLevel() const {
    const cfg::Tables* t = Tables();
    return !_model || _model->RealmLevel >= LastLevel(t ? t->VeinRealm() : nullptr);
}

void VeinSystem::PromoteRealm() {
    if (!IsFullRealmPromoteCondition() || IsRealmFullLevel()) return;
    _veinApi->PromoteRealm([this](const ReplyPtr& reply) {
        const auto* r = Body(reply, reply && reply->has_veinrealmpromoteresponse(),
                             &::Server::ServerMessage::veinrealmpromoteresponse, "the realm promotion");
        if (!r || !_model) return;
        const cfg::Tables* t = Tables();
        const cfg::VeinRealmCfg* row =
            t && t->VeinRealm() ? t->VeinRealm()->GetOrDefault(r->realmlevel()) : nullptr;
        // The level is stored even if the table has no row for it; only the tracked title is lost.
        _model->RealmLevel = r->realmlevel();
        SendEvent(SuccessPromoteRealmEvent{});
        SendEvent(CombatCapacityChangeEvent{});
        if (row) {
            StatsProperties props;
            props.Add("title", std::string(row->Name));
            Hooks.Track("meridians_breakthrough", &props);
        } else {
            Vell::Log::Warning(
                fmt::format("veins: realm {} has no row; its title is not tracked", r->realmlevel()));
        }
        UpLoadMeridians();
    });
}

bool VeinSystem::IsUnlock() const {
    const cfg::Vertical* v = Vertical();
    // A missing chapter service counts as chapter 0 passed, so the veins stay locked unless the
    // required chapter is 0 or lower.
    return v && (_chapterModle ? _chapterModle->PassHighestChapter() : 0) >= v->UnlockVeinChapter();
}

void VeinSystem::UpLoadMeridians() {
    if (!_model) return;
    const cfg::VeinRealmCfg* realm = CurRealmCfg();
    StatsProperties props;
    // Joins vein level, realm name and dantian level. Levels 12 and 3 with a realm that has no row
    // give "12,,3", so the dantian level stays in third place.
    props.Add("meridians",
              fmt::format("{},{},{}", _model->VeinLevel, realm ? std::string(realm->Name) : std::string(),
                          _model->PubicRegionLevel));
    Hooks.UserSet(props);
}

// ---- attribute sums ----

VeinSystem::AttrMap VeinSystem::GetAllVeinAttrValue() const {
    const cfg::Tables* t = Tables();
    if (!_model || !t) return {};
    // The scratch list is shared by calls on this object although the method is const, so two
    // threads must not run it at the same time.
    std::vector<cfg::Rules::DressedVein>& dressed = _dressedScratch;
    std::size_t n = 0;
    for (const auto& [type, vein] : _model->DressedVein) {
        // The list grows when needed and never shrinks. Clearing the inner lists keeps their
        // memory for the next call.
        if (n == dressed.size()) dressed.emplace_back();
        cfg::Rules::DressedVein& d = dressed[n++];
        d.Slot = type;
        d.Main.clear();
        d.Secondary.clear();
        for (const VeinAttrData& a : vein->MainAttr) d.Main.emplace_back(a.Type, a.Value);
        for (const VeinAttrData& a : vein->SecondaryAttr) d.Secondary.emplace_back(a.Type, a.Value);
    }
    // Only the first n entries belong to this call. If an earlier call filled 8 and 3 veins are
    // dressed now, the other 5 are stale and have to stay outside the span.
    return cfg::Rules::VeinTotals(*t, std::span<const cfg::Rules::DressedVein>(dressed.data(), n),
                                  _model->RealmLevel);
}

// Sums every match in the main and secondary attributes of the dressed veins, then adds the
// realm's bonus. Values of 100 and 20 on veins and 30 from the realm give 150.
double VeinSystem::GetVeinAttrTotalValueByType(cfg::Role::AttrType type) const {
    double sum = 0;
    if (!_model) return sum;
    const auto kind = static_cast<std::int32_t>(type);
    for (const auto& [slot, vein] : _model->DressedVein) {
        for (const VeinAttrData& a : vein->MainAttr)
            if (a.Type == kind) sum += static_cast<double>(a.Value);
        for (const VeinAttrData& a : vein->SecondaryAttr)
            if (a.Type == kind) sum += static_cast<double>(a.Value);
    }
    if (const cfg::VeinRealmCfg* realm = CurRealmCfg())
        for (const cfg::EquipSuitAttr& e : realm->AddAttrEffect)
            if (e.Type == type) {
                sum += static_cast<double>(e.Value);
                // Only the realm's first entry of this type is added, unlike the vein attributes,
                // where repeated types add up.
                break;
            }
    return sum;
}

// Returns the first match and does not sum: a vein with 100 as main and 20 as secondary attribute
// of one type gives 100. Zero also stands for a missing vein or a type it lacks.
double VeinSystem::GetVeinAttrValueByType(const VeinData* vein, cfg::Role::AttrType type) {
    if (!vein) return 0;
    const auto kind = static_cast<std::int32_t>(type);
    for (const VeinAttrData& a : vein->MainAttr)
        if (a.Type == kind) return static_cast<double>(a.Value);
    for (const VeinAttrData& a : vein->SecondaryAttr)
        if (a.Type == kind) return static_cast<double>(a.Value);
    return 0;
}

// Adds up one of the two attribute groups across the dressed veins. The realm bonus is not
// included.
VeinSystem::AttrMap VeinSystem::GetAllVeinAttrValueByType(bool isMainAttr) const {
    AttrMap map;
    if (!_model) return map;
    for (const auto& [type, vein] : _model->DressedVein)
        for (const VeinAttrData& a : isMainAttr ? vein->MainAttr : vein->SecondaryAttr)
            AddInto(map, a.Type, static_cast<double>(a.Value));
    return map;
}

std::optional<double> VeinSystem::GetVeinAttrValue(cfg::Role::AttrType attrType) const {
    // Builds the full totals on each call, so a caller that needs several types should take
    // GetAllVeinAttrValue once. An empty result means the type is absent, which differs from a
    // total of 0.
    for (const auto& [type, value] : GetAllVeinAttrValue())
        if (type == attrType) return value;
    return std::nullopt;
}

// ---- daily gifts and the growth fund ----

void VeinSystem::BuyGift(std::int32_t id) {
    if (!_model || !cfg::Rules::VeinGiftTakable(_model->GetGiftBoughtNum(id))) return;
    const cfg::Tables* t = Tables();
    const cfg::VeinEveryDayGiftCfg* row =
        t && t->VeinEveryDayGift() ? t->VeinEveryDayGift()->GetOrDefault(id) : nullptr;
    if (!row) return;
    // The callback is left empty because the reward message is handled by OnReceiveGiftReward
    // through its subscription. A paid gift goes to the payment hook instead and sends no vein
    // request here.
    if (row->IsFree) return _veinApi->ReceiveFreeGift(id, {});
    Hooks.PayBuyProduct(std::string(row->PackageId));
}

void VeinSystem::OnReceiveGiftReward(const ::Server::ReceiveVeinGiftRewardResponse& reply) {
    if (!_model) return;
    _model->SetGiftRecords(reply.buygiftrecords());
    SendEvent(ReceiveVeinGiftRewardEvent{});
    SendEvent(VeinGiftUpdateEvent{});
}

// Runs when the purchase message arrives; it does not start a purchase. The red dot event is
// needed because unlocking makes index 1 claimable on rows already reached.
void VeinSystem::BuyVeinGrowthFund(const ::Server::BuyVeinGrowthFundResponse& reply) {
    if (!_model) return;
    _model->SetGrowthFundIsUnlock(reply.growthfundisunlock());
    SendEvent(BuyVeinGrowthFundEvent{});
    SendEvent(VeinGrowthFundRedDotEvent{});
}

bool VeinSystem::IsGrowthFundReward() const {
    const cfg::Tables* t = Tables();
    if (!_model || !t || !t->VeinGrowthFundReward()) return false;
    for (const cfg::VeinGrowthFundRewardCfg* row : t->VeinGrowthFundReward()->DataList()) {
        // Ends the search at the first row above the current level, so the rows must be in
        // ascending order of level. With levels 5, 10 and 20 and a dantian at 10, the first two
        // rows are checked and the third ends the search.
        if (_model->PubicRegionLevel < row->Level) return false;
        if (!_model->TokenIsReceived(row->Id, 0)) return true;
        // Index 1 counts only once the fund is unlocked, while index 0 needs no unlock.
        if (_model->GrowthFundIsUnlock && !_model->TokenIsReceived(row->Id, 1)) return true;
    }
    return false;
}

void VeinSystem::ReceiveTokenReward(std::int32_t rewardId, std::int32_t rewardIndex) {
    const cfg::Tables* t = Tables();
    const cfg::VeinGrowthFundRewardCfg* row =
        t && t->VeinGrowthFundReward() ? t->VeinGrowthFundReward()->GetOrDefault(rewardId) : nullptr;
    if (!_model) return;
    if (!row) {
        Vell::Log::Warning(fmt::format("veins: fund row {} is not in the table; nothing claimed", rewardId));
        return;
    }
    // The local checks mirror IsGrowthFundReward: index 1 needs the unlocked fund, the row's level
    // must be reached, and a reward already received is not requested again.
    if (rewardIndex == 1 && !_model->GrowthFundIsUnlock) return;
    if (_model->PubicRegionLevel < row->Level || _model->TokenIsReceived(rewardId, rewardIndex)) return;
    _veinApi->ReceiveTokenReward(rewardId, rewardIndex, [this](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !reply->has_receiveveingrowthfundrewardresponse() || !_model) return;
        _model->UpdateTokenRewardState(reply->receiveveingrowthfundrewardresponse());
        SendEvent(ReceiveVeinGrothFundRewardEvent{});
        SendEvent(VeinGrowthFundRedDotEvent{});
    });
}

void VeinSystem::QuickReceiveTokenReward() {
    // Uses the same test as the red dot, so a request goes out only when at least one reward can
    // be claimed.
    if (!IsGrowthFundReward()) return Hooks.Toast("没有奖励可以领取！");
    _veinApi->QuickReceiveGrowthFund([this](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !reply->has_quickreceiveveingrowthfundrewardresponse() || !_model)
            return;
        _model->UpdateTokenRewardStates(reply->quickreceiveveingrowthfundrewardresponse());
        SendEvent(ReceiveVeinGrothFundRewardEvent{});
        SendEvent(VeinGrowthFundRedDotEvent{});
    });
}

// Finds the first row that still needs attention: not reached, or with a reward not yet received.
// With levels 5, 10 and 20, a dantian at 10 and the first two rows fully claimed, the answer is 2.
// The empty table is handled first, because size() - 1 would wrap around.
std::int32_t VeinSystem::GetToIndex() const {
    const cfg::Tables* t = Tables();
    if (!_model || !t || !t->VeinGrowthFundReward() || t->VeinGrowthFundReward()->DataList().empty())
        return 0;
    const auto& rows = t->VeinGrowthFundReward()->DataList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const cfg::VeinGrowthFundRewardCfg* row = rows[i];
        if (_model->PubicRegionLevel < row->Level || !_model->TokenIsReceived(row->Id, 0) ||
            (_model->GrowthFundIsUnlock && !_model->TokenIsReceived(row->Id, 1)))
            return static_cast<std::int32_t>(i);
    }
    // Everything is reached and claimed, so the last row is given.
    return static_cast<std::int32_t>(rows.size() - 1);
}

// This and the getters below answer 0 or false before OnInit has supplied the model.
std::int32_t VeinSystem::GetGiftBoughtNum(std::int32_t id) const {
    return _model ? _model->GetGiftBoughtNum(id) : 0;
}
std::int32_t VeinSystem::PubicRegionLevel() const {
    return _model ? _model->PubicRegionLevel : 0;
}
std::int32_t VeinSystem::CurPunchHoleCount() const {
    return _model ? _model->CurPunchHoleCount : 0;
}
bool VeinSystem::IsUpdatingPubicRegionLevel() const {
    return _model && _model->IsUpdatingPubicRegionLevel;
}

}  // namespace App::Runtime::Growth
