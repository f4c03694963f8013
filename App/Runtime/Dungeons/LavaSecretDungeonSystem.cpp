/*
 * Runs the claims of floor rewards and growth fund tiers. A request goes out only after the tables
 * and the model show something to claim, and a claim changes the model only when a successful
 * reply brings its record. Events follow the model update, so a listener that reads the model sees
 * the new state. A fund purchase arrives as a pushed message instead of a claim reply. OnInit must
 * run before a claim can be sent, because it fetches the model that the checks depend on.
 */
#include "App/Runtime/Dungeons/LavaSecretDungeonSystem.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonEvents.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {

namespace {

using Oru::App::ReplyPtr;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

const cfg::LavaSecretGrowthFundReward* FundRows() {
    const cfg::Tables* t = Tables();
    return t ? t->LavaSecretGrowthFundReward() : nullptr;
}

LavaSecretDungeonSystemHooks RealHooks() {
    LavaSecretDungeonSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    return h;
}

}  // namespace

LavaSecretDungeonSystem::LavaSecretDungeonSystem()
    : Hooks(RealHooks()), _api(std::make_unique<LavaSecretDungeonApi>()) {}

void LavaSecretDungeonSystem::OnInit() {
    _model = GetModel<LavaSecretDungeonModel>();
    // Dropping earlier subscriptions first keeps a repeated OnInit from handling one purchase
    // message twice.
    subscriptions_.Clear();
    std::weak_ptr<LavaSecretDungeonSystem*> weak = self_;
    subscriptions_.Add(
        Oru::App::ApiManager::SubscribeProtoMsg<::Server::BuyLavaSecretDungeonGrowthFundResponse>(
            [weak](const Oru::App::ProtoMsgPtr& msg) {
                if (const auto self = weak.lock(); self && msg)
                    (*self)->BuyLavaSecretDungeonGrowthFundReward(*msg);
            }));
    SendEvent(LavaSecretGrowthFundRedDotEvent{});
}

// Ends the handling of purchase messages until OnInit subscribes again. The model keeps its
// values, and a claim reply still on its way is applied, since self_ stays alive.
void LavaSecretDungeonSystem::ClearData() {
    subscriptions_.Clear();
}

void LavaSecretDungeonSystem::ReceiveReward(std::int32_t id) {
    const cfg::Tables* t = Tables();
    if (!_model || !t || !t->LavaSecretLevelReward() || !t->LavaSecretDungeon()) return;
    const cfg::LavaSecretLevelRewardCfg* row = t->LavaSecretLevelReward()->GetOrDefault(id);
    if (!row || _model->IsReceived(id)) return;
    if (!cfg::Rules::LavaRewardReached(*row, *t->LavaSecretDungeon(), _model->PassHighestLevel)) return;
    std::weak_ptr<LavaSecretDungeonSystem*> weak = self_;
    _api->ReceiveReward(id, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        // The shared pointer owns a pointer to the system, not the system itself, hence the two
        // dereferences. Holding the lock therefore does not extend the system's life.
        LavaSecretDungeonSystem& system = **self;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg()
                                   : std::string("lava: floor reward got no reply"));
            return;
        }
        // A reply without its record is not read: taking it as an empty list
        // would offer every claimed floor reward again.
        if (!system._model || !reply->has_receivelavasecretrewardresponse()) return;
        system._model->SetReceivedRewards(reply->receivelavasecretrewardresponse().receivedrewards());
        system.SendEvent(ReceiveLavaSecretRewardEvent{});
        system.SendEvent(HaveLavaSecretRewardCanReceiveEvent{});
    });
}

// Every row is tried and an unreached one does not end the search, so the order of the rows does
// not matter here, unlike in IsGrowthFundReward.
bool LavaSecretDungeonSystem::HaveRewardCanReceive() const {
    const cfg::Tables* t = Tables();
    if (!_model || !t || !t->LavaSecretLevelReward() || !t->LavaSecretDungeon()) return false;
    for (const cfg::LavaSecretLevelRewardCfg* row : t->LavaSecretLevelReward()->DataList())
        if (cfg::Rules::LavaRewardReached(*row, *t->LavaSecretDungeon(), _model->PassHighestLevel) &&
            !_model->IsReceived(row->Id))
            return true;
    return false;
}

// Needs _model to be set; both callers test it first. Index 0 counts for every player, index 1
// only once the fund is unlocked. A row with mask 1 has nothing open while the fund is locked, and
// becomes open again when it is unlocked.
bool LavaSecretDungeonSystem::HasOpenReward(std::int32_t rowId) const {
    return !_model->TokenIsReceived(rowId, 0) ||
           (_model->GrowthFundIsUnlock && !_model->TokenIsReceived(rowId, 1));
}

bool LavaSecretDungeonSystem::IsGrowthFundReward() const {
    const cfg::LavaSecretGrowthFundReward* rows = FundRows();
    if (!_model || !rows) return false;
    for (const cfg::LavaSecretGrowthFundRewardCfg* row : rows->DataList()) {
        // Stopping at the first row above the highest passed floor relies on the table listing its
        // rows by rising Level; a lower row placed after a higher one would not be looked at.
        if (row->Level > _model->PassHighestLevel) return false;
        if (HasOpenReward(row->Id)) return true;
    }
    return false;
}

// Picks the list position to show: the first row that is out of reach or still has something to
// claim. With levels 5, 10 and 15, floor 10 passed and the first two rows fully claimed, the
// result is 2. When every row is reached and claimed it is the last position, and with no rows it
// is 0.
std::int32_t LavaSecretDungeonSystem::GetToIndex() const {
    const cfg::LavaSecretGrowthFundReward* rows = FundRows();
    if (!_model || !rows || rows->DataList().empty()) return 0;
    const auto list = rows->DataList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->Level > _model->PassHighestLevel || HasOpenReward(list[i]->Id))
            return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(list.size() - 1);
}

void LavaSecretDungeonSystem::SendClaimEvents() const {
    SendEvent(ReceiveLavaSecretDungeonGrothFundRewardEvent{});
    SendEvent(LavaSecretGrowthFundRedDotEvent{});
}

void LavaSecretDungeonSystem::ReceiveTokenReward(std::int32_t RewardId, std::int32_t RewardIndex) {
    const cfg::LavaSecretGrowthFundReward* rows = FundRows();
    const cfg::LavaSecretGrowthFundRewardCfg* row = rows ? rows->GetOrDefault(RewardId) : nullptr;
    if (!_model || !row) return;
    // The locked case needs its own test: RewardState gives -1 for it, which TokenIsReceived reads
    // as not received, so the check below would let the request through.
    if (RewardIndex == 1 && !_model->GrowthFundIsUnlock) return;
    if (_model->PassHighestLevel < row->Level || _model->TokenIsReceived(RewardId, RewardIndex)) return;
    std::weak_ptr<LavaSecretDungeonSystem*> weak = self_;
    _api->ReceiveTokenReward(RewardId, RewardIndex, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply) ||
            !reply->has_receivelavasecretdungeongrowthfundrewardresponse())
            return;
        LavaSecretDungeonSystem& system = **self;
        if (!system._model) return;
        system._model->UpdateTokenRewardState(reply->receivelavasecretdungeongrowthfundrewardresponse());
        system.SendClaimEvents();
    });
}

void LavaSecretDungeonSystem::QuickReceiveTokenReward() {
    // A missing model or table also ends in this message, because IsGrowthFundReward returns false
    // for both.
    if (!IsGrowthFundReward()) return Hooks.Toast("没有奖励可以领取！");
    std::weak_ptr<LavaSecretDungeonSystem*> weak = self_;
    _api->QuickReceiveGrowthFund([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self || !Common::Succeeded(reply)) return;
        LavaSecretDungeonSystem& system = **self;
        // As for a floor reward: no record read as none would offer every claimed tier again.
        if (!system._model || !reply->has_quickreceivelavasecretdungeongrowthfundrewardresponse()) return;
        system._model->UpdateTokenRewardStates(
            reply->quickreceivelavasecretdungeongrowthfundrewardresponse());
        system.SendClaimEvents();
    });
}

void LavaSecretDungeonSystem::BuyLavaSecretDungeonGrowthFundReward(const google::protobuf::Message& message) {
    const auto* record = dynamic_cast<const ::Server::BuyLavaSecretDungeonGrowthFundResponse*>(&message);
    if (!record || !_model) return;
    // The flag is copied from the message, not assumed to be true, and is stored before the events
    // so that listeners read the new value.
    _model->SetGrowthFundIsUnlock(record->growthfundisunlock());
    SendEvent(BuyLavaSecretDungeonGrowthFundRewardEvent{});
    SendEvent(LavaSecretGrowthFundRedDotEvent{});
}

}  // namespace App::Runtime::Dungeons
