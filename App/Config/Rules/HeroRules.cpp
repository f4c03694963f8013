/*
 * Works out hero attributes, upgrade costs, talent bonuses and worn looks from the config tables
 * and the player state passed in, keeping no state of its own. The Can functions first find the
 * row that prices a step and then compare its cost with what the player holds. Talent sums share
 * one typed filter, and level-based bonuses share one clamped product. Missing rows end in null,
 * false, zero or an unchanged amount, except that a hero without a star row counts as being at the
 * highest star.
 */
#include "App/Config/Rules/HeroRules.h"

#include <algorithm>
#include <limits>

#include "Vell/Lang/Convert.h"

namespace cfg::Rules {

std::int64_t LedgerCap(const Role::AttrCfg* attr, std::int64_t sum) {
    // A MaxValue of 0 or below means no cap, so it must not be compared with the sum.
    if (attr != nullptr && attr->MaxValue > 0 && attr->MaxValue < sum) return attr->MaxValue;
    return sum;
}

std::int64_t LedgerFinal(const Role::AttrCfg* attr, std::int64_t amount, std::int64_t bitKeyAmount) {
    if (attr == nullptr || attr->BitKey == Role::AttrType::NU) return amount;
    // bitKeyAmount is in whole percent here: an amount of 200 with 50 gives a factor of 1.5 and a
    // result of 300. BattleBitKeyRaise needs 5000 for the same raise, so the two are not
    // interchangeable.
    const float factor = 1.0f + static_cast<float>(bitKeyAmount) / 100.0f;
    return Vell::Lang::Convert::CastToInt64(static_cast<float>(amount) * factor);
}

std::int64_t BattleBitKeyRaise(std::int64_t amount, std::int64_t bitKeyAmount) {
    // The product is taken before the division, so small rates still count on large amounts. The
    // raise itself truncates: 150 with 50 adds 7500 / 10000, which is 0.
    return amount + amount * bitKeyAmount / 10000;
}

bool IsPercentAttr(const Role::AttrCfg* attr) {
    return attr != nullptr && attr->IsPercentage == 1;
}

std::string PercentAttrText(std::int64_t amount) {
    // Integer division drops the fraction, so 1250 shows as 12%.
    return std::to_string(amount / 100) + "%";
}

const Hero::HeroUpLevelCfg* NextHeroLevel(const Hero::HeroUpLevel& table, std::int32_t level,
                                          std::int32_t maxLevel) {
    if (level >= maxLevel) return nullptr;
    return table.GetOrDefault(level + 1);
}

const Hero::UpStarData* HeroStarStep(const Hero::HeroUpStar& table, std::int32_t heroId, std::int32_t star,
                                     bool unlocked) {
    const Hero::HeroUpStarCfg* hero = table.GetOrDefault(heroId);
    // The largest int32 star is refused before star + 1 is formed, because that addition would
    // overflow. A locked hero uses star as it is and needs no such guard.
    if (hero == nullptr || (unlocked && star == std::numeric_limits<std::int32_t>::max())) return nullptr;
    // Find gives a pointer to the stored pointer, or null when the key is absent, so it is tested
    // before it is dereferenced.
    const Hero::UpStarData* const* e = hero->UpStarData_Index.Find(unlocked ? star + 1 : star);
    return e ? *e : nullptr;
}

bool HeroAtHighestStar(const Hero::HeroUpStar& table, std::int32_t heroId, std::int32_t star) {
    const Hero::HeroUpStarCfg* hero = table.GetOrDefault(heroId);
    return hero == nullptr || star == std::numeric_limits<std::int32_t>::max() ||
           hero->UpStarData_Index.Find(star + 1) == nullptr;
}

namespace {

// The data's 32-bit product, held at the 32-bit bounds instead of wrapping
// into a bonus of the other sign (64 bits take INT32_MIN / -1 too).
std::int64_t PerStep(std::int32_t reached, std::int32_t step, std::int32_t value) {
    if (step == 0) return 0;
    // The quotient is truncated before the multiplication, so only full steps count: level 25 with
    // step 10 and value 3 gives 2 x 3 = 6, not 7.
    return std::clamp<std::int64_t>(std::int64_t{reached} / step * value,
                                    std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

}  // namespace

std::int64_t UpLevelAttrBonus(const Talent::UpLevelAddAttr& kind, std::int32_t heroLevel) {
    return PerStep(heroLevel, kind.Level, kind.Value);
}

std::int64_t PetCritBonus(const Talent::PetUpLevelAddHeroCritAttr& kind, std::int32_t petLevel) {
    return PerStep(petLevel, kind.LevelStep, kind.Value);
}

bool TalentCounts(const Talent::TalentSkillCfg& talent, std::span<const std::int32_t> inBattle) {
    // Talents not marked with 1 count everywhere, and the list is searched only for marked ones.
    if (talent.IsBattleEffect != 1) return true;
    return std::find(inBattle.begin(), inBattle.end(), talent.ID) != inBattle.end();
}

std::int64_t TalentFlatAttr(const Talent::TalentSkillCfg& talent, Role::AttrType type) {
    // The search stops at the first match, so a second element of the same type adds nothing.
    for (const Role::AddAttr& a : talent.AddAttrs)
        if (a.Type == type) return a.Value;
    return 0;
}

std::int64_t TalentScaled(std::int64_t amount, std::int64_t sumPerTenThousand) {
    return Vell::Lang::Convert::CastToInt64(static_cast<float>(amount) *
                                            static_cast<float>(sumPerTenThousand) / 10000.0f);
}

std::int32_t DecorationStar(bool owned, std::int32_t star) {
    return owned ? star : 1;
}

std::vector<std::int32_t> ProfileListOrder(std::vector<std::int32_t> ids,
                                           std::span<const std::int32_t> owned) {
    auto has = [&](std::int32_t id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); };
    std::sort(ids.begin(), ids.end(), [&](std::int32_t a, std::int32_t b) {
        // Ownership is compared before the id. With ids 5, 2, 9 and 9 and 5 owned, the order is 5,
        // 9, 2. Equal ids compare as not less, which keeps the ordering valid for std::sort.
        const bool ha = has(a), hb = has(b);
        return ha != hb ? ha : a < b;
    });
    return ids;
}

DecorationTip DecorationTipHero(const SkinBase* skins, const WeaponBase* weapons, std::int32_t itemId) {
    // Skins are tried first, so an id present in both tables opens the skin tip.
    if (const SkinBaseCfg* s = skins ? skins->GetOrDefault(itemId) : nullptr) return {1, s->HeroId};
    if (const WeaponBaseCfg* w = weapons ? weapons->GetOrDefault(itemId) : nullptr) return {2, w->HeroId};
    return {};
}

bool CanLevelHero(const Hero::HeroUpLevel& table, std::int32_t level, std::int32_t maxLevel,
                  const Holding& held) {
    const Hero::HeroUpLevelCfg* next = NextHeroLevel(table, level, maxLevel);
    if (next == nullptr) return false;
    // A row with no costs passes, since all_of is true on an empty list.
    return std::all_of(next->Consumable.begin(), next->Consumable.end(),
                       [&](const item::Simple& c) { return held(c.Id) >= c.Num; });
}

bool CanStarHero(const Hero::HeroUpStar& table, std::int32_t heroId, std::int32_t star, bool unlocked,
                 const Holding& held) {
    const Hero::UpStarData* step = HeroStarStep(table, heroId, star, unlocked);
    // The null test must come first, as a hero without a next step has no cost to read.
    return step != nullptr && held(step->Consumables.Id) >= step->Consumables.Num;
}

namespace {

// Adds up Value over the talents of exactly one kind that also satisfy pred. Kind must provide
// kTypeId and Value.
template <class Kind, class Pred>
std::int64_t KindSum(std::span<const Talent::TalentSkillCfg* const> counted, Pred pred) {
    std::int64_t sum = 0;
    for (const Talent::TalentSkillCfg* t : counted) {
        // The type id must match before the cast below, which does no check of its own. Null
        // talents and talents without a kind are skipped.
        if (t == nullptr || t->TalentSkillType == nullptr || t->TalentSkillType->GetTypeId() != Kind::kTypeId)
            continue;
        const auto& k = static_cast<const Kind&>(*t->TalentSkillType);
        if (pred(k)) sum += k.Value;
    }
    return sum;
}

}  // namespace

float CheatDrawWeight(const Cheatsment::CheatsCfg& cheat,
                      std::span<const Talent::TalentSkillCfg* const> counted) {
    // Only talents whose FetterId is among the cheat's fetters add to the sum. Matching values of
    // 500 and 1500 make 2000, so the weight becomes 1.2, and no match leaves it at 1.
    const std::int64_t sum = KindSum<Talent::InLevelRefreshCheatsEnhance>(counted, [&](const auto& k) {
        return std::find(cheat.Fetter.begin(), cheat.Fetter.end(), k.FetterId) != cheat.Fetter.end();
    });
    return 1.0f + static_cast<float>(sum) / 10000.0f;
}

std::int64_t HangUpGoldTalentSum(std::span<const Talent::TalentSkillCfg* const> counted) {
    return KindSum<Talent::HangUpGoldEnhance>(counted, [](const auto&) { return true; });
}

std::int64_t EquipMainTalentSum(std::span<const Talent::TalentSkillCfg* const> counted,
                                item::EquipPartType part) {
    return KindSum<Talent::AddAttrToEquipMainValue>(counted,
                                                    [&](const auto& k) { return k.EquipPartType == part; });
}

BattleLooks DecorationLooks(const Hero::HeroBaseCfg* hero, const SkinBase* skins, const WeaponBase* weapons,
                            std::int32_t skinId, std::int32_t weaponId) {
    BattleLooks looks;
    // Id 1 is settled before the table lookup, so a SkinBase row keyed 1 is never read here. The
    // weapon branch treats its own id the same way.
    if (skinId == 1)
        looks.Body = hero ? hero->RoleFashionId : 0;
    else if (const SkinBaseCfg* s = (skinId > 1 && skins) ? skins->GetOrDefault(skinId) : nullptr)
        looks.Body = s->FashionId;
    if (weaponId == 1)
        looks.Weapon = hero ? hero->WeaponFashionId : 0;
    else if (const WeaponBaseCfg* w = (weaponId > 1 && weapons) ? weapons->GetOrDefault(weaponId) : nullptr)
        looks.Weapon = w->FashionId;
    return looks;
}

}  // namespace cfg::Rules
