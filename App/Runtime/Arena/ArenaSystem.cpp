#include "App/Runtime/Arena/ArenaSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Arena/ArenaBattleSystem.h"
#include "App/Runtime/Arena/ArenaEvents.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/LeaderboardModel.h"
#include "App/Runtime/BattleModes/BattleTipViewParams.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Arena {

ArenaSystem::ArenaSystem()
    : _api(std::make_unique<ArenaApi>()), _leaderBoardApi(std::make_unique<LeaderBoardApi>()) {
    Hooks.UserSet = [](const Oru::App::Stats::StatsProperties& props) { Common::UserSet(props); };
    Hooks.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    Hooks.IsUnlockFunction = [](std::int32_t id) { return Common::StaticHelper::IsUnlockFunction(id); };
    Hooks.OpenView = [](const std::string& name) { return Oru::Core::UI::UIManager::OpenByName(name); };
    Hooks.OpenViewWith = &Oru::Core::UI::UIManager::OpenByName;
    Hooks.UserId = [] {
        const auto info = Oru::App::Systems::LoginSystem::UserInfo();
        return info ? info->userId : std::int64_t{0};
    };
}

ArenaSystem::~ArenaSystem() {
    _timer.Cancel();
}

void ArenaSystem::OnInit() {
    GetArenaData(Oru::App::Api::UserApi::Instance()
                     .GetFromLoginData<::Server::GetPlayerArenaInfoDataResponse>()
                     .get());
    std::weak_ptr<bool> alive = alive_;
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::BuyArenaTokenResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (msg && alive.lock()) BuyArenaToken(*msg);
        }));
    UpdateSelfLeaderBoard(nullptr);
    if (!challengeTokenRegistered_) {
        challengeTokenListener_ = Common::ItemManager::ValueListener([this, alive](std::int64_t num) {
            if (alive.lock()) OnChallengeToKenChange(num);
        });
        Common::ItemManager::Instance()->RegisterOnValueChanged(Common::ItemFlag::ChallengeToken,
                                                                challengeTokenListener_);
        challengeTokenRegistered_ = true;
    }
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        1.0f, {}, Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime).OnUpdate([this, alive](float) {
            if (alive.lock()) OnUpdate(Vell::Time::deltaTime);
        }));
}

void ArenaSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
    if (!challengeTokenRegistered_) return;
    challengeTokenRegistered_ = false;
    Common::ItemManager::Instance()->UnRegisterOnValueChanged(Common::ItemFlag::ChallengeToken,
                                                              challengeTokenListener_);
}

ArenaModel* ArenaSystem::Model() const {
    return GetModel<ArenaModel>();
}

PowerInputs ArenaSystem::GatherPowerInputs() const {
    const auto* growth = GetUtility<BattleModes::IBattleGrowth>();
    return Common::AttributeComposer(*GetArchitecture())
        .PowerInputs(growth ? growth->GetFinalAttrValue() : std::pair<std::int64_t, std::int64_t>{0, 0});
}

std::int64_t ArenaSystem::CalcPlayerPower() {
    const std::int64_t power = CalcPower(GatherPowerInputs());
    ArenaModel* model = Model();
    if (model && power > model->HistoryHighPower) {
        Oru::App::Stats::StatsProperties props;
        props.Add("power", power);
        if (Hooks.UserSet) Hooks.UserSet(props);
        model->HistoryHighPower = power;
        if (_api) _api->RecordPlayerHistoryHighPower(power);
    }
    return power;
}

ArenaPlayerBattleData* ArenaSystem::UpdateSelfBattleData() {
    const std::int64_t power = CalcPlayerPower();
    ArenaModel* model = Model();
    return model ? &model->UpdateSelfBattleData(Hooks.UserId ? Hooks.UserId() : 0, power) : nullptr;
}

void ArenaSystem::TestPower() {
    if (!_api) return;
    _api->TestPower([this, alive = std::weak_ptr<bool>(alive_)](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || !Common::Succeeded(reply) || !reply->has_testpowerresponse()) return;
        const std::int64_t local = CalcPlayerPower();
        const std::int64_t server = reply->testpowerresponse().power();
        // The difference in 64 bits wraps rather than overflows.
        const auto diff =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(local) - static_cast<std::uint64_t>(server));
        Vell::Log::Info(fmt::format("本地战力：{}", local));
        Vell::Log::Info(fmt::format("服务器战力：{}", server));
        Vell::Log::Info(fmt::format("差：{}", std::fabs(static_cast<float>(diff))));
    });
}

namespace {

cfg::RowList<cfg::ArenaTokenRewardCfg> TokenRows() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!t || !t->ArenaTokenReward()) return {};
    return t->ArenaTokenReward()->DataList();
}

bool Claimable(const ArenaModel& m, std::int32_t id) {
    return m.RewardState(id, ArenaModel::kFree) == 0 || m.RewardState(id, ArenaModel::kTier1) == 0 ||
           m.RewardState(id, ArenaModel::kTier2) == 0;
}

}  // namespace

Vell::Task<void> ArenaSystem::ActiveArenaToken() {
    ArenaModel* model = Model();
    if (!model || model->IsActiveToken || !_api) co_return;
    const Oru::App::ReplyPtr reply = co_await _api->ActiveArenaToken();
    // The system and its model live as long as the architecture.
    if (Common::Succeeded(reply) && reply->has_activearenatokenresponse())
        model->ActiveArenaToken(reply->activearenatokenresponse());
}

void ArenaSystem::ReceiveTokenReward(std::int32_t TokenRewardID, std::int32_t TokenRewardIndex) {
    ArenaModel* model = Model();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::ArenaTokenRewardCfg* row =
        t && t->ArenaTokenReward() ? t->ArenaTokenReward()->GetOrDefault(TokenRewardID) : nullptr;
    if (!model || !_api || !row) return;
    if (model->RewardState(TokenRewardID, TokenRewardIndex) != 0) return;
    if (model->TokenChallengeCount < row->BattleCount) return;
    _api->ReceiveArenaTokenReward(
        TokenRewardID, TokenRewardIndex,
        [this, alive = std::weak_ptr<bool>(alive_)](const Oru::App::ReplyPtr& reply) {
            if (!alive.lock() || !Common::Succeeded(reply) || !reply->has_receivearenatokenrewardresponse())
                return;
            Model()->UpdateTokenRewardState(reply->receivearenatokenrewardresponse());
            SendEvent(ReceiveArenaTokenRewardEvent{});
            SendEvent(ArenaTokenRedDotEvent{});
        });
}

void ArenaSystem::QuickReceiveTokenReward() {
    if (!IsArenaTokenReward()) {
        if (Hooks.Toast) Hooks.Toast("没有奖励可以领取！");
        return;
    }
    if (!_api) return;
    _api->QuickReceiveArenaTokenReward([this, alive = std::weak_ptr<bool>(alive_)](
                                           const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || !Common::Succeeded(reply) || !reply->has_quickreceivearenatokenrewardresponse())
            return;
        Model()->UpdateArenaRewardStates(reply->quickreceivearenatokenrewardresponse());
        SendEvent(ReceiveArenaTokenRewardEvent{});
        SendEvent(ArenaTokenRedDotEvent{});
    });
}

bool ArenaSystem::IsArenaTokenReward() const {
    const ArenaModel* model = Model();
    return model && model->IsArenaTokenReward();
}

ArenaSystem::TokenPanel ArenaSystem::GetLevelAndToIndexAndPrecess() const {
    TokenPanel p;
    const ArenaModel* model = Model();
    const auto rows = TokenRows();
    if (!model || rows.size() == 0) return p;
    const auto count = static_cast<std::int32_t>(rows.size());
    p.Level = count;
    for (std::int32_t i = 0; i < count; ++i)
        if (model->TokenChallengeCount < rows[i]->BattleCount) {
            p.Level = i;
            break;
        }
    p.ToIndex = count - 1;
    for (std::int32_t i = 0; i < count; ++i)
        if (model->TokenChallengeCount < rows[i]->BattleCount || Claimable(*model, rows[i]->ID)) {
            p.ToIndex = i;
            break;
        }
    p.Process = rows[p.ToIndex]->BattleCount;
    return p;
}

void ArenaSystem::BuyArenaToken(const google::protobuf::Message& o) {
    const auto* bought = dynamic_cast<const ::Server::BuyArenaTokenResponse*>(&o);
    ArenaModel* model = Model();
    if (!bought || !model) return;
    model->BuyArenaToken(*bought);
    SendEvent(BuyArenaTokenResponseEvent{});
    SendEvent(ArenaTokenRedDotEvent{});
}

}  // namespace App::Runtime::Arena

// ---- The start state and the periodic refreshes ----

namespace App::Runtime::Arena {

namespace {

using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;

constexpr std::int32_t kArenaBoard = static_cast<std::int32_t>(LeaderboardType::Arena);
// The own entry and the top three.
constexpr std::int32_t kTopFirst = 1;
constexpr std::int32_t kTopLast = 3;

// A warning: the transport has already shown the failure to the player.
bool Failed(const ReplyPtr& reply, const char* what) {
    if (Common::Succeeded(reply)) return false;
    Vell::Log::Warning(reply ? fmt::format("arena: {} refused: {}", what, reply->result().errmsg())
                             : fmt::format("arena: {} got no reply", what));
    return true;
}

bool Lacks(bool has, const char* what) {
    if (has) return false;
    Vell::Log::Warning(fmt::format("arena: a {} reply without its record; nothing applied", what));
    return true;
}

// The bag holds the cost; without the constants no cost can be met.
bool Enough(const cfg::item::Simple& (cfg::Vertical::*cost)() const) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!t || !t->Vertical()) return false;
    const cfg::item::Simple& c = (t->Vertical()->*cost)();
    return Common::ItemManager::Instance()->IsEnough(c.Id, c.Num, true);
}

// The first entries of a reply's list, one past the bound so that the model logs the cut.
template <class T>
std::vector<T> Bounded(const google::protobuf::RepeatedPtrField<T>& list) {
    const int n = std::min(list.size(), Common::kReplyListLimit + 1);
    return std::vector<T>(list.begin(), list.begin() + n);
}

}  // namespace

void ArenaSystem::SetBattleMode(BattleModes::IDungeonBattleSystem* mode,
                                BattleModes::IBaseBattleSystem* base) {
    _battleMode = mode;
    _baseBattleMode = base;
}

void ArenaSystem::GetArenaData(const google::protobuf::Message* o) {
    const auto* data = dynamic_cast<const ::Server::GetPlayerArenaInfoDataResponse*>(o);
    ArenaModel* model = Model();
    if (!data || !model) return;
    model->InitPlayerArenaData(*data);
    SendEvent(ArenaDayRewardRedDotEvent{});
    SendEvent(ArenaWeekRewardRedDotEvent{});
    SendEvent(ArenaTokenRedDotEvent{});
}

void ArenaSystem::CountDown(bool& inFlight, float& retryWait, float dt) {
    if (retryWait <= 0.0f) return;
    retryWait -= dt;
    if (retryWait > 0.0f) return;
    retryWait = 0.0f;
    inFlight = false;
}

void ArenaSystem::OnUpdate(float deltaSeconds) {
    const ArenaModel* m = Model();
    if (!m) return;
    const float dt = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0.0f;
    _timeStep += dt;
    if (_timeStep >= _tOffset) {
        _timeStep = std::fmod(_timeStep, _tOffset);
        _isUpdateBattleHistory = true;
    }
    CountDown(_isUpdateNewDayData, _newDayRetry, dt);
    CountDown(_isUpdateDayReward, _dayRewardRetry, dt);
    CountDown(_isUpdateWeekReward, _weekRewardRetry, dt);
    CountDown(_isUpdateWeekReset, _weekResetRetry, dt);
    if (!TimeUtil::IsSameDay(m->RecordTime, TimeUtil::LocalNow()) && !_isUpdateNewDayData) UpdateNewDayData();
    if (TimeUtil::LocalNow() > m->DayRewardRecordTime && !_isUpdateDayReward) UpdateDayReward();
    if (TimeUtil::LocalNow() > m->WeekRewardRecordTime && !_isUpdateWeekReward) UpdateWeekReward();
    if (TimeUtil::LocalNow() > m->WeekResetRecordTime && !_isUpdateWeekReset) UpdateWeekReset();
}

void ArenaSystem::UpdateNewDayData() {
    if (_isUpdateNewDayData || !_api) return;
    _isUpdateNewDayData = true;
    _api->UpdateNewDayData([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        ArenaModel* m = Model();
        if (Failed(reply, "the new day") || Lacks(reply->has_updatenewdaydataresponse(), "new-day") || !m)
            return RetryLater(_newDayRetry);
        m->UpdateNewDayData(reply->updatenewdaydataresponse());
        SendEvent(UpdateArenaNewDayDataEvent{});
        _isUpdateNewDayData = false;
    });
}

void ArenaSystem::UpdateDayReward() {
    if (_isUpdateDayReward || !_api) return;
    _isUpdateDayReward = true;
    _api->UpdateDayReward([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        ArenaModel* m = Model();
        if (Failed(reply, "the daily settlement") ||
            Lacks(reply->has_arenaupdatedayrewardresponse(), "daily settlement") || !m)
            return RetryLater(_dayRewardRetry);
        m->UpdateDayReward(reply->arenaupdatedayrewardresponse());
        _isUpdateDayReward = false;
        SendEvent(ArenaUpdateDayRewardEvent{});
        SendEvent(ArenaDayRewardRedDotEvent{});
    });
}

void ArenaSystem::UpdateWeekReward() {
    if (_isUpdateWeekReward || !_api) return;
    _isUpdateWeekReward = true;
    _api->UpdateWeekReward([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        ArenaModel* m = Model();
        if (Failed(reply, "the weekly settlement") ||
            Lacks(reply->has_arenaupdateweekrewardresponse(), "weekly settlement") || !m)
            return RetryLater(_weekRewardRetry);
        m->UpdateWeekReward(reply->arenaupdateweekrewardresponse());
        _isUpdateWeekReward = false;
        SendEvent(ArenaUpdateWeekRewardEvent{});
        SendEvent(ArenaWeekRewardRedDotEvent{});
    });
}

void ArenaSystem::UpdateWeekReset() {
    if (_isUpdateWeekReset || !_api) return;
    _isUpdateWeekReset = true;
    _api->UpdateWeekReset([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        ArenaModel* m = Model();
        if (Failed(reply, "the week reset") ||
            Lacks(reply->has_arenaupdateweekresetresponse(), "week reset") || !m)
            return RetryLater(_weekResetRetry);
        m->UpdateWeekReset(reply->arenaupdateweekresetresponse());
        // The new week's rankings and opponents complete the reset; it stays in flight until they came.
        SelfLeaderBoard([this, alive](bool ok) {
            if (!alive.lock()) return;
            if (!ok) return RetryLater(_weekResetRetry);
            RankData(true, [this, alive](bool ranked) {
                if (!alive.lock()) return;
                if (!ranked) return RetryLater(_weekResetRetry);
                _isUpdateWeekReset = false;
                SendEvent(ArenaUpdateWeekResetEvent{});
            });
        });
    });
}

// ---- Rankings and opponents ----

void ArenaSystem::UpdateSelfLeaderBoard(Callback callback) {
    SelfLeaderBoard([callback = std::move(callback)](bool ok) {
        if (ok && callback) callback();
    });
}

void ArenaSystem::SelfLeaderBoard(Done done) {
    const ArenaModel* m = Model();
    if (!m || !_leaderBoardApi) return done(false);
    _leaderBoardApi->GetLeaderBoardByRange(
        kArenaBoard, m->Serverid, m->ArenaID, kTopFirst, kTopLast,
        [this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            ArenaModel* model = Model();
            // A success without its ranking reads as an empty one.
            if (Failed(reply, "the own ranking") || !model) return done(false);
            model->UpdateSelfLeaderBoard(reply->getleaderboardresponse());
            done(true);
        });
}

void ArenaSystem::InitRankData(bool IsForce, Callback callback) {
    RankData(IsForce, [callback = std::move(callback)](bool ok) {
        if (ok && callback) callback();
    });
}

void ArenaSystem::RankData(bool force, Done done) {
    const ArenaModel* m = Model();
    if (!m || !_api) return done(false);
    if (!force && !m->ChallengePlayerBattleIDs.empty()) return done(true);
    _api->InitBattlePlayerData(
        [this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)](const ReplyPtr& reply) mutable {
            if (!alive.lock()) return;
            ArenaModel* model = Model();
            if (Failed(reply, "the first opponents") ||
                Lacks(reply->has_refresharenebattleplayerdataresponse(), "first-opponents") || !model)
                return done(false);
            const auto& ids = reply->refresharenebattleplayerdataresponse().arenaids();
            model->SetChallengePlayerBattleIDs(std::span<const std::int64_t>(ids.data(), ids.size()));
            LeaderBoardByIDs(kArenaBoard, model->Serverid, model->ChallengePlayerBattleIDs, std::move(done));
        });
}

void ArenaSystem::RefreshChallengeLeaderBoard(bool isfreeofcharge, Callback callback) {
    if (!Model() || !_api) return;
    if (!isfreeofcharge && !Enough(&cfg::Vertical::ArenaChallengeRefreshCost)) {
        if (Hooks.Toast) Hooks.Toast("道具不足无法刷新！");
        return;
    }
    _api->RefreshBattlePlayerData(
        isfreeofcharge, [this, alive = std::weak_ptr<bool>(alive_), isfreeofcharge,
                         callback = std::move(callback)](const ReplyPtr& reply) mutable {
            if (!alive.lock()) return;
            ArenaModel* model = Model();
            if (Failed(reply, "an opponent refresh") ||
                Lacks(reply->has_refresharenebattleplayerdataresponse(), "opponent-refresh") || !model)
                return;
            const auto& ids = reply->refresharenebattleplayerdataresponse().arenaids();
            model->SetChallengePlayerBattleIDs(std::span<const std::int64_t>(ids.data(), ids.size()));
            UpdateBattleLeaderBoardByIDs(kArenaBoard, model->Serverid, model->ChallengePlayerBattleIDs,
                                         std::move(callback));
            if (!isfreeofcharge && Hooks.Toast) Hooks.Toast("刷新成功！");
        });
}

void ArenaSystem::UpdateBattleLeaderBoardByIDs(std::int32_t leaderboardType, std::int32_t Serverid,
                                               std::span<const std::int64_t> Arenaids, Callback callback) {
    LeaderBoardByIDs(leaderboardType, Serverid, Arenaids, [callback = std::move(callback)](bool ok) {
        if (ok && callback) callback();
    });
}

void ArenaSystem::LeaderBoardByIDs(std::int32_t type, std::int32_t serverid,
                                   std::span<const std::int64_t> ids, Done done) {
    if (!_leaderBoardApi) return done(false);
    _leaderBoardApi->GetLeaderBoardByIDs(
        type, serverid, ids,
        [this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            ArenaModel* model = Model();
            if (Failed(reply, "the opponents' ranking") || !model) return done(false);
            model->SetChallengePlayerRankItems(Bounded(reply->getleaderboardresponse().ranklist()));
            done(true);
        });
}

void ArenaSystem::UpdateSelfShowInfo() {
    ArenaModel* m = Model();
    if (!m) return;
    const auto applyLook = [this](::App::LeaderboardRankItem& self) {
        // A feature not registered leaves its part of the entry as the server gave it.
        if (const auto* q = GetUtility<Common::IPlayerLookQueries>()) {
            Common::PlayerLook look = q->CurrentLook();
            self.set_name(std::move(look.Name));
            self.set_headportrait(look.HeadPortrait);
            self.set_headwin(look.HeadFrame);
            self.set_nickname(look.NickName);
        }
        if (const auto* q = GetUtility<Common::IBattlePetQueries>())
            self.set_petcid(q->BattlePetCid().value_or(0));
        if (const auto* q = GetUtility<Common::IArtifactLoadoutQueries>())
            self.set_artifactcid(q->CurrBattleArtifact());
        if (const auto* q = GetUtility<Common::IWornWingQueries>()) self.set_wingcid(q->WornWingCid());
        if (const auto* q = GetUtility<Common::IHeroLoadoutQueries>()) {
            ::App::HeroInfoData fighter;
            for (const auto& h : q->UnlockedHeroes())
                if (h.isgointobattle()) {
                    fighter = h;
                    break;
                }
            self.set_skincid(fighter.skinid());
            self.set_weaponcid(fighter.weaponid());
            self.set_skinstar(fighter.skinstar());
            self.set_weaponstar(fighter.weaponstar());
        }
    };
    // An own entry the ranking left out (id 0) is no row of the player's: the list's own row then
    // keeps its rank and score, so that the player stays on the podium.
    const bool sent = m->SelfRankItem.id() != 0;
    applyLook(m->SelfRankItem);
    const std::int64_t own = m->ArenaID;
    for (auto* list : {&m->ExcellentPlayerRankItems, &m->ChallengePlayerRankItems}) {
        const auto it =
            std::find_if(list->begin(), list->end(), [own](const auto& e) { return e.id() == own; });
        if (it == list->end()) continue;
        ::App::LeaderboardRankItem row = sent ? m->SelfRankItem : *it;
        if (!sent) applyLook(row);
        list->erase(it);
        list->push_back(std::move(row));
    }
}

void ArenaSystem::GetArenaBattleData(std::span<const std::int64_t> ArenaIDS, BattleDatasCallback CallBack) {
    if (ArenaIDS.empty() || !_api) return;
    _api->GetAreanPlayerBattleData(ArenaIDS, [alive = std::weak_ptr<bool>(alive_),
                                              CallBack = std::move(CallBack)](const ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "a loadout") ||
            Lacks(reply->has_getareanplayerbattledataresponse(), "loadout"))
            return;
        const auto& records = reply->getareanplayerbattledataresponse().arenaplayerbattleinfodatas();
        if (records.empty()) {
            Vell::Log::Warning("arena: a loadout reply without loadouts; nothing stored");
            return;
        }
        if (CallBack) CallBack(records);
    });
}

void ArenaSystem::PlayerBattleData(std::int64_t Arenaid, KeptLoadout kept, KeepLoadout keep,
                                   LoadoutCallback CallBack) {
    ArenaModel* m = Model();
    if (!m) return;
    if (const ArenaPlayerBattleData* data = kept(*m, Arenaid)) {
        if (CallBack) CallBack(*data);
        return;
    }
    const std::int64_t ids[] = {Arenaid};
    GetArenaBattleData(ids, [this, alive = std::weak_ptr<bool>(alive_), keep,
                             CallBack = std::move(CallBack)](const auto& records) {
        ArenaModel* model = alive.lock() ? Model() : nullptr;
        if (!model) return;
        if (records.empty()) return;
        const ArenaPlayerBattleData* data = keep(*model, records[0]);
        if (data && CallBack) CallBack(*data);
    });
}

void ArenaSystem::GetChallengePlayerBattleData(std::int64_t Arenaid, LoadoutCallback CallBack) {
    PlayerBattleData(
        Arenaid, [](ArenaModel& m, std::int64_t id) { return m.GetChallengeArenaPlayerBattleData(id); },
        [](ArenaModel& m, const ::App::ArenaPlayerBattleInfoData& r) {
            return m.UpdateChallengePlayerBattleData(r);
        },
        std::move(CallBack));
}

void ArenaSystem::GetExcellentPlayerBattleData(std::int64_t Arenaid, LoadoutCallback CallBack) {
    PlayerBattleData(
        Arenaid,
        [](ArenaModel& m, std::int64_t id) -> ArenaPlayerBattleData* {
            for (const auto& d : m.ExcellentPlayerBattleDatas)
                if (d && d->Arenaid == id) return d.get();
            return nullptr;
        },
        [](ArenaModel& m, const ::App::ArenaPlayerBattleInfoData& r) {
            return m.UpdateExcellentPlayerBattleData(r);
        },
        std::move(CallBack));
}

void ArenaSystem::GetNotifactionPlayerBattleData(std::int64_t Arenaid, LoadoutCallback CallBack) {
    PlayerBattleData(
        Arenaid, [](ArenaModel& m, std::int64_t id) { return m.GetNotifacationArenaPlayerBattleData(id); },
        [](ArenaModel& m, const ::App::ArenaPlayerBattleInfoData& r) {
            return m.UpdateNotifacationBattlePlayerData(r);
        },
        std::move(CallBack));
}

// ---- Rewards, tokens, history and the way in ----

void ArenaSystem::ArenaReceivedDayOrWeeklyReward(std::int32_t RewardType) {
    ArenaModel* m = Model();
    if (!m || !_api) return;
    if (m->GetArenaRewardState(RewardType)) {
        if (Hooks.Toast) Hooks.Toast("奖励已领取！");
        return;
    }
    _api->ArenaReceivedDayOrWeeklyReward(
        RewardType, [this, alive = std::weak_ptr<bool>(alive_), RewardType](const ReplyPtr& reply) {
            if (!alive.lock() || Failed(reply, "a rank reward claim")) return;
            if (ArenaModel* model = Model()) model->UpdateArenaRewardState(RewardType);
            SendEvent(ArenaReceivedDayOrWeeklyRewardEvent{});
            if (RewardType == ArenaModel::kWeekly) SendEvent(ArenaWeekRewardRedDotEvent{});
            if (RewardType == ArenaModel::kDaily) SendEvent(ArenaDayRewardRedDotEvent{});
        });
}

void ArenaSystem::ArenaExchangeChallengeToken(std::function<void(bool)> CallBack) {
    if (!_api) return;
    if (!Enough(&cfg::Vertical::ArenaChallengeTokenExchangeCost)) {
        if (Hooks.Toast) Hooks.Toast("物品不足无法兑换！");
        if (CallBack) CallBack(false);
        return;
    }
    _api->ArenaExchangeChallengeToken(
        [this, alive = std::weak_ptr<bool>(alive_), CallBack = std::move(CallBack)](const ReplyPtr& reply) {
            if (!alive.lock() || Failed(reply, "a ticket exchange")) return;
            if (Hooks.Toast) Hooks.Toast("兑换成功！");
            if (CallBack) CallBack(true);
        });
}

void ArenaSystem::OnChallengeToKenChange(std::int64_t) {
    SendEvent(ChallengeTokenRedDotEvent{});
}

void ArenaSystem::GetBattleHistory(Callback CallBack) {
    if (!Model() || !_api) return;
    if (!_isUpdateBattleHistory) {
        if (CallBack) CallBack();
        return;
    }
    _api->GetBattleHistory(
        [this, alive = std::weak_ptr<bool>(alive_), CallBack = std::move(CallBack)](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            ArenaModel* model = Model();
            if (Failed(reply, "the battle history") ||
                Lacks(reply->has_getarenabattlehistoryresponse(), "history") || !model)
                return;
            model->SetBattleHistory(Bounded(reply->getarenabattlehistoryresponse().history()));
            if (CallBack) CallBack();
            _isUpdateBattleHistory = false;
        });
}

bool ArenaSystem::OpenArenaView() {
    if (!Hooks.IsUnlockFunction || !Hooks.IsUnlockFunction(Common::ConstantField::UnlockArena)) {
        if (Hooks.Toast) Hooks.Toast("演武场未开启，无法跳转");
        return false;
    }
    auto open = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        InitRankData(false, [this, alive] {
            if (!alive.lock()) return;
            if (!Hooks.OpenView || !Hooks.OpenView(kArenaViewName))
                Vell::Log::Warning(fmt::format("arena: {} did not open", kArenaViewName));
        });
    };
    if (!_battleMode) {
        // Without the arena battle mode there is no preparation to make; the screen still opens.
        Vell::Log::Warning("arena: no arena battle mode; the arena opens without its preparation");
        open();
        return true;
    }
    BattleModes::InitDungeonPrepareCommand prepare(_battleMode, _baseBattleMode, std::move(open));
    GetArchitecture()->SendCommand(prepare);
    return true;
}

void ArenaSystem::Challenge(std::int64_t ChallengeArenaid, bool IsRevenge, Callback callback) {
    if (!Enough(&cfg::Vertical::ArenaChallengeCost)) {
        if (!Hooks.OpenViewWith || !Hooks.OpenViewWith("ArenaCostTipView", nullptr))
            Vell::Log::Warning("arena: ArenaCostTipView is not part of this build");
        return;
    }
    auto fight = [this, alive = std::weak_ptr<bool>(alive_), ChallengeArenaid, IsRevenge,
                  callback = std::move(callback)] {
        if (!alive.lock()) return;
        if (auto* combat = GetUtility<BattleModes::ICombatPrepareChallenges>())
            combat->ArenaChallenge(ChallengeArenaid, IsRevenge);
        if (callback) callback();
    };
    const auto* prepare = GetModel<BattleModes::DungeonBattlePrepareModel>();
    if (prepare && prepare->IsContentCostPoint()) {
        auto tip = std::make_shared<BattleModes::ArtifactDungeonTipViewParams>();
        tip->BattleAct = fight;
        if (Hooks.OpenViewWith && Hooks.OpenViewWith("ArtifactDungeonTipView", tip)) return;
        // Without the warning screen the challenge goes on rather than being lost.
        Vell::Log::Warning("arena: ArtifactDungeonTipView is not part of this build; the challenge goes on");
    }
    fight();
}

void ArenaSystem::ArenaChallengeResult(Callback callback) {
    UpdateSelfLeaderBoard(
        [this, alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)]() mutable {
            if (!alive.lock()) return;
            RefreshChallengeLeaderBoard(true, std::move(callback));
        });
}

}  // namespace App::Runtime::Arena
