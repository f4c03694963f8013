#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ArtifactRules.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Rules/HeroSkillRules.h"
#include "App/Config/Tables.h"

// The fighter's attack and HP and the combat power, made of every growth
// feature's share: what the equipment screen shows, what the battle hero
// fights with and what the power board ranks. The client works each share
// out of its models and the play server out of the records it keeps, both
// through these rules, so the two cannot disagree.
namespace cfg::Rules {

template <class V>
using TypedValues = std::vector<std::pair<Role::AttrType, V>>;

// ---- talents -------------------------------------------------------------

// The talents in force as the server lists them, and those of them whose
// effect works in battle only while listed again.
struct ActiveTalents {
    std::vector<std::int32_t> Active;
    std::vector<std::int32_t> InBattle;
};
// What a talent's effect reads of the rest of the growth: the level of a
// hero or a pet of the player's lists; none for one they do not hold.
struct TalentReads {
    std::function<std::optional<std::int32_t>(std::int32_t heroId)> HeroLevel;
    std::function<std::optional<std::int32_t>(std::int32_t petId)> PetLevel;
};

// The rows of the talents in force that count, each given to `each`, its
// 64-bit values summed and read as a float.
template <class Each>
float SumCountedTalents(const Tables& t, const ActiveTalents& talents, Each each) {
    std::int64_t sum = 0;
    const Talent::TalentSkill* table = t.TalentSkill();
    if (table == nullptr) return 0.0f;
    for (const std::int32_t id : talents.Active) {
        const Talent::TalentSkillCfg* row = table->GetOrDefault(id);
        if (row != nullptr && TalentCounts(*row, talents.InBattle)) sum += each(*row);
    }
    return static_cast<float>(sum);
}
// The talents in force of exactly the kind `Bean` that `pick` takes, each
// worth `value(bean)`.
template <class Bean, class Pick, class Value>
float SumTalents(const Tables& t, const ActiveTalents& talents, Pick pick, Value value) {
    return SumCountedTalents(t, talents, [&](const Talent::TalentSkillCfg& row) -> std::int64_t {
        const Talent::TalentSkillType* bean = row.TalentSkillType.get();
        if (bean == nullptr || typeid(*bean) != typeid(Bean)) return 0;
        const Bean& b = static_cast<const Bean&>(*bean);
        return pick(b) ? value(b) : 0;
    });
}
// A hero's level-up talents on `type`.
float TalentUpLevelRaise(const Tables& t, const ActiveTalents& talents, const TalentReads& reads,
                         std::int32_t heroId, Role::AttrType type);
// A hero's decoration talents (AddAttrToHeroId) on `type`.
float TalentDecorationRaise(const Tables& t, const ActiveTalents& talents, const TalentReads& reads,
                            std::int32_t heroId, Role::AttrType type);
// The raise of one equipment part's main value, per ten thousand.
float TalentEquipMainRaise(const Tables& t, const ActiveTalents& talents, item::EquipPartType part);
// The critical damage a pet's level talents give the hero.
float TalentPetCrit(const Tables& t, const ActiveTalents& talents, const TalentReads& reads,
                    std::int32_t petId);
// Every talent in force's flat bonus on `type`.
float TalentAttrTotal(const Tables& t, const ActiveTalents& talents, Role::AttrType type);

// ---- heroes --------------------------------------------------------------

// The hero that fights when none of the list is in battle.
inline constexpr std::int32_t kDefaultHeroId = 200001;

// One hero of the player's list as the server completes it.
struct HeldHero {
    std::int32_t HeroId = 0;
    std::int32_t Level = 0;
    bool Unlocked = false;
    bool InBattle = false;
    // The record's current attributes by their wire type.
    std::vector<std::pair<std::int32_t, std::int64_t>> Attrs;
    std::vector<SlotState> ExclusiveSlots;
};
// The hero record (the client's model and the server keep the same message) as the rules read it.
template <class HeroRecord>
HeldHero HeldHeroOf(const HeroRecord& d) {
    HeldHero h;
    h.HeroId = d.heroid();
    h.Level = d.level();
    h.Unlocked = d.unlock();
    h.InBattle = d.isgointobattle();
    for (const auto& a : d.heroattrdata()) h.Attrs.emplace_back(a.attrtype(), a.value());
    for (const auto& s : d.exclusivekilldatalist()) h.ExclusiveSlots.push_back({s.siteid(), s.level(), 0});
    return h;
}
// The hero's current value of `type` raised by `raise` of the type's BitKey,
// per ten thousand; 0 for a type the attribute table or the record lacks.
std::int64_t HeroAttr(const Tables& t, std::span<const std::pair<std::int32_t, std::int64_t>> attrs,
                      Role::AttrType type, const std::function<float(Role::AttrType bitKey)>& raise);
// The unlocked heroes' values of `type` with their level-up talents, summed
// in single precision in list order.
float HeroesAttr(const Tables& t, std::span<const HeldHero> heroes, Role::AttrType type,
                 const ActiveTalents& talents, const TalentReads& reads);
// The heroes' attack and HP: the unlocked heroes' sums with the exclusive
// skills of the server's battle hero (`battleHeroId`). The fighter is the
// hero in battle, or the default one; a fighter the battle tables lack fights
// as the starter hero, and one without HP as its level's row.
std::pair<std::int64_t, std::int64_t> HeroesAttackAndHp(const Tables& t, std::span<const HeldHero> heroes,
                                                        std::int32_t battleHeroId, std::int32_t defaultHeroId,
                                                        const ActiveTalents& talents,
                                                        const TalentReads& reads);
// The hero a new account fights with before any growth: the first default
// hero's battle row and its level's attack and HP; none when the data lacks it.
struct StarterRows {
    const Hero::HeroBaseCfg* Hero = nullptr;
    const Hero::HeroUpLevelCfg* Level = nullptr;
};
std::optional<StarterRows> StarterHeroRows(const Tables& t, std::int32_t level = 1);

// ---- pets ----------------------------------------------------------------

// One pet of the pet table as the player holds it; the pet is one of its
// copies, so a pet without copies is not owned.
struct HeldPet {
    std::int32_t Cid = 0;
    std::int32_t Level = 0;
    std::int64_t Count = 0;
    bool InBattle = false;
};
// The battle pet's attack and HP (none: 0) raised by the highest wing (null: none).
std::pair<std::int64_t, std::int64_t> BattlePetShare(const Tables& t, const HeldPet* battle,
                                                     const WingCfg* wing);
// The other owned pets' attack and HP, summed, then raised by the wing.
std::pair<std::int64_t, std::int64_t> BenchPetsShare(const Tables& t, std::span<const HeldPet> pets,
                                                     const WingCfg* wing);
// Both together: the owned pet in battle and the others.
std::pair<std::int64_t, std::int64_t> PetsAttackAndHp(const Tables& t, std::span<const HeldPet> pets,
                                                      const WingCfg* wing);
// The critical damage the owned pets' level talents give, `crit` of each.
float PetsCritHurt(std::span<const HeldPet> pets, const std::function<float(std::int32_t petId)>& crit);

// ---- veins, artifacts, wings, cheat books, decorations ---------------------

// A dressed vein: its row's slot and its lines by wire type.
struct DressedVein {
    VeinType Slot{};
    std::vector<std::pair<std::int32_t, std::int64_t>> Main;
    std::vector<std::pair<std::int32_t, std::int64_t>> Secondary;
};
// The dressed veins' lines, slot by slot, then the realm's, summed per type in first-seen order.
TypedValues<double> VeinTotals(const Tables& t, std::span<const DressedVein> veins, std::int32_t realmLevel);

struct HeldArtifact {
    std::int32_t Id = 0;
    OwnedArtifact State;
};
// Every owned artifact's main value and passive skill, saturating, per type in type order.
TypedValues<std::int64_t> ArtifactTotals(const Tables& t, std::span<const HeldArtifact> artifacts);

// Each wing spirit's attribute times its uses, per type in first-seen table order.
TypedValues<std::int64_t> WingSpiritTotals(const Tables& t,
                                           const std::function<std::int32_t(std::int32_t spiritId)>& uses);

// A cheat book's bonus at a level and star; 0 below level 1 or without its rows.
float CheatFinalAttr(const Tables& t, const Cheatsment::CheatsCfg* book, std::int32_t level,
                     std::int32_t star);
// Per owned book (id, level), in the book screen's order (quality from high
// to low, then item): its attribute and `atStarOne` of it; a book the table
// lacks is left out.
TypedValues<float> CheatShares(const Tables& t, std::span<const std::pair<std::int32_t, std::int32_t>> owned,
                               const std::function<float(std::int32_t id, std::int32_t level)>& atStarOne);

// A held skin (kind 1) or weapon (kind 2) at its star.
struct HeldDecoration {
    std::int32_t Kind = 0;
    std::int32_t Id = 0;
    std::int32_t Star = 0;
};
// The star row of a decoration; null when the data has none.
const DecorationData* DecorationStarRow(const Tables& t, std::int32_t kind, std::int32_t id,
                                        std::int32_t star);
// The talents of the held decorations' star rows, in order.
std::vector<std::int32_t> DecorationTalents(const Tables& t, std::span<const HeldDecoration> held);
// The held decorations' star talents' values of `type`, but those that work in battle only.
float DecorationAttr(const Tables& t, std::span<const HeldDecoration> held, Role::AttrType type);

// ---- equipment -----------------------------------------------------------

// One piece of the worn suit, with the part it is worn on: the part's levels
// and the jewels worn there (their ids). `HasPart` is false when the player
// has no record of the part.
struct SuitPiece {
    std::int32_t Cid = 0;
    std::int32_t Level = 0;
    EquipSuitType SuitType = EquipSuitType::None;
    std::vector<Role::AttrType> Lines;
    bool HasPart = false;
    std::int32_t StrengthLevel = 0;
    std::int32_t AwakeLevel = 0;
    std::vector<std::int32_t> Jewels;
};
struct EquipShare {
    float Attack = 0.0f;
    float Hp = 0.0f;
    float Resonance = 0.0f;  // the resonance's raise, a fraction
};
// A piece's main value at its enhancement progress (the next level's with `next`).
std::int64_t EquipMainValue(const Tables& t, const Equip::EquipItemCfg& piece, std::int32_t level, bool next);
// One secondary line of `type` at the piece's progress: Attack and HP in
// their own unit, every other type a fraction.
float EquipLineValue(const Tables& t, const Equip::EquipItemCfg& piece, Role::AttrType type,
                     std::int32_t level, bool next);
// The part's strength on the main value.
std::int64_t EquipStrengthValue(const Tables& t, std::int64_t mainValue, std::int32_t strengthLevel);
// The worn jewels' attack and HP.
std::pair<std::int64_t, std::int64_t> JewelAttackAndHp(const Tables& t, std::span<const std::int32_t> jewels);
// The worn suit's attack and HP with each part's main value raised by
// `mainRaise` (per ten thousand, by part), its suit bonuses and its
// resonance, the pieces taken in part order.
EquipShare WornSuitShare(const Tables& t, std::span<const SuitPiece> suit,
                         const std::array<float, 6>& mainRaise, std::int32_t resonanceLevel);

// ---- the fighter ---------------------------------------------------------

// Where each share comes from: the client's feature queries (a feature not
// installed adds nothing) or the server's records.
class GrowthSource {
public:
    virtual ~GrowthSource() = default;
    virtual EquipShare Equip(const std::array<float, 6>& mainRaise) const = 0;
    virtual std::pair<std::int64_t, std::int64_t> Heroes() const = 0;
    virtual float HeroAttr(Role::AttrType type) const = 0;
    virtual std::pair<std::int64_t, std::int64_t> Pets() const = 0;
    virtual TypedValues<float> PetAttrs() const = 0;
    virtual TypedValues<double> Veins() const = 0;
    virtual TypedValues<std::int64_t> Artifacts() const = 0;
    virtual std::vector<std::int32_t> ArtifactStars() const = 0;
    virtual TypedValues<std::int64_t> WingSpirits() const = 0;
    virtual float TalentEquipMain(item::EquipPartType part) const = 0;
    virtual float TalentAttr(Role::AttrType type) const = 0;
    virtual TypedValues<float> Cheats() const = 0;
    virtual float DecorationAttr(Role::AttrType type) const = 0;
};

// The fighter's final attack and HP: the suit, heroes, pets, veins,
// artifacts and wing spirits summed in single precision in that order, all
// raised at the end by the talents, the resonance and the artifacts.
std::pair<std::int64_t, std::int64_t> FinalAttackAndHp(const GrowthSource& source);

// What the combat power is computed from.
struct PowerInputs {
    // Per owned cheat book: its attribute and its value at star 1.
    TypedValues<float> Cheats;
    TypedValues<float> Pet;
    TypedValues<std::int64_t> Artifact;
    TypedValues<double> Vein;
    std::vector<std::int32_t> ArtifactStars;
    // Per kind; absent kinds are 0.
    TypedValues<float> Hero;
    TypedValues<float> Decoration;
    std::int64_t Attack = 0;
    std::int64_t Hp = 0;
};
// The inputs read of the shares, with the fighter's attack and HP.
PowerInputs PowerInputsOf(const GrowthSource& source, std::pair<std::int64_t, std::int64_t> attackAndHp);
// The power in single precision in the order the server's figure is made,
// the last step in double; a sum no int64 holds saturates to its smallest value.
std::int64_t CombatPower(const PowerInputs& in);

}  // namespace cfg::Rules
