/*
 * Turns treasure, trait and cheat rows into battle changes and totals, through three separate
 * entry points. ApplyTreasure feeds the id lists of one row to a callback, while CheatsLimit and
 * CheatsAttrBonus add up the traits passed in. For the bonus, the helpers resolve each battle
 * cheat through the tables in CheatTables to find its fetters and the copies its stars used up. No
 * state is kept between calls.
 */
#include "App/Config/Rules/TreasureRules.h"

#include <algorithm>
#include <span>
#include <string>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

namespace {

// The sink must hold a callable: invoking an empty std::function throws.
void Each(std::span<const std::int32_t> ids, TreasureChange change, const TreasureSink& sink) {
    for (const std::int32_t id : ids) sink(change, id, 0);
}

}  // namespace

bool ApplyTreasure(const Combat::FFTreasureCfg& t, const TreasureSink& sink) {
    if (t.EnemyAcquire) return false;
    Each(t.ChangeSkill, TreasureChange::ChangeSkill, sink);
    // The layer counts are used only if both lists have the same length; otherwise each buff gets
    // one layer. Buffs 7 and 8 with counts 2 and 0 send 7 with two layers and drop 8; with the
    // single count 2, both are sent with one layer.
    const bool byPosition = t.BuffNum.size() == t.Buff.size();
    for (std::size_t i = 0; i < t.Buff.size(); ++i) {
        const std::int32_t layers = byPosition ? t.BuffNum[i] : 1;
        if (layers > 0) sink(TreasureChange::Buff, t.Buff[i], layers);
    }
    // Skills are removed before they are added, so an id in both lists reaches the sink last as an
    // addition. Traits go the other way round, ending with the removal.
    Each(t.RemoveSkills, TreasureChange::RemoveSkill, sink);
    Each(t.AddSkills, TreasureChange::AddSkill, sink);
    Each(t.CastSkills, TreasureChange::CastSkill, sink);
    Each(t.RemovePitfall, TreasureChange::RemovePitfall, sink);
    Each(t.InterceptSkill, TreasureChange::InterceptSkill, sink);
    Each(t.RemoveBUFF, TreasureChange::RemoveBuff, sink);
    Each(t.Trait, TreasureChange::AddTrait, sink);
    Each(t.RemoveTrait, TreasureChange::RemoveTrait, sink);
    // True means the row was not held back, even if its lists were empty.
    return true;
}

std::int32_t CheatsLimit(std::int32_t base, std::span<const Combat::FFTraitCfg* const> traits) {
    // Summed in 64 bits so that large counts cannot wrap before the clamp at the end brings the
    // result back into range.
    std::int64_t limit = base;
    for (const Combat::FFTraitCfg* tr : traits) {
        if (tr == nullptr || tr->TraitType != TraitType::InLevelCheatsCountLimit) continue;
        // A trait counts only if its parameter also has the matching class. The same trait listed
        // twice adds its count twice.
        if (const auto* p = dynamic_cast<const AddCheatsCount*>(tr->TraitParam.get())) limit += p->Count;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(limit, INT32_MIN, INT32_MAX));
}

namespace {

// Copies a cheat has spent on its star rises: entry i of its quality's
// StarRiseCost is the cost of star i + 1.
std::int64_t SpentOnStars(const Cheatsment::CheatsCfg& cheat, std::int32_t star, const CheatTables& t) {
    // Has to come before the cast to an unsigned size below, where a negative star would become
    // huge and charge the full cost list.
    if (star <= 0) return 0;
    // The quality is stored on the cheat's item, so the costs are found in two steps: cheat to
    // item, then item quality to its cost row.
    const Items::ItemCfg* item = t.Items.GetOrDefault(cheat.ItemID);
    if (item == nullptr) {
        Vell::Log::Warning("cheat bonus: cheat " + std::to_string(cheat.ID) +
                           " names no item, no star copies counted");
        return 0;
    }
    const Cheatsment::CheatsQualityCfg* q = t.Qualities.GetOrDefault(item->Quality);
    if (q == nullptr) return 0;
    // Stars beyond the list cost nothing more: with costs 1, 2, 3, star 2 gives 3 and star 5 gives
    // 6.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(star), q->StarRiseCost.size());
    std::int64_t spent = 0;
    for (std::size_t i = 0; i < n; ++i) spent += q->StarRiseCost[i];
    return spent;
}

// Searches only the first firstN fetters, cut to the list's length so the end iterator stays
// valid. With fetters 4, 9, 6 and firstN 2, 9 is found and 6 is not.
bool InFetter(const Cheatsment::CheatsCfg& cheat, std::int32_t fetterId, std::size_t firstN) {
    const std::size_t n = std::min(firstN, cheat.Fetter.size());
    return std::find(cheat.Fetter.begin(), cheat.Fetter.begin() + static_cast<std::ptrdiff_t>(n), fetterId) !=
           cheat.Fetter.begin() + static_cast<std::ptrdiff_t>(n);
}

// A fetter is active once enough battle cheats count towards it; a cheat
// counts towards the first two fetters it lists.
bool FetterActive(const Cheatsment::CheatsFetterCfg& fetter, std::span<const BattleCheat> cheats,
                  const CheatTables& t) {
    if (fetter.FettersNum.empty()) return false;
    std::int32_t members = 0;
    for (const BattleCheat& c : cheats) {
        const Cheatsment::CheatsCfg* cheat = t.Cheats.GetOrDefault(c.CheatId);
        // Counts entries, not distinct ids: a cheat that appears twice in the span counts as two
        // members.
        if (cheat != nullptr && InFetter(*cheat, fetter.Id, 2)) ++members;
    }
    // Only the first threshold decides; further entries of FettersNum are not read.
    return members >= fetter.FettersNum.front();
}

}  // namespace

std::int64_t CheatsAttrBonus(Role::AttrType attr, std::span<const Combat::FFTraitCfg* const> traits,
                             std::span<const BattleCheat> cheats, const CheatTables& t) {
    std::int64_t bonus = 0;
    for (const Combat::FFTraitCfg* tr : traits) {
        // Two parameter classes share this trait type: one pays per copy, the other per active
        // fetter.
        if (tr == nullptr || tr->TraitType != TraitType::LearnCheatsEnhance) continue;
        if (const auto* p = dynamic_cast<const LearnCheatsEhance*>(tr->TraitParam.get())) {
            if (p->Type != attr) continue;
            std::int64_t copies = 0;
            for (const BattleCheat& c : cheats) {
                const Cheatsment::CheatsCfg* cheat = t.Cheats.GetOrDefault(c.CheatId);
                // Passing the full list size lets any fetter the cheat lists match, unlike the
                // limit of two in FetterActive.
                if (cheat == nullptr || !InFetter(*cheat, p->FetterId, cheat->Fetter.size())) continue;
                // Copies spent on stars still count. Holding 3 at star 2, with costs 1 and 2,
                // gives 6 copies, so a Value of 10 adds 60.
                copies += c.Copies + SpentOnStars(*cheat, c.Star, t);
            }
            bonus += p->Value * copies;
        } else if (const auto* a = dynamic_cast<const CheatsActivePartEhance*>(tr->TraitParam.get())) {
            if (a->Type != attr) continue;
            // FetterType 0 matches every fetter type. Value is added once per active fetter, so
            // three active ones with Value 50 add 150.
            for (const Cheatsment::CheatsFetterCfg* f : t.Fetters.DataList())
                if ((a->FetterType == 0 || f->FetterType == a->FetterType) && FetterActive(*f, cheats, t))
                    bonus += a->Value;
        }
    }
    return bonus;
}

}  // namespace cfg::Rules
