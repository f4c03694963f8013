#include "App/Runtime/Progression/ChapterBattleFlow.h"

#include <span>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

using namespace App::Runtime::Battle;

namespace {
void Append(HeroAttr& to, std::span<const cfg::Role::AddAttr> attrs) {
    for (const cfg::Role::AddAttr& a : attrs) to.roleAttrs.emplace_back(a.Type, a.Value);
}
}  // namespace

ChapterBattleFlow::ChapterBattleFlow(const cfg::Tables& tables, const IChapterCfg& chapter, Logic& logic,
                                     ChapterMonsterGrowup& growth, std::int64_t startMs, int enemyCap,
                                     std::int64_t spanPassTimeMs)
    : tables_(tables),
      chapter_(chapter),
      logic_(logic),
      waves_(*tables.FFWaveRule(), *tables.FFChapterMonsters(), chapter.GetChapterId(),
             enemyCap > 0 ? enemyCap : tables.FFVertical()->ChapterMaxMonsterNum(), spanPassTimeMs),
      elites_(chapter.GetElites()),
      growth_(growth),
      timeMs_(startMs),
      bossOutMs_(cfg::Rules::ChallengeTimeMs(chapter.GetChallengeTime()) - startMs) {
    // The elites of the skipped minutes do not come.
    if (startMs > 0) elites_.SkipTo(static_cast<std::int32_t>(startMs / 1000));
    // The field at its cap, the elites and the boss, and as many again dying
    // while the next come: made now, so that a full field spawns from the pools.
    std::vector<int> kinds;
    for (const cfg::Combat::FFChapterMonstersCfg* row : tables.FFChapterMonsters()->DataList())
        if (row->ChapterId == chapter.GetChapterId()) kinds.push_back(row->MonsterId);
    for (const cfg::MonsterTimePair& e : chapter.GetElites()) kinds.push_back(e.MonsterId);
    kinds.push_back(chapter.GetBossId());
    const int cap = enemyCap > 0 ? enemyCap : tables.FFVertical()->ChapterMaxMonsterNum();
    logic_.ReserveSpawnPools(kinds, 2 * cap + static_cast<int>(chapter.GetElites().size()) + 1);
}

void ChapterBattleFlow::Tick(const MonsterSpawnScales& scales) {
    timeMs_ += cfg::Rules::kBattleTickMs;
    bossOutMs_ -= cfg::Rules::kBattleTickMs;
    if (bossOutMs_ > 0) {
        UpdateSpanMonster(scales);
        UpdateSpanElite(scales);
        return;
    }
    if (!refreshEnd) {
        // Once shown, the warning clears the field and the boss comes 3 s later.
        refreshEnd = true;
        auto shown = [this] {
            if (bossAtMs_) return;  // shown once
            logic_.KillAllEnemysInFF();
            bossAtMs_ = timeMs_ + 3000;
        };
        if (onBossWarning)
            onBossWarning(shown);
        else
            shown();
    }
    if (!bossSpawned_ && bossAtMs_ && timeMs_ >= *bossAtMs_) {
        // A boss that cannot be made is logged by the spawn; only a boss's death wins.
        bossSpawned_ = true;
        SpanBoss(scales);
        if (onBossSpawned) onBossSpawned();
    }
}

void ChapterBattleFlow::UpdateSpanMonster(const MonsterSpawnScales& scales) {
    // Growth stops once the boss has been called in.
    growth_.UpdateCurr(timeMs_);
    const cfg::Rules::WaveTick w =
        waves_.Tick(timeMs_, logic_.AliveCount[cfg::SideType::Enemy], scales.monsterRefreshTimeScaleFactor);
    if (w.Preload != 0 && onPreloadMonster) onPreloadMonster(w.Preload);
    for (int i = 0; i < w.SpawnCount; ++i) {
        const Role* player = logic_.MainGamePlayer();
        if (player == nullptr) break;
        SpanMonster(w.SpawnMonster, player->CurrPosition, false, false, scales);
    }
    if (w.Release != 0 && onReleaseMonster) onReleaseMonster(w.Release);
}

void ChapterBattleFlow::UpdateSpanElite(const MonsterSpawnScales& scales) {
    const int elite = elites_.Tick(timeMs_);
    if (elite == 0) return;
    if (const Role* player = logic_.MainGamePlayer())
        SpanMonster(elite, player->CurrPosition, true, false, scales);
}

void ChapterBattleFlow::SpanBoss(const MonsterSpawnScales& scales) {
    if (const Role* player = logic_.MainGamePlayer())
        SpanMonster(chapter_.GetBossId(), player->CurrPosition, false, true, scales);
}

std::optional<ChapterBattleFlow::Result> ChapterBattleFlow::Check() const {
    const Role* p = logic_.MainGamePlayer();
    if (p == nullptr || p->IsDead()) return Result::Defeat;
    if (bossOutMs_ <= 0 && logic_.IsBossfightEnd) return Result::Victory;
    return std::nullopt;
}

Role* ChapterBattleFlow::SpanMonster(int monsterId, const TSVector& basePos, bool isElite, bool IsBoss,
                                     const MonsterSpawnScales& scales) {
    Role* player = logic_.MainGamePlayer();
    if (player == nullptr) return nullptr;
    // The draws in this order keep the battle reproducible from the seed.
    const FP z(logic_.Random().TSRandInRange(-15, 30));
    const FP a(logic_.Random().TSRandInRange(600, 1000));
    const FP sign = logic_.Random().TSRand() < FP::Half ? FP::One : -FP::One;
    const TSVector offset{a * sign, basePos.y, z};
    const cfg::Combat::FFMonsterLootCfg* loot = tables_.FFMonsterLoot()->GetOrDefault(monsterId);
    if (loot == nullptr) {
        Vell::Log::Error("chapter battle: monster " + std::to_string(monsterId) +
                         " has no loot row; not spawned");
        return nullptr;
    }
    RoleConfig cfg;
    cfg.IsMonster = true;
    cfg.IsElite = isElite;
    cfg.IsBoss = IsBoss;
    const std::int64_t expBonus =
        player->Attributes ? player->Attributes->GetValue(cfg::Role::AttrType::ExpEnhance) : 0;
    cfg.Exp = static_cast<int>(
        (1.0f - scales.monsterExpScaleFactor) *
        static_cast<float>(cfg::Rules::MonsterExp(loot->DropExp, logic_.Random().Rand(), expBonus)));
    cfg.Money = cfg::Rules::MonsterStones(loot->DropFiaryStone, logic_.Random().Rand());
    HeroAttr& attrs = spawnAttrs_;
    attrs.roleAttrs.clear();
    for (const cfg::Role::AddAttr& a : loot->BaseAttrs)
        attrs.roleAttrs.emplace_back(
            a.Type, cfg::Rules::ScaledMonsterAttr(
                        a, growth_.GetTotalMonsterAttackGrowup(), growth_.GetTotalMonsterHpGrowup(),
                        chapter_.GetMonsterAttkStrengthRatio(), chapter_.GetMonsterHPStrengthRatio()));
    Append(attrs, IsBoss ? chapter_.GetBossExtraAttrss() : chapter_.GetElitesExtraAttrs());
    if (scales.enhanceMonsterAttrs != nullptr) Append(attrs, *scales.enhanceMonsterAttrs);
    Role* m = logic_.CreateCombatMonster(monsterId, cfg, offset, attrs, false, -1, nullptr);
    if (m == nullptr) return nullptr;
    // As every battle mode spawns: the monster casts its manual skill on its own.
    m->AutoCastManualSkill = true;
    logic_.AddRole(m);
    m->IsPlayerControlled = false;
    m->AutoAttack = true;
    // Every monster of the chapter carries its extra treasure, not only the boss.
    if (const int treasure = chapter_.GetBossExtraTreasure(); treasure > 0)
        m->AddNewTreasure(treasure, false, true);
    return m;
}

}  // namespace App::Runtime::Progression
