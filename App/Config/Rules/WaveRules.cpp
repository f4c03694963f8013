/*
 * Decides what a battle tick should spawn and computes the numbers behind monsters and their
 * rewards. WaveRuleTick first settles which rule is in force, then runs the cooldown, then asks
 * ChapterMonsterOf for the monster and reports the outcome in a WaveTick. The rule, the elapsed
 * time and the last spawned monster live with the caller and are changed through references, so
 * the same three variables must be passed from tick to tick. The reward functions take their
 * random draw as an argument and keep no state.
 */
#include "App/Config/Rules/WaveRules.h"

#include <string>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

namespace {

// A row without two elements ends at 0, so the tick finds no time left on it and looks for another
// row.
Vell::FP WindowEnd(const Combat::FFWaveRuleCfg& r) {
    return r.TimeRage.size() >= 2 ? Vell::FP(r.TimeRage[1]) : Vell::FP{};
}

template <class Row>
const Row* FirstHolding(cfg::RowList<Row> rows, Vell::FP totalTime) {
    for (const Row* r : rows)
        if (WindowHolds(r->TimeRage, totalTime)) return r;
    return nullptr;
}

}  // namespace

bool WindowHolds(std::span<const std::int32_t> timeRage, Vell::FP totalTime) {
    if (timeRage.size() < 2) return false;
    return Vell::FP(timeRage[0]) < totalTime && totalTime < Vell::FP(timeRage[1]);
}

std::int32_t ChapterMonsterOf(const Combat::FFChapterMonsters& monsters, std::int32_t chapterId,
                              const Combat::FFWaveRuleCfg* rule) {
    if (rule == nullptr) return 0;
    const Combat::FFChapterMonstersCfg* row = monsters.Get(chapterId, rule->ID);
    return row ? row->MonsterId : 0;
}

WaveTick WaveRuleTick(const Combat::FFWaveRule& rules, const Combat::FFChapterMonsters& monsters,
                      std::int32_t chapterId, std::int32_t maxAlive,
                      const Combat::FFWaveRuleCfg*& currWaveRuleCfg, Vell::FP& spanPassTime,
                      std::int32_t& currentMonsterId, Vell::FP totalTime, Vell::FP fixedDeltaTime,
                      std::int32_t alive, float refreshTimeScale) {
    WaveTick out;
    const auto& rows = rules.DataList();
    // The first tick takes the first row whatever its window says, and neither preloads nor
    // changes rule.
    if (currWaveRuleCfg == nullptr) {
        if (rows.empty()) return out;
        currWaveRuleCfg = rows.front();
    } else {
        const Vell::FP left = WindowEnd(*currWaveRuleCfg) - totalTime;
        if (left < Vell::FP(5)) {
            // Asked on every tick of the last 5 s; the loader keeps what it already holds.
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i]->ID != currWaveRuleCfg->ID) continue;
                if (i + 1 < rows.size()) {
                    // The preload looks at the next row by position, while the handover below
                    // searches by window. Comparing with the last spawned monster avoids asking
                    // for one already in use.
                    const std::int32_t next = ChapterMonsterOf(monsters, chapterId, rows[i + 1]);
                    if (next != 0 && next != currentMonsterId) out.Preload = next;
                }
                break;
            }
        }
        // Windows exclude both ends. With rows 0-60 and 60-120, time 60 lies in neither, so the
        // old rule stays in force until a later tick. The same happens in a gap between windows.
        if (left <= Vell::FP{})
            if (const Combat::FFWaveRuleCfg* r = FirstHolding(rows, totalTime)) currWaveRuleCfg = r;
    }

    spanPassTime += fixedDeltaTime;
    // WaveCooldown is in seconds and the elapsed time in milliseconds: a cooldown of 4 with a
    // scale of 0.25 gives 0.75 x 4 x 1000 = 3000.
    const Vell::FP cooldown = Vell::FP::FromFloat((1.0f - refreshTimeScale) *
                                                  static_cast<float>(currWaveRuleCfg->WaveCooldown) * 1000.0f);
    if (spanPassTime < cooldown) return out;
    spanPassTime = Vell::FP{};  // a wave held back by the cap is skipped, not delayed
    if (alive >= maxAlive) return out;
    const std::int32_t monster = ChapterMonsterOf(monsters, chapterId, currWaveRuleCfg);
    // The timer is already back at zero here, so Missing is raised once per cooldown rather than
    // on each tick.
    if (monster == 0) {
        out.Missing = true;
        return out;
    }
    out.SpawnMonster = monster;
    out.SpawnCount = currWaveRuleCfg->WaveMonsterNum;
    // The monster changes with a spawned wave, not with the rule, so Release names the one that
    // was really in use until now.
    if (monster != currentMonsterId) {
        out.Replaced = true;
        out.Release = currentMonsterId;
        currentMonsterId = monster;
    }
    return out;
}

std::int64_t ScaleMonsterValue(std::int64_t value, std::int64_t growth, std::int64_t ratio) {
    // The inner division comes first and its truncation shows: value 15, ratio 5000 and growth
    // 15000 give 7, then 10, where a single division at the end would give 11.
    return growth * ((value * ratio) / 10000) / 10000;
}

std::vector<Role::AddAttr> ScaledMonsterAttrs(std::span<const Role::AddAttr> base, std::int64_t attackGrowth,
                                              std::int64_t hpGrowth, std::int64_t attackRatio,
                                              std::int64_t hpRatio) {
    std::vector<Role::AddAttr> out;
    out.reserve(base.size());
    for (const Role::AddAttr& a : base)
        out.emplace_back(a.Type, ScaledMonsterAttr(a, attackGrowth, hpGrowth, attackRatio, hpRatio));
    return out;
}

std::int64_t ScaledMonsterAttr(const Role::AddAttr& base, std::int64_t attackGrowth, std::int64_t hpGrowth,
                               std::int64_t attackRatio, std::int64_t hpRatio) {
    if (base.Type == Role::AttrType::Attack) return ScaleMonsterValue(base.Value, attackGrowth, attackRatio);
    if (base.Type == Role::AttrType::HP) return ScaleMonsterValue(base.Value, hpGrowth, hpRatio);
    return base.Value;
}

namespace {
// The odds divide as floats and the draw stays a double: a draw just below 1
// would round to 1 as a float, and a rating of 100 must always grant.
bool Drops(const DropFiaryStonePair& drop, double u) {
    return u < static_cast<double>(drop.Rating / 100.0f);
}
}  // namespace

std::int64_t MonsterExp(const DropFiaryStonePair& drop, double u, std::int64_t expBonus) {
    const std::int64_t n = Drops(drop, u) ? drop.Num : 0;
    // The bonus is truncated on its own: 15 with a bonus of 2500 adds 3 and gives 18. Without a
    // drop there is nothing to raise.
    return n + (n * expBonus) / 10000;
}

std::int64_t MonsterStones(const DropFiaryStonePair& drop, double u) {
    return Drops(drop, u) ? drop.Num : 0;
}

std::int64_t EliteBoxTotalWeight(std::span<const EliteBoxRandomRating> ratings) {
    std::int64_t sum = 0;
    for (const EliteBoxRandomRating& e : ratings)
        if (e.Weight > 0) sum += e.Weight;
    return sum;
}

std::int32_t EliteBoxChoices(std::span<const EliteBoxRandomRating> ratings, double r) {
    // A positive total also proves that some entry has weight, so `last` is set by the time the
    // loop ends.
    if (EliteBoxTotalWeight(ratings) <= 0) {
        Vell::Log::Error("elite box: no entry has a weight, no choices");
        return 0;
    }
    std::int64_t running = 0;
    const EliteBoxRandomRating* last = nullptr;
    for (const EliteBoxRandomRating& e : ratings) {
        // Skipping weightless entries keeps a draw of 0 from landing on one at the front.
        if (e.Weight <= 0) continue;
        running += e.Weight;
        last = &e;
        // With weights 30, 0 and 70, a draw of 30 takes the first entry and 30.5 the third.
        if (static_cast<double>(running) >= r) return e.Num;
    }
    // Reached when the draw exceeds the total; the last weighted entry answers for it.
    return last->Num;
}

}  // namespace cfg::Rules
