#include "App/Runtime/Arena/ArenaSystem.h"

#include <fmt/format.h>

#include <cmath>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Arena/ArenaEvents.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Arena {

namespace {

using A = cfg::Role::AttrType;

// The kinds the formula reads of the heroes and the decoration.
constexpr A kHeroKinds[] = {A::CritHurtP,
                            A::Heal,
                            A::DissBossDamageReduction,
                            A::DissMonsterDamageReduction,
                            A::BossDamageEnhance,
                            A::MonsterDamageEnhance};
constexpr A kDecorationKinds[] = {A::CritRate, A::DamageReductionP, A::Dodge};

}  // namespace

ArenaSystem::ArenaSystem() : _api(std::make_unique<ArenaApi>()) {
    Hooks.UserSet = [](const Oru::App::Stats::StatsProperties& props) { Common::UserSet(props); };
    Hooks.UserId = [] {
        const auto info = Oru::App::Systems::LoginSystem::UserInfo();
        return info ? info->userId : std::int64_t{0};
    };
}

void ArenaSystem::OnInit() {
    std::weak_ptr<bool> alive = alive_;
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::BuyArenaTokenResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (msg && alive.lock()) BuyArenaToken(*msg);
        }));
}

void ArenaSystem::ClearData() {
    subscriptions_.Clear();
}

ArenaModel* ArenaSystem::Model() const {
    return GetModel<ArenaModel>();
}

PowerInputs ArenaSystem::GatherPowerInputs() const {
    PowerInputs in;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* owned = GetUtility<Common::ICheatsOwnedQueries>();
    const auto* cheats = GetUtility<Common::ICheatsBattleQueries>();
    if (owned && cheats) {
        for (const auto& [id, level] : owned->OwnedCheats()) {
            const auto* row = t && t->Cheats() ? t->Cheats()->GetOrDefault(id) : nullptr;
            if (!row) {
                Vell::Log::Warning(fmt::format("arena power: owned cheat {} has no row; skipped", id));
                continue;
            }
            in.Cheats.emplace_back(row->AddAttr, cheats->GetCheatsFinalAttr(id, level, 1));
        }
    }
    if (const auto* pets = GetUtility<Common::IPetQueries>()) in.Pet = pets->GetAllPetFinalAttr();
    if (const auto* artifacts = GetUtility<Common::IArtifactBattleQueries>())
        in.Artifact = artifacts->AllArtifactAttrTotals();
    if (const auto* stars = GetUtility<Common::IArtifactStarQueries>())
        in.ArtifactStars = stars->ArtifactStars();
    if (const auto* veins = GetUtility<Common::IVeinAttrQueries>()) in.Vein = veins->GetAllVeinAttrValue();
    if (const auto* heroes = GetUtility<Common::IHeroAllAttrQueries>())
        for (const A kind : kHeroKinds) in.Hero.emplace_back(kind, heroes->GetAllHeroAttrByAttrType(kind));
    if (const auto* decoration = GetUtility<Common::IDecorationAttrQueries>())
        for (const A kind : kDecorationKinds)
            in.Decoration.emplace_back(kind, decoration->GetAttrValueByAttrType(kind));
    if (const auto* growth = GetUtility<BattleModes::IBattleGrowth>())
        std::tie(in.Attack, in.Hp) = growth->GetFinalAttrValue();
    return in;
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
        if (!alive.lock() || !Common::Succeeded(reply)) return;
        const std::int64_t local = CalcPlayerPower();
        const std::int64_t server = reply->has_testpowerresponse() ? reply->testpowerresponse().power() : 0;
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
    if (TokenRewardIndex < ArenaModel::kFree || TokenRewardIndex > ArenaModel::kTier2) return;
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
