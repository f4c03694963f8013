/*
 * Gathers battle figures per role and answers totals, maxima and counts from them. Each side keeps
 * its roles as rows in order of first use, with a hash index from role pointer to row; the Record
 * methods find or add a row through Get and feed its accumulators through Add, and the getters
 * only read. Separately, a fixed ring keeps the latest fight entries, and the frame manager
 * returns nested frame records to their pools for reuse.
 */
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "App/Runtime/Battle/Logic/Core/BattleContext.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"

namespace App::Runtime::Battle {

// The slot holding r, or the empty slot where it would go.
std::size_t BattleDataCounter::Side::Slot(const Role* r) const {
    // The index size is a power of two, so the mask stands in for a modulo and the probe wraps:
    // after slot 15 of 16 comes slot 0. The loop needs at least one empty slot to end on a role
    // not yet held.
    const std::size_t mask = index.size() - 1;
    std::size_t i =
        static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(r) >> 4) * 0x9E3779B97F4A7C15ull >> 32) &
        mask;
    while (index[i].first != nullptr && index[i].first != r) i = (i + 1) & mask;
    return i;
}
// Inline in the records below: every hit makes two.
[[gnu::always_inline]] inline BattleDataCounter::Stats* BattleDataCounter::Side::Find(const Role* r) {
    // Repeated hits by the same role skip the hash; comparing the stored role makes a stale
    // lastRow harmless.
    if (lastRow < rows.size() && rows[lastRow].first == r) return &rows[lastRow].second;
    if (index.empty() || r == nullptr) return nullptr;
    const auto& slot = index[Slot(r)];
    if (slot.first == nullptr) return nullptr;
    lastRow = slot.second;
    return &rows[lastRow].second;
}
const BattleDataCounter::Stats* BattleDataCounter::Side::Find(const Role* r) const {
    if (index.empty() || r == nullptr) return nullptr;
    const auto& slot = index[Slot(r)];
    return slot.first == nullptr ? nullptr : &rows[slot.second].second;
}
// The reference lasts only until the next Get on this side, which may move the rows.
[[gnu::always_inline]] inline BattleDataCounter::Stats& BattleDataCounter::Side::Get(const Role* r) {
    if (Stats* s = Find(r)) return *s;
    // At most half full, so a probe always ends on an empty slot.
    if ((rows.size() + 1) * 2 > index.size()) {
        // The ninth role outgrows 16 slots, as (8 + 1) * 2 is 18. A new size changes where roles
        // hash to, so the index is refilled from rows, whose order stays.
        index.assign(std::max<std::size_t>(16, index.size() * 2), {nullptr, 0});
        for (std::size_t i = 0; i < rows.size(); ++i)
            index[Slot(rows[i].first)] = {rows[i].first, static_cast<std::uint32_t>(i)};
    }
    index[Slot(r)] = {r, static_cast<std::uint32_t>(rows.size())};
    lastRow = rows.size();
    rows.emplace_back(r, Stats{});
    return rows.back().second;
}
// Room for 256 rows gives 512 slots, just enough for Get to add them all without growing. A larger
// index is kept at its size.
void BattleDataCounter::Side::Clear(std::size_t rowRoom) {
    std::size_t slots = 16;
    while (slots < rowRoom * 2) slots *= 2;
    if (index.size() < slots) index.resize(slots);
    std::fill(index.begin(), index.end(), std::pair<const Role*, std::uint32_t>{nullptr, 0});
    rows.clear();
    rows.reserve(rowRoom);
    lastRow = 0;
}

BattleDataCounter::Side* BattleDataCounter::SideOf(const Role* r) {
    if (r == nullptr) return nullptr;
    if (r->Side == cfg::SideType::Friend) return &hero_;
    if (r->Side == cfg::SideType::Enemy) return &enemy_;
    return nullptr;
}

// The first value sets max as it is, so a record of only negative values keeps a negative maximum.
// entered numbers the accumulators by first use, which FirstBySid relies on.
void BattleDataCounter::Add(Acc& a, std::int64_t v, bool twoCounts) {
    if (a.present) {
        a.total += v;
        ++a.times;
        if (twoCounts) ++a.times2;
        if (v > a.max) a.max = v;
    } else {
        a.present = true;
        a.entered = ++entries_;
        a.total = v;
        a.times = 1;
        a.times2 = twoCounts ? 1 : 0;
        a.max = v;
    }
}

// Caster and target are recorded independently, so a hit without a caster still counts for its
// target. Only hero targets raise times2, the figure GetHurtedTimes reads.
void BattleDataCounter::RecordHurt(const Role* caster, const Role* target, std::int64_t damage) {
    if (Side* s = SideOf(caster)) Add(s->Get(caster).hurt, damage, false);
    if (Side* s = SideOf(target)) Add(s->Get(target).getHurt, damage, s == &hero_);
}

void BattleDataCounter::RecordHeal(const Role* role, std::int64_t heal) {
    if (Side* s = SideOf(role)) Add(s->Get(role).heal, heal, false);
}

void BattleDataCounter::Clear() {
    // Emptied, not dropped: the rows and the index's slots keep their room
    // for the field's roles, so the next battle's first hits grow neither.
    constexpr std::size_t kRows = 256;
    for (Side* s : {&hero_, &enemy_}) s->Clear(kRows);
    roleList.clear();
    killMonsterNum = 0;
}

namespace {
template <class S, class F>
std::int64_t Sum(const S& side, F field) {
    std::int64_t s = 0;
    for (const auto& row : side.rows) s += field(row.second);
    return s;
}
// any must come in false; it is set once a present entry is found, which tells a true maximum of 0
// from an empty side.
template <class S, class F>
std::int64_t Max(const S& side, F field, bool& any) {
    std::int64_t m = 0;
    for (const auto& row : side.rows) {
        const auto& a = field(row.second);
        if (!a.present) continue;
        if (!any || a.max > m) m = a.max;
        any = true;
    }
    return m;
}
// The largest on one side (1 the heroes, -1 the enemies) or on both (0).
template <class S, class F>
std::int64_t MaxOnSide(const S& heroes, const S& enemies, int side, F field) {
    bool any = false;
    if (side == 1) return Max(heroes, field, any);
    if (side == -1) return Max(enemies, field, any);
    if (side != 0) return 0;
    const std::int64_t a = Max(heroes, field, any);
    bool anyB = false;
    const std::int64_t b = Max(enemies, field, anyB);
    // An empty side's 0 must not beat a negative maximum: no hero entry and -5 for the enemies
    // gives -5.
    if (!any) return b;
    if (!anyB) return a;
    return a > b ? a : b;
}
}  // namespace

float BattleDataCounter::GetHeroHurt(const Role* role) const {
    const Stats* s = hero_.Find(role);
    return s != nullptr ? static_cast<float>(s->hurt.total) : 0.0f;
}
float BattleDataCounter::GetEnemyHurt(const Role* role) const {
    const Stats* s = enemy_.Find(role);
    return s != nullptr ? static_cast<float>(s->hurt.total) : 0.0f;
}
std::int64_t BattleDataCounter::GetHeroGotHurt(const Role* role) const {
    const Stats* s = hero_.Find(role);
    return s != nullptr ? s->getHurt.total : 0;
}
std::int64_t BattleDataCounter::GetEnemyGotHurt(const Role* role) const {
    const Stats* s = enemy_.Find(role);
    return s != nullptr ? s->getHurt.total : 0;
}
float BattleDataCounter::GetHeroHeal(const Role* role) const {
    const Stats* s = hero_.Find(role);
    return s != nullptr ? static_cast<float>(s->heal.total) : 0.0f;
}
float BattleDataCounter::GetEnemyHeal(const Role* role) const {
    const Stats* s = enemy_.Find(role);
    return s != nullptr ? static_cast<float>(s->heal.total) : 0.0f;
}
// If several hero roles carry one heroSid, the one whose entry was made first answers alone, and
// nothing is summed. The member pointer chooses hurt or heal.
float BattleDataCounter::FirstBySid(std::int64_t sid, Acc Stats::*map) const {
    const Acc* first = nullptr;
    for (const auto& row : hero_.rows) {
        const Acc& a = row.second.*map;
        if (a.present && row.first->HeroInfo.heroSid == sid &&
            (first == nullptr || a.entered < first->entered))
            first = &a;
    }
    return first != nullptr ? static_cast<float>(first->total) : 0.0f;
}
float BattleDataCounter::GetHeroHurt(std::int64_t sid) const {
    return FirstBySid(sid, &Stats::hurt);
}
float BattleDataCounter::GetHeroHeal(std::int64_t sid) const {
    return FirstBySid(sid, &Stats::heal);
}

// Side 1 is the heroes, -1 the enemies and 0 both; other values give 0.
#define BATTLE_SIDE_SUM(fn, member)                                   \
    std::int64_t BattleDataCounter::fn(int side) const {              \
        const auto f = [](const Stats& s) { return s.member.total; }; \
        if (side == 1) return Sum(hero_, f);                          \
        if (side == -1) return Sum(enemy_, f);                        \
        if (side == 0) return Sum(hero_, f) + Sum(enemy_, f);         \
        return 0;                                                     \
    }
BATTLE_SIDE_SUM(GetSideTotalHurt, hurt)
BATTLE_SIDE_SUM(GetSideTotalGetHurt, getHurt)
BATTLE_SIDE_SUM(GetSideTotalHeal, heal)
#undef BATTLE_SIDE_SUM

std::int64_t BattleDataCounter::GetMaxHurt(int side) const {
    return MaxOnSide(hero_, enemy_, side, [](const Stats& s) -> const Acc& { return s.hurt; });
}
std::int64_t BattleDataCounter::GetMaxHeal(int side) const {
    return MaxOnSide(hero_, enemy_, side, [](const Stats& s) -> const Acc& { return s.heal; });
}
std::int64_t BattleDataCounter::GetMaxGetHurt(int side) const {
    // Sides 0 and 1 both answer for the heroes alone; the enemies' side gives 0.
    if (side != 1 && side != 0) return 0;
    bool any = false;
    return Max(
        hero_, [](const Stats& s) -> const Acc& { return s.getHurt; }, any);
}
float BattleDataCounter::GetHurtTimes(int side) const {
    const auto f = [](const Stats& s) { return static_cast<std::int64_t>(s.hurt.times); };
    if (side == 1) return static_cast<float>(Sum(hero_, f));
    if (side == -1) return static_cast<float>(Sum(enemy_, f));
    if (side == 0) return static_cast<float>(Sum(hero_, f) + Sum(enemy_, f));
    return 0.0f;
}
int BattleDataCounter::GetHealTimes(int side) const {
    const auto f = [](const Stats& s) { return static_cast<std::int64_t>(s.heal.times); };
    if (side == 1) return static_cast<int>(Sum(hero_, f));
    if (side == -1) return static_cast<int>(Sum(enemy_, f));
    if (side == 0) return static_cast<int>(Sum(hero_, f) + Sum(enemy_, f));
    return 0;
}
float BattleDataCounter::GetHurtedTimes(int side) const {
    if (side != 1 && side != 0) return 0.0f;
    return static_cast<float>(
        Sum(hero_, [](const Stats& s) { return static_cast<std::int64_t>(s.getHurt.times2); }));
}

// A full ring gives up its oldest entry first. Were the capacity 10, with head_ at 7 and 5 entries
// held, the new one would go to slot 2.
void LastTenFightData::enqueue(const TenFightData& d) {
    if (count_ == kCapacity) PopFront();
    ring_[(head_ + count_) % kCapacity] = d;
    ++count_;
}

// Needs at least one entry; the callers check count_ or bound their loop by it.
TenFightData LastTenFightData::PopFront() {
    const TenFightData d = ring_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return d;
}

// Takes out the oldest entry only when the ring is full; before that a default entry is returned
// and the ring stays as it is.
TenFightData LastTenFightData::dequeue() {
    if (count_ >= kCapacity) return PopFront();
    return TenFightData{};
}

// Writing the text empties the ring, so a second call yields an empty object. Keys count from 0 at
// the oldest entry, and ordered_json keeps them in that order.
std::string LastTenFightData::toString() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    const std::size_t n = count_;
    for (std::size_t i = 0; i < n; ++i) {
        const TenFightData d = PopFront();
        j[std::to_string(i)] =
            "monster_id:" + std::to_string(d.monster_id) + "  skill_id:" + std::to_string(d.skill_id) +
            "  skill_type:" + std::to_string(d.skill_type) + "  deduceHp:" + std::to_string(d.deduceHp) +
            "  remainingHp:" + std::to_string(d.remainingHp) + "\n";
    }
    return j.dump();
}

LocalFrameData* LocalFrameManager::getNewFrameData() {
    return recycleFrameData.Take();
}
// The damage entries go back to their own pool, and the list is cleared so that a reused process
// does not still point at entries handed out again elsewhere.
void LocalFrameManager::recycleSkillProcess(SkillProcess* process) {
    if (process == nullptr) return;
    for (FrameDamageData* d : process->frameDamageDataList) recycleSkillDamageList.free.push_back(d);
    process->frameDamageDataList.clear();
    recycleFrameSkillList.free.push_back(process);
}

void LocalFrameManager::recycleEveryFrameData(LocalFrameData* data) {
    if (data == nullptr) return;
    for (SkillProcess* p : data->totalSkillData) recycleSkillProcess(p);
    data->totalSkillData.clear();
    recycleFrameData.free.push_back(data);
}

// The vector itself stays with the caller, emptied. Each record may be handed in only once, or its
// pool would list it twice and give it to two users.
void LocalFrameManager::recycleTotalFrameData(std::vector<LocalFrameData*>* list) {
    if (list == nullptr) return;
    for (LocalFrameData* d : *list) recycleEveryFrameData(d);
    list->clear();
}

}  // namespace App::Runtime::Battle
