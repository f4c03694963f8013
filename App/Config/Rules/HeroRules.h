#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ShopRules.h"

namespace cfg::Rules {

// The equipment ledger lowers a summed attribute to MaxValue when that is a
// bound (above 0 and below the sum).
std::int64_t LedgerCap(const Role::AttrCfg* attr, std::int64_t sum);
// The ledger's final value: amount x (1 + b / 100) in single precision,
// truncated, b being the ledger's amount of the BitKey attribute; the amount
// itself without a BitKey.
std::int64_t LedgerFinal(const Role::AttrCfg* attr, std::int64_t amount, std::int64_t bitKeyAmount);
// A battle role's amount raised by its BitKey amount in hundredths of a
// percent: amount + amount x b / 10000, truncating.
std::int64_t BattleBitKeyRaise(std::int64_t amount, std::int64_t bitKeyAmount);
bool IsPercentAttr(const Role::AttrCfg* attr);
// A percentage amount as the role attribute view shows it: amount / 100 in
// whole numbers, then "%".
std::string PercentAttrText(std::int64_t amount);

// The row whose Consumable prices the next hero level; null at maxLevel or
// when the table has no row for level + 1.
const Hero::HeroUpLevelCfg* NextHeroLevel(const Hero::HeroUpLevel& table, std::int32_t level,
                                          std::int32_t maxLevel);
// The star element that prices the next step: star + 1 for an unlocked hero,
// the current star (its unlocking) for one not yet unlocked; null when there
// is no step.
const Hero::UpStarData* HeroStarStep(const Hero::HeroUpStar& table, std::int32_t heroId, std::int32_t star,
                                     bool unlocked);
// No next element (or no row for the hero) is the highest star.
bool HeroAtHighestStar(const Hero::HeroUpStar& table, std::int32_t heroId, std::int32_t star);

// Talent kinds that scale with a level: Value x (level / step), the quotient
// truncated toward zero; a step of 0 in the data gives no bonus. A product
// past 32 bits stays at the 32-bit bound rather than wrapping.
std::int64_t UpLevelAttrBonus(const Talent::UpLevelAddAttr& kind, std::int32_t heroLevel);
std::int64_t PetCritBonus(const Talent::PetUpLevelAddHeroCritAttr& kind, std::int32_t petLevel);
// Whether an owned talent counts: one marked IsBattleEffect only while it is
// in the server's in-battle list.
bool TalentCounts(const Talent::TalentSkillCfg& talent, std::span<const std::int32_t> inBattle);
// A talent's flat bonus on `type`: its first AddAttrs element of that type.
std::int64_t TalentFlatAttr(const Talent::TalentSkillCfg& talent, Role::AttrType type);
// The hero feature's x sum / 10000 in single precision, truncated.
std::int64_t TalentScaled(std::int64_t amount, std::int64_t sumPerTenThousand);

// Decorations (skins and weapons): one not owned counts as star 1; the
// highest star is the count of star rows, or 5 without a star record.
inline constexpr std::int32_t kDecorationDefaultTopStar = 5;
std::int32_t DecorationStar(bool owned, std::int32_t star);
template <class StarCfg>
std::int32_t DecorationTopStar(const StarCfg* rec) {
    return rec ? static_cast<std::int32_t>(rec->StarData_Index.size()) : kDecorationDefaultTopStar;
}
// The cost of the next star: the row at star + 1 when owned, the row at 0
// when not; empty when that row is absent.
template <class StarCfg>
std::span<const item::Simple> DecorationNextCost(const StarCfg* rec, bool owned, std::int32_t star) {
    if (rec == nullptr || (owned && star == std::numeric_limits<std::int32_t>::max())) return {};
    const DecorationData* const* row = rec->StarData_Index.Find(owned ? star + 1 : 0);
    return row ? std::span<const item::Simple>((*row)->Consumables) : std::span<const item::Simple>{};
}

// The profile-setting list: owned decorations first, each group by
// ascending id.
std::vector<std::int32_t> ProfileListOrder(std::vector<std::int32_t> ids,
                                           std::span<const std::int32_t> owned);

// The skin (Kind 1) or weapon (Kind 2) tip an item of kind Decoration opens,
// and its hero: the item id as a SkinBase key, then as a WeaponBase key. A
// HeroId of 0 opens nothing. A missing table has no records.
struct DecorationTip {
    std::int32_t Kind = 0;
    std::int32_t HeroId = 0;
};
DecorationTip DecorationTipHero(const SkinBase* skins, const WeaponBase* weapons, std::int32_t itemId);

// The level-up is sent only below maxLevel, with a row for level + 1 whose
// every cost the player holds; a star step when the player holds Num of its
// item.
bool CanLevelHero(const Hero::HeroUpLevel& table, std::int32_t level, std::int32_t maxLevel,
                  const Holding& held);
bool CanStarHero(const Hero::HeroUpStar& table, std::int32_t heroId, std::int32_t star, bool unlocked,
                 const Holding& held);

// Talent kinds over the counted talents (an exact class test).
// A battle cheat's draw weight: 1 + the InLevelRefreshCheatsEnhance values
// of the cheat's fetters / 10000.
float CheatDrawWeight(const Cheatsment::CheatsCfg& cheat,
                      std::span<const Talent::TalentSkillCfg* const> counted);
// The HangUpGoldEnhance sum (the idle gold multiplier gains sum / 10000).
std::int64_t HangUpGoldTalentSum(std::span<const Talent::TalentSkillCfg* const> counted);
// The AddAttrToEquipMainValue sum of a part (a worn piece's main
// contribution is multiplied by 1 + sum / 10000).
std::int64_t EquipMainTalentSum(std::span<const Talent::TalentSkillCfg* const> counted,
                                item::EquipPartType part);

// The battle looks of a hero's worn skin and weapon: id 1 is the hero's own
// look (its RoleFashionId, WeaponFashionId), another id the decoration's
// FashionId; 0 for an id of 0 or below, a missing record or table, or the
// own look without a hero row.
struct BattleLooks {
    std::int32_t Body = 0;
    std::int32_t Weapon = 0;
};
BattleLooks DecorationLooks(const Hero::HeroBaseCfg* hero, const SkinBase* skins, const WeaponBase* weapons,
                            std::int32_t skinId, std::int32_t weaponId);

}  // namespace cfg::Rules
