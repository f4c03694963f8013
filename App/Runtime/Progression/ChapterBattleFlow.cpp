#include "App/Runtime/Progression/ChapterBattleFlow.h"

#include <span>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

using namespace App::Runtime::Battle;

namespace {
HeroAttr ToHeroAttr(std::span<const cfg::Role::AddAttr> attrs) {
    HeroAttr out;
    for (const cfg::Role::AddAttr& a : attrs) out.roleAttrs.emplace_back(a.Type, a.Value);
    return out;
}

void Append(HeroAttr& to, std::span<const cfg::Role::AddAttr> attrs) {
    for (const cfg::Role::AddAttr& a : attrs) to.roleAttrs.emplace_back(a.Type, a.Value);
}
}  // namespace

ChapterBattleFlow::ChapterBattleFlow(const cfg::Tables& tables, const cfg::Chapter::ChaptersCfg& chapter,
                                     Logic& logic, std::int64_t startMs, int enemyCap)
    : tables_(tables),
      chapter_(chapter),
      logic_(logic),
      waves_(*tables.FFWaveRule(), *tables.FFChapterMonsters(), chapter.ID,
             enemyCap > 0 ? enemyCap : tables.FFVertical()->Row().ChapterMaxMonsterNum),
      elites_(chapter.Elites),
      growth_(*tables.FFMonsterGrowup(), chapter.ID),
      timeMs_(startMs),
      bossOutMs_(cfg::Rules::ChallengeTimeMs(chapter.ChallengeTime) - startMs) {}

void ChapterBattleFlow::Tick() {
    timeMs_ += cfg::Rules::kBattleTickMs;
    bossOutMs_ -= cfg::Rules::kBattleTickMs;
    growth_.Tick(timeMs_);
    if (bossOutMs_ > 0) {
        const cfg::Rules::WaveTick w = waves_.Tick(timeMs_, logic_.AliveCount[cfg::SideType::Enemy]);
        for (int i = 0; i < w.SpawnCount; ++i) SpawnMonster(w.SpawnMonster, false, false);
        if (const int elite = elites_.Tick(timeMs_); elite != 0) SpawnMonster(elite, true, false);
        return;
    }
    if (!warned_) {
        // The warning clears the field; the boss comes 3 s after it was shown.
        warned_ = true;
        logic_.KillAllEnemysInFF();
        auto shown = [this] { bossAtMs_ = timeMs_ + 3000; };
        if (onBossWarning)
            onBossWarning(shown);
        else
            shown();
    }
    if (boss_ == nullptr && !bossGone_ && bossAtMs_ && timeMs_ >= *bossAtMs_) {
        boss_ = SpawnMonster(chapter_.Boss, false, true);
        if (boss_ == nullptr) bossGone_ = true;  // logged by the spawn; nothing left to win against
    }
}

std::optional<ChapterBattleFlow::Result> ChapterBattleFlow::Check() {
    Role* p = logic_.MainGamePlayer();
    if (p == nullptr || p->IsDead()) return Result::Defeat;
    if (boss_ != nullptr) {
        bool present = false;
        for (const Role* r : logic_.AllRoleList) present = present || r == boss_;
        if (!present || boss_->IsDead()) {
            boss_ = nullptr;
            bossGone_ = true;
        }
    }
    if (bossOutMs_ <= 0 && bossGone_) return Result::Victory;
    return std::nullopt;
}

Role* ChapterBattleFlow::SpawnMonster(int monsterId, bool elite, bool boss) {
    Role* player = logic_.MainGamePlayer();
    if (player == nullptr) return nullptr;
    // The draws in this order keep the battle reproducible from the seed.
    const FP z(RandomUtil::TSRandInRange(-15, 30));
    const FP a(RandomUtil::TSRandInRange(600, 1000));
    const FP sign = RandomUtil::TSRand() < FP::Half ? FP::One : -FP::One;
    const TSVector offset{a * sign, player->CurrPosition.y, z};
    const cfg::Combat::FFMonsterLootCfg* loot = tables_.FFMonsterLoot()->GetOrDefault(monsterId);
    if (loot == nullptr) {
        Vell::Log::Error("chapter battle: monster " + std::to_string(monsterId) +
                         " has no loot row; not spawned");
        return nullptr;
    }
    RoleConfig cfg;
    cfg.IsMonster = true;
    cfg.IsElite = elite;
    cfg.IsBoss = boss;
    cfg.Exp =
        static_cast<int>(cfg::Rules::MonsterExp(loot->DropExp, static_cast<float>(RandomUtil::Rand()), 0));
    cfg.Money = cfg::Rules::MonsterStones(loot->DropFiaryStone, static_cast<float>(RandomUtil::Rand()));
    HeroAttr attrs = ToHeroAttr(cfg::Rules::ChapterMonsterAttrs(
        *loot, growth_, chapter_.MonsterAttkStrengthRatio, chapter_.MonsterHPStrengthRatio));
    Append(attrs, boss ? chapter_.BossExtraAttrs : chapter_.ElitesExtraAttrs);
    Role* m = logic_.CreateCombatMonster(monsterId, cfg, offset, attrs, false, -1, nullptr);
    if (m == nullptr) return nullptr;
    logic_.AddRole(m);
    m->IsPlayerControlled = false;
    m->AutoAttack = true;
    return m;
}

}  // namespace App::Runtime::Progression
