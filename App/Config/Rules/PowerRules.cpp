/*
 * Turns a player's heroes, pets, equipment and other growth into attack, HP and a single combat
 * power number. The upper functions each total one system from the config tables and the player's
 * state; FinalAttackAndHp takes such totals from a GrowthSource, adds them and applies the final
 * multipliers. PowerInputsOf packs that pair with the remaining attributes for CombatPower, which
 * is pure arithmetic and touches no table. Many ratios travel in ten-thousandths, and much of the
 * arithmetic is single precision, so the order of additions and the points where fractions are cut
 * are part of the result.
 */
#include "App/Config/Rules/PowerRules.h"

#include <algorithm>
#include <map>

#include "App/Config/Rules/CheatRules.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Rules/PetRules.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/CheckedMath.h"
#include "Vell/Lang/Convert.h"

namespace cfg::Rules {

namespace {

using A = Role::AttrType;
using Vell::Lang::CheckedMath;
using Vell::Lang::Convert;

// Goes through unsigned because signed overflow is undefined; the total wraps round instead.
std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// Returns the first entry of the kind. That is the whole total only where each kind has one entry,
// as in the vein, artifact and spirit totals; lists that repeat a kind need SumOf.
template <class V>
std::optional<V> Find(const TypedValues<V>& map, A key) {
    for (const auto& [k, v] : map)
        if (k == key) return v;
    return std::nullopt;
}

template <class V>
V SumOf(const TypedValues<V>& map, A kind) {
    V sum{};
    for (const auto& [k, v] : map)
        if (k == kind) sum += v;
    return sum;
}

// Enough for the kinds of attribute lines a total usually holds.
constexpr std::size_t kAttrKinds = 16;

template <class V>
void AddInto(TypedValues<V>& map, A kind, V value) {
    for (auto& [k, v] : map)
        if (k == kind) {
            v += value;
            return;
        }
    map.emplace_back(kind, value);
}

const HeldHero* FindHero(std::span<const HeldHero> heroes, std::int32_t id) {
    for (const HeldHero& h : heroes)
        if (h.HeroId == id) return &h;
    return nullptr;
}

// The progress inside the current quality; the next level's progress reads
// 0 as the constant 5, as the forge has always shown the quality boundary.
// Without a level count every piece reads as at the start of its quality.
std::int32_t Progress(std::int32_t level, bool next, std::int32_t q) {
    // Guards the remainder below against a zero divisor; both value functions also avoid the
    // fraction p / q in that case.
    if (q <= 0) return 0;
    // With 5 levels to a quality, level 7 reads 2 now and 3 as the next. Level 4 reads 4 now, and
    // its next would be 0 and so becomes 5, a full step to the next quality. A negative level
    // reads as 0.
    const std::int32_t p = (std::max(level, 0) + (next ? 1 : 0)) % q;
    return next && p == 0 ? 5 : p;
}

std::int32_t EnhanceQualityCount(const Tables& t) {
    return t.Vertical() ? t.Vertical()->EquipEnhanceQualityCount() : 0;
}

// Has no upper check of its own: EquipMainValue and EquipLineValue both return for UR before they
// call it.
TypeQuality NextQuality(TypeQuality q) {
    return static_cast<TypeQuality>(static_cast<int>(q) + 1);
}

std::int64_t BaseValue(const Tables& t, TypeQuality quality, A type, std::int32_t step) {
    const auto* row = t.EquipBaseValue() ? t.EquipBaseValue()->GetOrDefault(step) : nullptr;
    return EquipBaseValueOf(row, type, quality);
}

float SecondaryRatio(const Tables& t, TypeQuality quality, std::int32_t step) {
    const auto* row = t.EquipSecondaryRatio() ? t.EquipSecondaryRatio()->GetOrDefault(step) : nullptr;
    return SecondaryRatioOf(row, quality);
}

// The piece's lines of `type` together.
float LinesOf(const Tables& t, const SuitPiece& piece, const Equip::EquipItemCfg& row, A type) {
    const auto lines = static_cast<std::int32_t>(std::count(piece.Lines.begin(), piece.Lines.end(), type));
    return lines == 0 ? 0.0f : EquipLineValue(t, row, type, piece.Level, false) * static_cast<float>(lines);
}

}  // namespace

// ---- talents ----------------------------------------------------------------

float TalentUpLevelRaise(const Tables& t, const ActiveTalents& talents, const TalentReads& reads,
                         std::int32_t heroId, Role::AttrType type) {
    // The first function picks the talents aimed at this hero, the second prices each one. A hero
    // without a level is not held and gives 0, as does a missing reader, so a talent cannot raise
    // a hero the player lacks. HeroesAttr passes a BitKey as `type`, and that is what the talent's
    // own type is matched with.
    return SumTalents<Talent::UpLevelAddAttr>(
        t, talents, [heroId](const Talent::UpLevelAddAttr& b) { return b.HeroId == heroId; },
        [&](const Talent::UpLevelAddAttr& b) -> std::int64_t {
            const std::optional<std::int32_t> level =
                reads.HeroLevel ? reads.HeroLevel(b.HeroId) : std::nullopt;
            return level && b.Type == type ? UpLevelAttrBonus(b, *level) : 0;
        });
}

float TalentDecorationRaise(const Tables& t, const ActiveTalents& talents, const TalentReads& reads,
                            std::int32_t heroId, Role::AttrType type) {
    return SumTalents<Talent::AddAttrToHeroId>(
        t, talents, [heroId](const Talent::AddAttrToHeroId& b) { return b.HeroId == heroId; },
        [&](const Talent::AddAttrToHeroId& b) -> std::int64_t {
            // The level serves only as proof that the hero is held; its value does not change the
            // raise.
            const bool held = reads.HeroLevel && reads.HeroLevel(b.HeroId).has_value();
            return held && b.Type == type ? b.Value : 0;
        });
}

float TalentEquipMainRaise(const Tables& t, const ActiveTalents& talents, item::EquipPartType part) {
    return SumTalents<Talent::AddAttrToEquipMainValue>(
        t, talents, [part](const Talent::AddAttrToEquipMainValue& b) { return b.EquipPartType == part; },
        [](const Talent::AddAttrToEquipMainValue& b) -> std::int64_t { return b.Value; });
}

float TalentPetCrit(const Tables& t, const ActiveTalents& talents, const TalentReads& reads,
                    std::int32_t petId) {
    return SumTalents<Talent::PetUpLevelAddHeroCritAttr>(
        t, talents, [petId](const Talent::PetUpLevelAddHeroCritAttr& b) { return b.PetId == petId; },
        [&](const Talent::PetUpLevelAddHeroCritAttr& b) -> std::int64_t {
            const std::optional<std::int32_t> level = reads.PetLevel ? reads.PetLevel(b.PetId) : std::nullopt;
            return level ? PetCritBonus(b, *level) : 0;
        });
}

float TalentAttrTotal(const Tables& t, const ActiveTalents& talents, Role::AttrType type) {
    return SumCountedTalents(t, talents,
                             [type](const Talent::TalentSkillCfg& row) { return TalentFlatAttr(row, type); });
}

// ---- heroes -----------------------------------------------------------------

std::int64_t HeroAttr(const Tables& t, std::span<const std::pair<std::int32_t, std::int64_t>> attrs,
                      Role::AttrType type, const std::function<float(Role::AttrType bitKey)>& raise) {
    const Role::Attr* table = t.Attr();
    if (table == nullptr) return 0;
    const Role::AttrCfg* row = nullptr;
    // The row is needed for its BitKey, the key under which raises are looked up. A type without a
    // row gives 0 even if the hero holds a value for it.
    for (const Role::AttrCfg* r : table->DataList())
        if (r->Key == type) {
            row = r;
            break;
        }
    if (row == nullptr) return 0;
    const auto entry = std::find_if(attrs.begin(), attrs.end(), [type](const auto& a) {
        return a.first == static_cast<std::int32_t>(type);
    });
    if (entry == attrs.end() || entry->second == 0) return 0;
    const std::int64_t v = entry->second;
    const float p = raise ? raise(row->BitKey) : 0.0f;
    // A raise of 500 on 2000 is 500 x 2000 / 10000 = 100, so the result is 2100. Only the raise
    // passes through single precision; the held value is added as an integer and keeps its exact
    // digits.
    const float raised = p * static_cast<float>(v) / 10000.0f;
    return WrappingAdd(v, Convert::CastToInt64(raised));
}

float HeroesAttr(const Tables& t, std::span<const HeldHero> heroes, Role::AttrType type,
                 const ActiveTalents& talents, const TalentReads& reads) {
    // Every unlocked hero counts, in battle or not, each with the talents aimed at it. The
    // addition is single precision, so the order of the heroes can matter for large totals.
    float sum = 0;
    for (const HeldHero& h : heroes)
        if (h.Unlocked)
            sum += static_cast<float>(HeroAttr(t, h.Attrs, type, [&](Role::AttrType bitKey) {
                return TalentUpLevelRaise(t, talents, reads, h.HeroId, bitKey);
            }));
    return sum;
}

std::optional<StarterRows> StarterHeroRows(const Tables& t, std::int32_t level) {
    if (t.Vertical() == nullptr || t.HeroBase() == nullptr || t.HeroUpLevel() == nullptr ||
        t.FFHero() == nullptr)
        return std::nullopt;
    // The starter is the first hero unlocked by default. It must also have a row in the battle
    // hero table, or there is no starter at all.
    const auto& unlocked = t.Vertical()->HeroDefaultUnLockId();
    if (unlocked.empty()) return std::nullopt;
    const Hero::HeroBaseCfg* hero = t.HeroBase()->GetOrDefault(unlocked.front());
    const Hero::HeroUpLevelCfg* row = t.HeroUpLevel()->GetOrDefault(level);
    if (hero == nullptr || row == nullptr || t.FFHero()->GetOrDefault(hero->BattleHeroId) == nullptr)
        return std::nullopt;
    return StarterRows{hero, row};
}

std::pair<std::int64_t, std::int64_t> HeroesAttackAndHp(const Tables& t, std::span<const HeldHero> heroes,
                                                        std::int32_t battleHeroId, std::int32_t defaultHeroId,
                                                        const ActiveTalents& talents,
                                                        const TalentReads& reads) {
    const auto starter = [&t]() -> std::pair<std::int64_t, std::int64_t> {
        const auto rows = StarterHeroRows(t);
        return rows ? std::pair<std::int64_t, std::int64_t>{rows->Level->Attack, rows->Level->HP}
                    : std::pair<std::int64_t, std::int64_t>{0, 0};
    };
    // The fighter is the first hero marked in battle, else the default hero; with neither, the
    // starter's row is used. The fighter decides whether the held heroes' totals are used at all
    // and which level row can stand in, while the totals themselves cover every unlocked hero.
    const HeldHero* fighter = nullptr;
    for (const HeldHero& h : heroes)
        if (h.InBattle) {
            fighter = &h;
            break;
        }
    if (fighter == nullptr) fighter = FindHero(heroes, defaultHeroId);
    const Hero::HeroBaseCfg* base =
        fighter && t.HeroBase() ? t.HeroBase()->GetOrDefault(fighter->HeroId) : nullptr;
    // A hero the battle tables lack does not fight: the starter does.
    if (!base || base->BattleHeroId == 0 || !t.FFHero() || !t.FFHero()->GetOrDefault(base->BattleHeroId))
        return starter();
    AttrSums skills;
    // The exclusive skills follow `battleHeroId`, which is looked up apart from the fighter chosen
    // above; an id that is not held leaves them empty.
    const HeldHero* battle = FindHero(heroes, battleHeroId);
    if (battle && t.HeroExclusiveKillUp())
        skills = ExclusiveAttrSums(*t.HeroExclusiveKillUp(), battle->HeroId, battle->ExclusiveSlots);
    const auto total = [&](A type) {
        const std::int64_t own = Convert::CastToInt64(HeroesAttr(t, heroes, type, talents, reads));
        std::int64_t skill = 0;
        for (const auto& [k, v] : skills)
            if (k == type) skill = v;
        // The sum goes through single precision once more, so totals above 16777216 can be
        // rounded: 16777217 becomes 16777216.
        return Convert::CastToInt64(static_cast<float>(WrappingAdd(own, skill)));
    };
    const std::pair<std::int64_t, std::int64_t> held{total(A::Attack), total(A::HP)};
    if (held.second > 0) return held;
    // A fighter without HP could not fight at all: its level's design row stands in.
    const auto* row = t.HeroUpLevel() ? t.HeroUpLevel()->GetOrDefault(fighter->Level) : nullptr;
    Vell::Log::Warning("heroes: the heroes' HP total is " + std::to_string(held.second) +
                       "; the battle takes " + (row ? "the battle hero's level row" : "the starter hero"));
    return row ? std::pair<std::int64_t, std::int64_t>{row->Attack, row->HP} : starter();
}

// ---- pets -------------------------------------------------------------------

namespace {
// An unknown pet gets the zero quality, which lies below R and so has no column: its stats are (0,
// 0).
PetStats PetStatsOf(const Tables& t, const HeldPet& pet) {
    const auto* row = t.Pet() ? t.Pet()->GetOrDefault(pet.Cid) : nullptr;
    return t.PetLevelUpAttr()
               ? PetLevelStats(*t.PetLevelUpAttr(), pet.Level, row ? row->PetQuality : TypeQuality{})
               : PetStats{};
}
}  // namespace

std::pair<std::int64_t, std::int64_t> BattlePetShare(const Tables& t, const HeldPet* battle,
                                                     const WingCfg* wing) {
    if (battle == nullptr) return {0, 0};
    const PetStats s = PetStatsOf(t, *battle);
    const std::int32_t pe = wing ? wing->PropertyEnhance : 0;
    return {WingBattlePetValue(s.Attack, pe), WingBattlePetValue(s.Hp, pe)};
}

std::pair<std::int64_t, std::int64_t> BenchPetsShare(const Tables& t, std::span<const HeldPet> pets,
                                                     const WingCfg* wing) {
    // The bench is summed before the percentages apply. Two pets of 101 attack with enhancements
    // of 50 and 50 give 202, then 303, then 151; taken pet by pet, each would be cut to 75, which
    // makes only 150.
    std::int64_t sa = 0, sh = 0;
    for (const HeldPet& pet : pets) {
        if (pet.Count <= 0 || pet.InBattle) continue;
        const PetStats s = PetStatsOf(t, pet);
        sa = WrappingAdd(sa, s.Attack);
        sh = WrappingAdd(sh, s.Hp);
    }
    const std::int32_t pe = wing ? wing->PropertyEnhance : 0, ub = wing ? wing->UnBattlePropertyEnhance : 0;
    // Without a wing `ub` is 0 and the benched pets add nothing.
    return {WingBenchPetValue(sa, pe, ub), WingBenchPetValue(sh, pe, ub)};
}

std::pair<std::int64_t, std::int64_t> PetsAttackAndHp(const Tables& t, std::span<const HeldPet> pets,
                                                      const WingCfg* wing) {
    const HeldPet* battle = nullptr;
    // The scan runs to the end, so the last held pet marked in battle is the one that counts; any
    // other marked pet adds nothing, since the bench skips the marked ones.
    for (const HeldPet& pet : pets)
        if (pet.InBattle && pet.Count > 0) battle = &pet;
    const auto [ba, bh] = BattlePetShare(t, battle, wing);
    const auto [ua, uh] = BenchPetsShare(t, pets, wing);
    return {WrappingAdd(ba, ua), WrappingAdd(bh, uh)};
}

float PetsCritHurt(std::span<const HeldPet> pets, const std::function<float(std::int32_t petId)>& crit) {
    float sum = 0;
    for (const HeldPet& pet : pets)
        if (pet.Count > 0 && crit) sum += crit(pet.Cid);
    return sum;
}

// ---- veins, artifacts, wings, cheat books, decorations -------------------------

TypedValues<double> VeinTotals(const Tables& t, std::span<const DressedVein> veins, std::int32_t realmLevel) {
    // Sorts pointers and leaves the caller's span as it is. Going slot by slot, main lines before
    // secondary ones and the realm last, gives one order of floating-point additions and of kinds,
    // whatever order the slots arrive in. Veins sharing a slot keep their given order.
    std::vector<const DressedVein*> bySlot;
    bySlot.reserve(veins.size());
    for (const DressedVein& v : veins) bySlot.push_back(&v);
    std::stable_sort(bySlot.begin(), bySlot.end(),
                     [](const auto* a, const auto* b) { return a->Slot < b->Slot; });
    TypedValues<double> map;
    // Room for every kind of line at once: the totals are asked for several times a screen.
    map.reserve(kAttrKinds);
    for (const DressedVein* v : bySlot) {
        for (const auto& [type, value] : v->Main)
            AddInto(map, static_cast<A>(type), static_cast<double>(value));
        for (const auto& [type, value] : v->Secondary)
            AddInto(map, static_cast<A>(type), static_cast<double>(value));
    }
    if (const VeinRealmCfg* realm = t.VeinRealm() ? t.VeinRealm()->GetOrDefault(realmLevel) : nullptr)
        for (const EquipSuitAttr& e : realm->AddAttrEffect)
            AddInto(map, e.Type, static_cast<double>(e.Value));
    return map;
}

TypedValues<std::int64_t> ArtifactTotals(const Tables& t, std::span<const HeldArtifact> artifacts) {
    // The ordered map starts each kind at 0 and hands the kinds back in ascending order, one entry
    // each, which the first-match lookups in FinalAttackAndHp need.
    std::map<A, std::int64_t> map;
    std::vector<const HeldArtifact*> byId;
    byId.reserve(artifacts.size());
    for (const HeldArtifact& a : artifacts) byId.push_back(&a);
    std::stable_sort(byId.begin(), byId.end(), [](const auto* a, const auto* b) { return a->Id < b->Id; });
    for (const HeldArtifact* a : byId) {
        const ArtifactCfg* row = t.Artifact() ? t.Artifact()->GetOrDefault(a->Id) : nullptr;
        if (row == nullptr) continue;
        for (const auto& [type, value] : ArtifactPassiveAttrs(*row, a->State))
            map[type] = CheckedMath::SaturatingAdd(map[type], value);
        OwnedArtifact main;
        main.Owned = true;
        main.Level = a->State.Level;
        std::int64_t& base = map[row->AddAttrType];
        base = CheckedMath::SaturatingAdd(base, ArtifactMainValue(*row, main));
    }
    return {map.begin(), map.end()};
}

TypedValues<std::int64_t> WingSpiritTotals(const Tables& t,
                                           const std::function<std::int32_t(std::int32_t spiritId)>& uses) {
    TypedValues<std::int64_t> out;
    if (t.WingSpiritItem() == nullptr) return out;
    for (const WingSpiritItemCfg* spirit : t.WingSpiritItem()->DataList()) {
        // A spirit with no uses, or a missing `uses`, still makes an entry of 0, so the result
        // names every kind in the spirit table.
        const std::int64_t value =
            CheckedMath::SaturatingMultiply(spirit->AttrValue, uses ? uses(spirit->Id) : 0);
        auto it = std::find_if(out.begin(), out.end(),
                               [spirit](const auto& e) { return e.first == spirit->AddAttr; });
        // The insert can move the storage, so `it` takes the new position before it is written
        // through.
        if (it == out.end()) it = out.insert(out.end(), {spirit->AddAttr, 0});
        it->second = CheckedMath::WrappingAdd(it->second, value);
    }
    return out;
}

float CheatFinalAttr(const Tables& t, const Cheatsment::CheatsCfg* book, std::int32_t level,
                     std::int32_t star) {
    if (!book || !book->ItemID_Ref || !t.CheatsQuality() || level < 1) return 0.0f;
    return CheatBonusFraction(t.CheatsQuality()->GetOrDefault(book->ItemID_Ref->Quality), level, star);
}

TypedValues<float> CheatShares(const Tables& t, std::span<const std::pair<std::int32_t, std::int32_t>> owned,
                               const std::function<float(std::int32_t id, std::int32_t level)>& atStarOne) {
    const auto row = [&t](std::int32_t id) { return t.Cheats() ? t.Cheats()->GetOrDefault(id) : nullptr; };
    const auto quality = [](const Cheatsment::CheatsCfg* c) {
        return c && c->ItemID_Ref ? static_cast<int>(c->ItemID_Ref->Quality) : -1;
    };
    std::vector<std::pair<std::int32_t, std::int32_t>> books(owned.begin(), owned.end());
    // The sum is single precision: one order for every reader.
    std::stable_sort(books.begin(), books.end(), [&](const auto& a, const auto& b) {
        const Cheatsment::CheatsCfg* ca = row(a.first);
        const Cheatsment::CheatsCfg* cb = row(b.first);
        if (quality(ca) != quality(cb)) return quality(ca) > quality(cb);
        // Falling back to the owned id gives books without a row a fixed place too.
        return (ca ? ca->ItemID : a.first) < (cb ? cb->ItemID : b.first);
    });
    TypedValues<float> out;
    for (const auto& [id, level] : books) {
        const Cheatsment::CheatsCfg* book = row(id);
        if (book == nullptr) {
            Vell::Log::Warning("power: owned cheat " + std::to_string(id) + " has no row; skipped");
            continue;
        }
        // There is one entry per book, so a kind can occur several times; CombatPower adds them
        // up.
        out.emplace_back(book->AddAttr, atStarOne ? atStarOne(id, level) : 0.0f);
    }
    return out;
}

const DecorationData* DecorationStarRow(const Tables& t, std::int32_t kind, std::int32_t id,
                                        std::int32_t star) {
    // Both tables keep their stars in the same type of index, so the kind only picks the table: 1
    // for skins, 2 for weapons. Another kind, an unknown id or a star without a row gives null.
    const OrderedMap<std::int32_t, const DecorationData*>* index = nullptr;
    if (kind == 1 && t.SkinUpStar()) {
        if (const SkinUpStarCfg* row = t.SkinUpStar()->GetOrDefault(id)) index = &row->StarData_Index;
    } else if (kind == 2 && t.WeaponUpStar()) {
        if (const WeaponUpStarCfg* row = t.WeaponUpStar()->GetOrDefault(id)) index = &row->StarData_Index;
    }
    if (!index) return nullptr;
    const DecorationData* const* found = index->Find(star);
    return found ? *found : nullptr;
}

std::vector<std::int32_t> DecorationTalents(const Tables& t, std::span<const HeldDecoration> held) {
    std::vector<std::int32_t> talents;
    // A talent given by two decorations is listed twice and counts twice in DecorationAttr. A
    // decoration without a star row is passed over.
    for (const HeldDecoration& d : held)
        if (const DecorationData* row = DecorationStarRow(t, d.Kind, d.Id, d.Star))
            talents.insert(talents.end(), row->TalentId.begin(), row->TalentId.end());
    return talents;
}

float DecorationAttr(const Tables& t, std::span<const HeldDecoration> held, Role::AttrType type) {
    const std::vector<std::int32_t> talents = DecorationTalents(t, held);
    if (talents.empty() || !t.TalentSkill()) return 0.0f;
    std::int64_t sum = 0;
    for (const std::int32_t id : talents) {
        const Talent::TalentSkillCfg* row = t.TalentSkill()->GetOrDefault(id);
        if (!row || row->IsBattleEffect == 1) continue;
        // Only the first entry of the type in a talent counts, because the scan stops there.
        for (const Role::AddAttr& a : row->AddAttrs)
            if (a.Type == type) {
                sum = WrappingAdd(sum, a.Value);
                break;
            }
    }
    return static_cast<float>(sum);
}

// ---- equipment ----------------------------------------------------------------

std::int64_t EquipMainValue(const Tables& t, const Equip::EquipItemCfg& piece, std::int32_t level,
                            bool next) {
    const std::int32_t q = EnhanceQualityCount(t);
    const std::int32_t p = Progress(level, next, q);
    const std::int64_t b = BaseValue(t, piece.Quality, piece.MainAttrType, piece.Step);
    // UR has no higher base to move to, and without a level count there is no fraction, so both
    // stay at the base.
    if (piece.Quality == TypeQuality::UR || q <= 0) return b;
    // The value moves from this quality's base towards the next one's. With 5 levels to a quality,
    // level 7 has progress 2, and bases of 100 and 200 give 100 + 2 / 5 x 100 = 140. The quality
    // comes from the piece's row, not from the level.
    const std::int64_t n = BaseValue(t, NextQuality(piece.Quality), piece.MainAttrType, piece.Step);
    return b +
           Convert::CastToInt64(static_cast<float>(p) / static_cast<float>(q) * static_cast<float>(n - b));
}

float EquipLineValue(const Tables& t, const Equip::EquipItemCfg& piece, Role::AttrType type,
                     std::int32_t level, bool next) {
    const Equip::EquipSecondaryValueCfg* row =
        t.EquipSecondaryValue() ? t.EquipSecondaryValue()->GetOrDefault(type) : nullptr;
    if (row == nullptr) return 0;
    const std::int32_t q = EnhanceQualityCount(t);
    const float r = SecondaryRatio(t, piece.Quality, piece.Step);
    if (piece.Quality == TypeQuality::UR || q <= 0) return SecondaryLineWorth(r, row->AttrValue, type);
    // The ratios of both qualities and the progress go in together, so a line moves towards the
    // next quality by the same fraction as the main value.
    return SecondaryLineWorth(r, SecondaryRatio(t, NextQuality(piece.Quality), piece.Step),
                              static_cast<float>(Progress(level, next, q)) / static_cast<float>(q),
                              row->AttrValue, type);
}

std::int64_t EquipStrengthValue(const Tables& t, std::int64_t mainValue, std::int32_t strengthLevel) {
    const float ratio = t.Vertical() ? t.Vertical()->EquipStrengthBaseValueRatio() : 0.0f;
    // A ratio of 0.25, a main value of 100 and level 3 give 75. Without the table the ratio is 0
    // and strength adds nothing.
    return Convert::CastToInt64(ratio * static_cast<float>(mainValue) * static_cast<float>(strengthLevel));
}

std::pair<std::int64_t, std::int64_t> JewelAttackAndHp(const Tables& t,
                                                       std::span<const std::int32_t> jewels) {
    std::pair<std::int64_t, std::int64_t> sum{0, 0};
    for (const std::int32_t cid : jewels) {
        const Equip::EquipJewelCfg* row = t.EquipJewel() ? t.EquipJewel()->GetOrDefault(cid) : nullptr;
        if (row == nullptr) continue;
        if (row->AttrType == A::Attack) sum.first += row->AttrValue;
        if (row->AttrType == A::HP) sum.second += row->AttrValue;
    }
    return sum;
}

EquipShare WornSuitShare(const Tables& t, std::span<const SuitPiece> suit,
                         const std::array<float, 6>& mainRaise, std::int32_t resonanceLevel) {
    // In part order: the sums are single precision, so one order for every reader.
    std::vector<std::pair<const SuitPiece*, const Equip::EquipItemCfg*>> pieces;
    pieces.reserve(suit.size());
    // A piece without an item row drops out here, for its own stats and for the set count alike.
    for (const SuitPiece& piece : suit)
        if (const Equip::EquipItemCfg* row = t.Equips() ? t.Equips()->GetOrDefault(piece.Cid) : nullptr)
            pieces.emplace_back(&piece, row);
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const auto& a, const auto& b) { return a.second->PartType < b.second->PartType; });
    float attack = 0.0f;
    float hp = 0.0f;
    for (const auto& [piece, row] : pieces) {
        // A piece without a part gives no stats, but it stays in `pieces` and still counts towards
        // the sets below.
        if (!piece->HasPart) continue;
        const bool isAttack = row->MainAttrType == A::Attack;
        // Only attack and HP pieces count; with another main attribute even the jewels and lines
        // are left out.
        if (!isAttack && row->MainAttrType != A::HP) continue;
        const std::int64_t m = EquipMainValue(t, *row, piece->Level, false);
        // Strength, stars and the percentage line each work on the bare main value `m`, not on one
        // another's result.
        const std::int64_t s = EquipStrengthValue(t, m, piece->StrengthLevel);
        const auto* star = t.EquipLevelStar() ? t.EquipLevelStar()->GetOrDefault(piece->AwakeLevel) : nullptr;
        const std::int64_t starValue = StarBonus(m, star);
        const auto [ja, jh] = JewelAttackAndHp(t, piece->Jewels);
        const float own = LinesOf(t, *piece, *row, row->MainAttrType);
        const float p = LinesOf(t, *piece, *row, A::EquipMainAttrP);
        const std::int64_t pm = Convert::CastToInt64(p * static_cast<float>(m));
        // The brackets fix the order of the single precision additions; regrouping them could move
        // the total across a whole number before it is cut.
        const float total =
            (((own + static_cast<float>(m + s)) + static_cast<float>(pm)) + static_cast<float>(starValue)) +
            static_cast<float>(isAttack ? ja : jh);
        // The part is an index into the raises, and one outside the array gets no raise. A raise
        // of 1500 gives 1500 / 10000 + 1 = 1.15.
        const auto part = static_cast<std::size_t>(row->PartType);
        const float k = (part < mainRaise.size() ? mainRaise[part] : 0.0f) / 10000.0f + 1.0f;
        // The raise covers everything in `total`, jewels and own lines included, and the result is
        // cut to a whole number piece by piece.
        const auto main = static_cast<float>(Convert::CastToInt64(total * k));
        if (isAttack) {
            attack = attack + main;
            // Lines and jewels of the other attribute go straight to its sum, without the part's
            // raise.
            hp = hp + (LinesOf(t, *piece, *row, A::HP) + static_cast<float>(jh));
        } else {
            attack = attack + (LinesOf(t, *piece, *row, A::Attack) + static_cast<float>(ja));
            hp = hp + main;
        }
    }
    // Bonuses of one type from several sets are summed before they reach the total.
    if (t.EquipSuitEnhanceAttr() && t.EquipSuitEnhanceStepAttr()) {
        std::vector<WornPiece> worn;
        worn.reserve(pieces.size());
        for (const auto& [piece, row] : pieces) worn.push_back({row->Step, row->Quality, piece->SuitType});
        std::int64_t suitAttack = 0, suitHp = 0;
        bool hasAttack = false, hasHp = false;
        for (const auto& [type, value] :
             SuitBonuses(worn, *t.EquipSuitEnhanceAttr(), *t.EquipSuitEnhanceStepAttr())) {
            if (type == A::Attack) {
                suitAttack += value;
                hasAttack = true;
            } else if (type == A::HP) {
                suitHp += value;
                hasHp = true;
            }
        }
        if (hasAttack) attack = attack + static_cast<float>(suitAttack);
        if (hasHp) hp = hp + static_cast<float>(suitHp);
    }
    // A missing resonance row (level 0 has none in some data) adds nothing.
    const Equip::EquipResonanceCfg* resonance =
        t.EquipResonance() ? t.EquipResonance()->GetOrDefault(resonanceLevel) : nullptr;
    // The resonance is a percentage: 15 becomes 0.15, and FinalAttackAndHp adds it to its
    // multipliers rather than to the stats.
    return {attack, hp, resonance ? resonance->FinalAttr / 100.0f : 0.0f};
}

// ---- the fighter ----------------------------------------------------------------

std::pair<std::int64_t, std::int64_t> FinalAttackAndHp(const GrowthSource& source) {
    // The raises must be filled before the equipment is asked for, since they are its argument.
    // Indexes 0 to 5 are the part types.
    std::array<float, 6> mainRaise{};
    for (std::size_t p = 0; p < mainRaise.size(); ++p)
        mainRaise[p] = source.TalentEquipMain(static_cast<item::EquipPartType>(p));
    const EquipShare worn = source.Equip(mainRaise);
    // The two running sums stay single precision and take the systems in this order: equipment,
    // heroes, pets, veins, artifacts, spirits. Another order could round large totals differently.
    float a = worn.Attack;
    float h = worn.Hp;
    const auto hero = source.Heroes();
    a = a + static_cast<float>(hero.first);
    h = h + static_cast<float>(hero.second);
    const auto pets = source.Pets();
    a = a + static_cast<float>(pets.first);
    h = h + static_cast<float>(pets.second);
    const TypedValues<double> veins = source.Veins();
    if (const auto v = Find(veins, A::Attack)) a = a + static_cast<float>(Convert::CastToInt64(*v));
    if (const auto v = Find(veins, A::HP)) h = h + static_cast<float>(Convert::CastToInt64(*v));
    const TypedValues<std::int64_t> artifacts = source.Artifacts();
    if (const auto v = Find(artifacts, A::Attack)) a = a + static_cast<float>(*v);
    if (const auto v = Find(artifacts, A::HP)) h = h + static_cast<float>(*v);
    const TypedValues<std::int64_t> spirits = source.WingSpirits();
    if (const auto v = Find(spirits, A::Attack)) a = a + static_cast<float>(*v);
    if (const auto v = Find(spirits, A::HP)) h = h + static_cast<float>(*v);
    // Talents and artifacts in ten-thousandths.
    auto factor = [&](A type) {
        const float talent = source.TalentAttr(type);
        const auto artifact = static_cast<float>(Find(artifacts, type).value_or(0));
        // The raises add up rather than multiply: a talent of 500, a resonance of 0.1 and an
        // artifact of 300 give 0.05 + 1 + 0.1 + 0.03 = 1.18. The resonance lifts attack and HP
        // alike.
        return ((talent / 10000.0f + 1.0f) + worn.Resonance) + artifact / 10000.0f;
    };
    const float ka = factor(A::FinalAttkEnhance);
    const float kh = factor(A::FinalHPEnhance);
    return {Convert::CastToInt64(a * ka), Convert::CastToInt64(h * kh)};
}

namespace {
// The kinds the formula reads of the heroes and the decorations.
constexpr A kHeroKinds[] = {A::CritHurtP,
                            A::Heal,
                            A::DissBossDamageReduction,
                            A::DissMonsterDamageReduction,
                            A::BossDamageEnhance,
                            A::MonsterDamageEnhance};
// CombatPower reads just these from the decorations; a further kind read there must be listed here
// as well, or it counts as 0.
constexpr A kDecorationKinds[] = {A::CritRate, A::DamageReductionP, A::Dodge};
}  // namespace

// Attack and HP come from the caller, so a pair already worked out by FinalAttackAndHp can be
// passed on; the rest is read from the source here.
PowerInputs PowerInputsOf(const GrowthSource& source, std::pair<std::int64_t, std::int64_t> attackAndHp) {
    PowerInputs in;
    in.Cheats = source.Cheats();
    in.Pet = source.PetAttrs();
    in.Artifact = source.Artifacts();
    in.ArtifactStars = source.ArtifactStars();
    in.Vein = source.Veins();
    for (const A kind : kHeroKinds) in.Hero.emplace_back(kind, source.HeroAttr(kind));
    for (const A kind : kDecorationKinds) in.Decoration.emplace_back(kind, source.DecorationAttr(kind));
    std::tie(in.Attack, in.Hp) = attackAndHp;
    return in;
}

std::int64_t CombatPower(const PowerInputs& in) {
    // A vein value counts in whole points.
    const auto v = [&](A kind) { return static_cast<float>(Convert::CastToInt64(SumOf(in.Vein, kind))); };
    const auto hero = [&](A kind) { return SumOf(in.Hero, kind); };
    const auto deco = [&](A kind) { return SumOf(in.Decoration, kind); };
    const auto artifact = [&](A kind) { return static_cast<float>(SumOf(in.Artifact, kind)); };

    float cheatAttack = 0.0f;
    float cheatHp = 0.0f;
    // Books of other kinds are passed over. The sums are divided by 10 below: attack shares that
    // add up to 2 make the factor 1.2.
    for (const auto& [kind, value] : in.Cheats) {
        if (kind == A::AttackP) cheatAttack += value;
        if (kind == A::HPP) cheatHp += value;
    }
    const float critHurt =
        (SumOf(in.Pet, A::CritHurtP) + hero(A::CritHurtP) + artifact(A::CritHurtP)) / 10000.0f;
    const float critRate = (v(A::CritRate) + deco(A::CritRate)) / 10000.0f;
    const float damageReduction = (v(A::DamageReductionP) + deco(A::DamageReductionP)) / 10000.0f;
    const float dodge = (v(A::Dodge) + deco(A::Dodge)) / 10000.0f;
    float resist = v(A::DissCritRate) / 10000.0f;
    resist += v(A::DissDamageReductionP) / 10000.0f;
    resist += v(A::DissDodge) / 10000.0f;
    std::int64_t stars = 0;
    for (const std::int32_t s : in.ArtifactStars) stars += s;
    // These are summed raw and divided once at the end, so they must all be in ten-thousandths.
    float extra = hero(A::Heal);
    extra += hero(A::DissBossDamageReduction);
    extra += hero(A::DissMonsterDamageReduction);
    extra += hero(A::BossDamageEnhance);
    extra += hero(A::MonsterDamageEnhance);
    extra += v(A::NormalEnhance);
    extra += v(A::PSkillEnhance);
    extra /= 10000.0f;
    const float attack = static_cast<float>(in.Attack);
    const float hp = static_cast<float>(in.Hp);
    const float attackTerm = (cheatAttack / 10.0f + 1.0f) * attack;
    // An average hit: the non-critical share counts once, the critical share 2 times plus the
    // critical hurt bonus. With an attack term of 100, a rate of 0.5 and no bonus it is (50 + 100)
    // x 5 = 750.
    const float offense =
        ((1.0f - critRate) * attackTerm + (critHurt + 2.0f) * (critRate * attackTerm)) * 5.0f;
    const float hpTerm = (cheatHp / 10.0f + 1.0f) * hp;
    // Dodge and damage reduction multiply each other: 0.1 of each raises the HP term by 1.1 x 1.1
    // = 1.21 before the doubling.
    const float defense = 2.0f * ((dodge + 1.0f) * ((damageReduction + 1.0f) * hpTerm));
    const float growth = resist * 0.2f + static_cast<float>(stars) * 0.02f;
    // Resistances of 0.5 give 0.1, ten stars give 0.2 and an `extra` of 1 gives 0.05, which makes
    // a factor of 1.35. It is double precision, unlike the terms it multiplies.
    const double factor = static_cast<double>(extra) * 0.05 + static_cast<double>(growth) + 1.0;
    // With attack 100, HP 1000 and nothing else, the power is 500 + 2000 = 2500.
    return Convert::CastToInt64(static_cast<double>(offense + defense) * factor);
}

}  // namespace cfg::Rules
