#include "App/Runtime/Arena/ArenaSystem.h"

#include <fmt/format.h>

#include <cmath>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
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
}

void ArenaSystem::OnInit() {}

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

}  // namespace App::Runtime::Arena
