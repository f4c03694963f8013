/*
 * Drives the tower outside battle: a method checks the local model, sends a request through _api,
 * and on a successful reply updates the model before sending the event, so listeners read the new
 * state. The new day's record and the fund purchase arrive through subscriptions instead, and a
 * looping timer asks for the new day. Reply callbacks hold a weak pointer made from self_ and do
 * nothing once the system is gone. OnInit has to run first, since it fetches _model; until then
 * most queries return false, 0 or empty.
 */
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Dungeons/GodWarDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonEvents.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {

namespace {

using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// Null until the tables are loaded; callers test it or first prove that a floor row exists.
const cfg::GodWarDungeon* Floors() {
    const cfg::Tables* t = Tables();
    return t ? t->GodWarDungeon() : nullptr;
}

const cfg::GodWarGrowthFundReward* FundRows() {
    const cfg::Tables* t = Tables();
    return t ? t->GodWarGrowthFundReward() : nullptr;
}

GodWarDungeonSystemHooks RealHooks() {
    GodWarDungeonSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    return h;
}

}  // namespace

GodWarDungeonSystem::GodWarDungeonSystem() : Hooks(RealHooks()), _api(std::make_unique<GodWarDungeonApi>()) {}

// The timer callback captures a raw this, so it must be cancelled before the object goes.
GodWarDungeonSystem::~GodWarDungeonSystem() {
    _timer.Cancel();
}

std::string GodWarDungeonSystem::GetTitle() const {
    return TitleOf(_model ? _model->CurrGodWarDungeonCfg() : nullptr);
}

// DungeonID 3 with Level 5 gives "第3-5层"; a null row gives an empty string.
std::string GodWarDungeonSystem::TitleOf(const cfg::GodWarDungeonCfg* row) {
    return row ? fmt::format("第{}-{}层", row->DungeonID, row->Level) : std::string();
}

void GodWarDungeonSystem::PreEnterBattle() {
    if (auto* battle = GetSystem<GodWarDungeonBattleSystem>()) battle->PreEnterBattle();
}

void GodWarDungeonSystem::OnInit() {
    _model = GetModel<GodWarDungeonModel>();
    // Clearing first keeps a repeated OnInit from handling the same message twice; the timer is
    // cancelled below for the same reason.
    subscriptions_.Clear();
    std::weak_ptr<GodWarDungeonSystem*> weak = self_;
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GodWarDungeonTimeChangeResponse>(
        [weak](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto self = weak.lock(); self && msg) (*self)->OnEnterNewDay(*msg);
        }));
    subscriptions_.Add(
        Oru::App::ApiManager::SubscribeProtoMsg<::Server::BuyGodwarDungeonGrowthFundRewardResponse>(
            [weak](const Oru::App::ProtoMsgPtr& msg) {
                if (const auto self = weak.lock(); self && msg)
                    (*self)->BuyGodwarDungeonGrowthFundReward(*msg);
            }));
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        kTimeChangeSeconds, [this] { OnTimeChange(); }, Vell::TimerSettings().Loop());
    SendEvent(GodWarDungeonGrowthFundRedDotEvent{});
}

// Stops the timer and drops the subscriptions but keeps _model and the failure count. OnInit sets
// both up again.
void GodWarDungeonSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
}

// Pausing keeps the timer for a later resume, unlike ClearData, which discards it.
void GodWarDungeonSystem::SetTimerState(bool state) {
    if (state)
        _timer.Resume();
    else
        _timer.Pause();
}

// Asks the server for a new day once the stored login time and the device clock fall on different
// local days. The check repeats on each timer tick, so a failed request is tried again on a later
// one.
void GodWarDungeonSystem::OnTimeChange() {
    if (!_model) return;
    if (TimeUtil::IsSameDay(TimeUtil::ToLocalDateTime(static_cast<double>(_model->LastLoginTime)),
                            _model->GetNowTime()))
        return;
    const double now = Vell::DeviceClock::UnixSeconds();
    // A different day is not enough: a device clock set back to yesterday also differs, and the
    // time must have moved forward. After kMaxExceptionCount failures without a success in
    // between, no more requests go out.
    if (!(now > static_cast<double>(_model->LastLoginTime)) || _exceptionCount >= kMaxExceptionCount) return;
    std::weak_ptr<GodWarDungeonSystem*> weak = self_;
    // The new day's record arrives through the subscription, before this callback.
    _api->EnterNewDay([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        GodWarDungeonSystem& system = **self;
        // This callback just keeps the failure count; a success sets it back to 0, so the limit
        // applies to failures in a row.
        if (Common::Succeeded(reply))
            system._exceptionCount = 0;
        else
            ++system._exceptionCount;
    });
}

void GodWarDungeonSystem::OnEnterNewDay(const google::protobuf::Message& msg) {
    const auto* record = dynamic_cast<const ::Server::GodWarDungeonTimeChangeResponse*>(&msg);
    // The subscription hands over a base message, so a record of another type gives null here and
    // is ignored.
    if (!record || !_model) return;
    _model->ApplyNewDay(*record);
    // Both events follow ApplyNewDay, because it rewrites TodayIsChallenge and the current floor
    // that listeners may read.
    SendEvent(GodWarDungeonTimeChangeEvent{});
    SendEvent(GodWarDungeonCanFastChallengeEvent{});
}

void GodWarDungeonSystem::BuyGodwarDungeonGrowthFundReward(const google::protobuf::Message& msg) {
    const auto* record = dynamic_cast<const ::Server::BuyGodwarDungeonGrowthFundRewardResponse*>(&msg);
    if (!record || !_model) return;
    // Unlocking opens reward index 1 on rows already reached, so the red dot is refreshed along
    // with the purchase event.
    _model->SetGrowthFundIsUnlock(record->growthfundisunlock());
    SendEvent(BuyGodwarDungeonGrowthFundRewardEvent{});
    SendEvent(GodWarDungeonGrowthFundRedDotEvent{});
}

// The local checks spare a pointless request; the floor, points and pool change when the reply
// arrives, not before. A highest floor with a row also proves that the table is loaded, which is
// why Floors() can be dereferenced in the second condition.
void GodWarDungeonSystem::FastChallenge() {
    if (!_model || _model->TodayIsChallenge) return;
    // Sections 3 and lower have none; with no floor passed the server decides.
    if (_model->HighestGodWarDungeonCfg() &&
        !cfg::Rules::FastChallengeOffered(*Floors(), _model->PassHighestLevel))
        return;
    std::weak_ptr<GodWarDungeonSystem*> weak = self_;
    _api->FastChallengeGodWarDungeon([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        GodWarDungeonSystem& system = **self;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg()
                                   : std::string("god-war: fast challenge got no reply"));
            return;
        }
        // A reply can succeed without carrying this record; then the model stays as it was and no
        // event is sent.
        if (!reply->has_fastchallengegodwardungeonresponse() || !system._model) return;
        system._model->ApplyFastChallenge(reply->fastchallengegodwardungeonresponse());
        system.SendEvent(GodWarDungeonFastChallengeEvent{});
    });
}

bool GodWarDungeonSystem::IsPassMaxLevel() const {
    const cfg::GodWarDungeon* floors = Floors();
    if (!_model || !floors || floors->DataList().empty()) return false;
    const std::int32_t top = cfg::Rules::GodWarTopLevel(*floors);
    // Both must equal the top floor: having reached it as the current floor without passing it
    // does not count.
    return _model->CurrLevel == top && _model->PassHighestLevel == top;
}

// Returns what the table rule derives from the stored floor id, not the id itself.
std::int32_t GodWarDungeonSystem::GetPassHighestLevel() const {
    const cfg::GodWarDungeon* floors = Floors();
    return _model && floors ? cfg::Rules::ClearedFloors(*floors, _model->PassHighestLevel) : 0;
}

bool GodWarDungeonSystem::IsSkipEmbattle() const {
    const cfg::Tables* t = Tables();
    if (!_model || !t || !t->Vertical()) return false;
    // The player's choice takes effect from the configured floor on. SetSkipEmbattle stores it
    // regardless, so a choice made earlier starts to count once that floor is passed.
    return _model->PassHighestLevel >= t->Vertical()->GodWarDungeonSkipEmbattle() && _model->SkipEmbattle;
}

void GodWarDungeonSystem::SetSkipEmbattle(bool IsSkip) {
    if (_model) _model->SetSkipEmbattle(IsSkip);
}

bool GodWarDungeonSystem::Reached(std::int32_t level) const {
    return _model && _model->PassHighestLevel >= level;
}

// The caller must have checked _model. The unlock test is needed because a locked index 1 has
// state -1, which TokenIsReceived reports as not received; without it a locked reward would look
// claimable.
bool GodWarDungeonSystem::HasOpenReward(std::int32_t rowId) const {
    return !_model->TokenIsReceived(rowId, 0) ||
           (_model->GrowthFundIsUnlock && !_model->TokenIsReceived(rowId, 1));
}

bool GodWarDungeonSystem::IsGrowthFundReward() const {
    const cfg::GodWarGrowthFundReward* rows = FundRows();
    if (!_model || !rows) return false;
    for (const cfg::GodWarGrowthFundRewardCfg* row : rows->DataList()) {
        // The scan ends at the first row not reached, so it relies on the rows being listed by
        // rising Level. With levels 5, 10, 15 and highest floor 10, the third row ends it.
        if (!Reached(row->Level)) return false;
        if (HasOpenReward(row->Id)) return true;
    }
    return false;
}

// Picks the first row that is either still out of reach or has something to claim. If the first of
// three rows is fully claimed and the second is open, the result is 1; if all are claimed, it is
// the last index, 2.
std::int32_t GodWarDungeonSystem::GetToIndex() const {
    const cfg::GodWarGrowthFundReward* rows = FundRows();
    if (!_model || !rows || rows->DataList().empty()) return 0;
    const auto list = rows->DataList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!Reached(list[i]->Level) || HasOpenReward(list[i]->Id)) return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(list.size() - 1);
}

// Call this after the model is updated, since the red dot depends on the new claim states.
void GodWarDungeonSystem::SendClaimEvents() const {
    SendEvent(ReceiveGodwarDungeonGrothFundRewardEvent{});
    SendEvent(GodWarDungeonGrowthFundRedDotEvent{});
}

void GodWarDungeonSystem::ReceiveTokenReward(std::int32_t RewardId, std::int32_t RewardIndex) {
    const cfg::GodWarGrowthFundReward* rows = FundRows();
    const cfg::GodWarGrowthFundRewardCfg* row = rows ? rows->GetOrDefault(RewardId) : nullptr;
    if (!_model || !row) return;
    // A locked index 1 has to be refused here, because the received check below would let its
    // state of -1 through.
    if (RewardIndex == 1 && !_model->GrowthFundIsUnlock) return;
    if (!Reached(row->Level) || _model->TokenIsReceived(RewardId, RewardIndex)) return;
    std::weak_ptr<GodWarDungeonSystem*> weak = self_;
    _api->ReceiveTokenReward(RewardId, RewardIndex, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply) || !reply->has_receivegodwardungeongrowthfundrewardresponse())
            return;
        GodWarDungeonSystem& system = **self;
        if (!system._model) return;
        system._model->UpdateTokenRewardState(reply->receivegodwardungeongrowthfundrewardresponse());
        system.SendClaimEvents();
    });
}

void GodWarDungeonSystem::QuickReceiveTokenReward() {
    // The toast call returns nothing, so this return both shows the message and ends the method
    // before any request.
    if (!IsGrowthFundReward()) return Hooks.Toast("没有奖励可以领取！");
    std::weak_ptr<GodWarDungeonSystem*> weak = self_;
    _api->QuickReceiveGodwarDungeonGrowthFund([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply) ||
            !reply->has_quickreceivegodwardungeongrowthfundrewardresponse())
            return;
        GodWarDungeonSystem& system = **self;
        if (!system._model) return;
        system._model->UpdateTokenRewardStates(reply->quickreceivegodwardungeongrowthfundrewardresponse());
        system.SendClaimEvents();
    });
}

// The open slots follow from both the current and the highest passed floor; a missing model or
// table gives 0.
std::int32_t GodWarDungeonSystem::GetUnlockSlotCount() const {
    const cfg::Tables* t = Tables();
    if (!_model || !t || !t->GodWarEnhanceSlot() || !t->GodWarDungeon()) return 0;
    return cfg::Rules::OpenEnhanceSlots(
        *t->GodWarEnhanceSlot(),
        cfg::Rules::EnhanceSlotProgress(*t->GodWarDungeon(), _model->CurrLevel, _model->PassHighestLevel));
}

// The choice is sent as given, with no local check. The owned set and points change when the
// server's reply is applied, so a refused choice leaves the model as it was.
void GodWarDungeonSystem::SelectEnhance(std::int32_t id, std::int32_t replaceEnhance, std::int32_t slot) {
    std::weak_ptr<GodWarDungeonSystem*> weak = self_;
    _api->SelectEnhance(id, replaceEnhance, slot, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        GodWarDungeonSystem& system = **self;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg()
                                   : std::string("god-war: an enhancement choice got no reply"));
            return;
        }
        if (!reply->has_selectenhanceresponse() || !system._model) {
            Vell::Log::Warning("god-war: an enhancement choice's reply without its record; nothing applied");
            return;
        }
        system._model->ApplySelectEnhance(reply->selectenhanceresponse());
        system.SendEvent(SelectEnhanceEvent{});
    });
}

void GodWarDungeonSystem::GiveUpSelectEnhance() {
    // With no points left there is no choice to give up, so nothing is sent.
    if (!_model || _model->EnhancePoint <= 0) return;
    std::weak_ptr<GodWarDungeonSystem*> weak = self_;
    _api->GiveUpSelectEnhance([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        GodWarDungeonSystem& system = **self;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg()
                                   : std::string("god-war: giving up a choice got no reply"));
            return;
        }
        if (!reply->has_giveupenhanceresponse() || !system._model) {
            Vell::Log::Warning("god-war: a give-up reply without its record; nothing applied");
            return;
        }
        system._model->ApplyGiveUpEnhance(reply->giveupenhanceresponse());
        system.SendEvent(GiveUpSelectEnhanceEvent{});
    });
}

// The flag lives in this object and is not sent to the server.
void GodWarDungeonSystem::SetHintState() {
    IsSelectThisLoginNotHint = !IsSelectThisLoginNotHint;
    SendEvent(HintStateChangeEvent{});
}

bool GodWarDungeonSystem::TodayIsChallenge() const {
    return _model && _model->TodayIsChallenge;
}

const cfg::GodWarDungeonCfg* GodWarDungeonSystem::HighestGodWarDungeonCfg() const {
    return _model ? _model->HighestGodWarDungeonCfg() : nullptr;
}

}  // namespace App::Runtime::Dungeons
