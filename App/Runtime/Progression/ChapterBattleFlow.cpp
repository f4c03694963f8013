/*
 * Runs a chapter battle's clock and turns it into spawns. BeginFlow keeps pointers to the tables,
 * chapter, simulation and growth, so they have to stay alive until EndFlow. OnBattleUpdate then
 * counts BossOutTime down: above zero it runs the wave and elite steps, at zero or below it raises
 * the warning once and later spawns the boss. Waves, elites and boss all go through SpanMonster,
 * and Check reads the outcome without changing anything. A null logic_ marks the flow as stopped.
 */
#include "App/Runtime/Progression/ChapterBattleFlow.h"

#include <algorithm>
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

void ChapterBattleFlow::BeginFlow(const cfg::Tables& tables, const IChapterCfg& chapter, Logic& logic,
                                  ChapterMonsterGrowup& growth, int enemyCap) {
    flowTables_ = &tables;
    flowChapter_ = &chapter;
    logic_ = &logic;
    growth_ = &growth;
    enemyCap_ = enemyCap > 0 ? enemyCap : tables.FFVertical()->ChapterMaxMonsterNum();
    // The chapter gives seconds and the countdown runs in milliseconds: 300 becomes 300000.
    ChallengeTime = BossOutTime = FP::FromFloat(chapter.GetChallengeTime() * 1000.0f);
    refreshEnd = false;
    const auto elites = chapter.GetElites();
    _nextEliteRefreshCfg = elites.empty() ? nullptr : &elites.front();
    bossAt_.reset();
    bossSpawned_ = false;
    warnedWaveRule_ = nullptr;
    // The field at its cap, the elites and the boss, and as many again dying
    // while the next come: made now, so that a full field spawns from the pools.
    std::vector<int> kinds;
    for (const cfg::Combat::FFChapterMonstersCfg* row : tables.FFChapterMonsters()->DataList())
        if (row->ChapterId == chapter.GetChapterId()) kinds.push_back(row->MonsterId);
    for (const cfg::MonsterTimePair& e : elites) kinds.push_back(e.MonsterId);
    kinds.push_back(chapter.GetBossId());
    // With a cap of 50 and 4 elites this asks for 2 * 50 + 4 + 1 = 105.
    logic.ReserveSpawnPools(kinds, 2 * enemyCap_ + static_cast<int>(elites.size()) + 1);
}

void ChapterBattleFlow::EndFlow() {
    // The update, spawn and check methods test this pointer first, so clearing it is what stops
    // them.
    logic_ = nullptr;
    flowChapter_ = nullptr;
    growth_ = nullptr;
}

// The step is in milliseconds, while FlowTotalTime() is in seconds. The tick that brings
// BossOutTime to zero already skips the waves and elites.
void ChapterBattleFlow::OnBattleUpdate(FP fixedDeltaTime) {
    if (logic_ == nullptr) return;
    BossOutTime -= fixedDeltaTime;
    ProcessTime = std::min(ProcessTime + fixedDeltaTime, ChallengeTime);
    if (BossOutTime > FP{}) {
        UpdateSpanMonster(fixedDeltaTime);
        UpdateSpanElite(fixedDeltaTime);
        return;
    }
    if (!refreshEnd) {
        // Once shown, the warning clears the field and the boss comes 3 s of battle time later.
        refreshEnd = true;
        // The callback may run this at once or many ticks later. A set bossAt_ stops a second run,
        // and a null logic_ stops one that arrives after EndFlow.
        auto shown = [this] {
            if (bossAt_ || logic_ == nullptr) return;  // shown once
            logic_->KillAllEnemysInFF();
            bossAt_ = FlowTotalTime() + FP(3);
        };
        if (onBossWarning)
            onBossWarning(shown);
        else
            shown();
    }
    if (!bossSpawned_ && bossAt_ && FlowTotalTime() >= *bossAt_) {
        // A boss that cannot be made is logged by the spawn; only a boss's death wins.
        bossSpawned_ = true;
        SpanBoss();
        if (onBossSpawned) onBossSpawned();
    }
}

void ChapterBattleFlow::UpdateSpanMonster(FP fixedDeltaTime) {
    if (logic_ == nullptr) return;
    const cfg::Rules::WaveTick w = cfg::Rules::WaveRuleTick(
        *flowTables_->FFWaveRule(), *flowTables_->FFChapterMonsters(), flowChapter_->GetChapterId(), enemyCap_,
        _currWaveRuleCfg, _spanPassTime, currentMonsterId, FlowTotalTime(), fixedDeltaTime,
        logic_->AliveCount[cfg::SideType::Enemy], monsterRefreshTimeScaleFactor);
    if (w.Preload != 0 && onPreloadMonster) onPreloadMonster(w.Preload);
    // The growth has to be current before the loop below, because SpanMonster scales attack and HP
    // by its totals.
    growth_->UpdateCurr(FlowTotalTime());
    // Remembering the row keeps the same rule from logging on each tick; a different rule without
    // a monster is logged again.
    if (w.Missing && warnedWaveRule_ != _currWaveRuleCfg) {
        warnedWaveRule_ = _currWaveRuleCfg;
        Vell::Log::Warning("wave rules: chapter " + std::to_string(flowChapter_->GetChapterId()) +
                           " has no monster for rule " + std::to_string(_currWaveRuleCfg->ID));
    }
    for (int i = 0; i < w.SpawnCount; ++i) {
        // Looked up anew for each monster, and the rest of the wave is dropped once there is no
        // player.
        const Role* player = logic_->MainGamePlayer();
        if (player == nullptr) break;
        SpanMonster(w.SpawnMonster, player->CurrPosition, false, false);
    }
    if (w.Replaced && onReleaseMonster) onReleaseMonster(w.Release);
}

// At most one elite comes per tick. Two that share a time arrive on successive ticks, as the
// pointer moves on by one entry.
void ChapterBattleFlow::UpdateSpanElite(FP) {
    if (logic_ == nullptr || _nextEliteRefreshCfg == nullptr ||
        FlowTotalTime() <= FP(_nextEliteRefreshCfg->Time))
        return;
    const cfg::MonsterTimePair& due = *_nextEliteRefreshCfg;
    if (const Role* player = logic_->MainGamePlayer()) SpanMonster(due.MonsterId, player->CurrPosition, true, false);
    _nextEliteRefreshCfg = cfg::Rules::FollowingElite(flowChapter_->GetElites(), due);
}

void ChapterBattleFlow::SpanBoss() {
    if (logic_ == nullptr) return;
    if (const Role* player = logic_->MainGamePlayer())
        SpanMonster(flowChapter_->GetBossId(), player->CurrPosition, false, true);
}

std::optional<ChapterBattleFlow::Result> ChapterBattleFlow::Check() const {
    if (logic_ == nullptr) return std::nullopt;
    const Role* p = logic_->MainGamePlayer();
    // Tested before the victory, so a tick in which both player and boss are dead counts as a
    // defeat.
    if (p == nullptr || p->IsDead()) return Result::Defeat;
    if (BossOutTime <= FP{} && logic_->IsBossfightEnd) return Result::Victory;
    return std::nullopt;
}

Role* ChapterBattleFlow::SpanMonster(int monsterId, const TSVector& basePos, bool isElite, bool IsBoss) {
    if (logic_ == nullptr) return nullptr;
    Role* player = logic_->MainGamePlayer();
    if (player == nullptr) return nullptr;
    // The draws in this order keep the battle reproducible from the seed.
    const FP z(logic_->Random().TSRandInRange(-15, 30));
    const FP a(logic_->Random().TSRandInRange(600, 1000));
    const FP sign = logic_->Random().TSRand() < FP::Half ? FP::One : -FP::One;
    // Only the height of basePos is used: x is a drawn 600 to 1000 to either side, z a drawn value
    // between -15 and 30.
    const TSVector offset{a * sign, basePos.y, z};
    const cfg::Combat::FFMonsterLootCfg* loot = flowTables_->FFMonsterLoot()->GetOrDefault(monsterId);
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
    // The factor is the share taken away and the cast cuts the fraction: with 0.25, an experience
    // of 50 becomes 37.5 and is stored as 37. The experience draw comes before the money draw, and
    // swapping them would change a seeded battle.
    cfg.Exp = static_cast<int>(
        (1.0f - monsterExpScaleFactor) *
        static_cast<float>(cfg::Rules::MonsterExp(loot->DropExp, logic_->Random().Rand(), expBonus)));
    cfg.Money = cfg::Rules::MonsterStones(loot->DropFiaryStone, logic_->Random().Rand());
    HeroAttr& attrs = spawnAttrs_;
    // The buffer is shared by all spawns, so the last monster's attributes have to go first.
    attrs.roleAttrs.clear();
    for (const cfg::Role::AddAttr& a : loot->BaseAttrs)
        attrs.roleAttrs.emplace_back(
            a.Type, cfg::Rules::ScaledMonsterAttr(
                        a, growth_->GetTotalMonsterAttackGrowup(), growth_->GetTotalMonsterHpGrowup(),
                        flowChapter_->GetMonsterAttkStrengthRatio(), flowChapter_->GetMonsterHPStrengthRatio()));
    // Extras are appended as they stand; the growth and the chapter's ratios apply to the base
    // attributes above.
    Append(attrs, IsBoss ? flowChapter_->GetBossExtraAttrss() : flowChapter_->GetElitesExtraAttrs());
    if (enhanceMonsterAttrs) Append(attrs, *enhanceMonsterAttrs);
    Role* m = logic_->CreateCombatMonster(monsterId, cfg, offset, attrs, false, -1, nullptr);
    if (m == nullptr) return nullptr;
    // As every battle mode spawns: the monster casts its manual skill on its own.
    m->AutoCastManualSkill = true;
    logic_->AddRole(m);
    // Every monster of the chapter carries its extra treasure, not only the boss.
    if (const int treasure = flowChapter_->GetBossExtraTreasure(); treasure > 0)
        m->AddNewTreasure(treasure, false, true);
    return m;
}

}  // namespace App::Runtime::Progression
