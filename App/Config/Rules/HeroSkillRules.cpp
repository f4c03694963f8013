/*
 * Resolves a hero's exclusive-skill and talent slots to their config steps. Each lookup goes
 * through SlotOf, from hero to slot, and then picks a step by key, by position or by matching Id.
 * The sums and treasure lists are built from ExclusiveCurrent, so slots it cannot resolve
 * contribute nothing.
 */
#include "App/Config/Rules/HeroSkillRules.h"

namespace cfg::Rules {

namespace {

// Serves both table types, as each hero row has a TalentSkillData_Index keyed by site id. The
// result is null when either the hero or the slot is missing.
template <class Table>
auto SlotOf(const Table& table, std::int32_t heroId, std::int32_t siteId) {
    const auto* hero = table.GetOrDefault(heroId);
    const auto* const* slot = hero ? hero->TalentSkillData_Index.Find(siteId) : nullptr;
    return slot ? *slot : nullptr;
}

}  // namespace

const Hero::LevelUpSkillS* ExclusiveCurrent(const Hero::HeroExclusiveKillUp& table, std::int32_t heroId,
                                            const SlotState& slot) {
    const Hero::SkillDataS* s = SlotOf(table, heroId, slot.SiteId);
    const Hero::LevelUpSkillS* const* level = s ? s->LevelUpSkill_Index.Find(slot.Level) : nullptr;
    return level ? *level : nullptr;
}

const Hero::LevelUpSkillS* ExclusiveNext(const Hero::HeroExclusiveKillUp& table, std::int32_t heroId,
                                         const SlotState& slot) {
    const Hero::SkillDataS* s = SlotOf(table, heroId, slot.SiteId);
    // Level is used as a zero-based position, so it must be checked for a negative value before
    // the cast to an unsigned type. With three elements, Level 2 gives the third and Level 3 gives
    // null.
    if (s == nullptr || slot.Level < 0 || static_cast<std::size_t>(slot.Level) >= s->LevelUpSkill.size())
        return nullptr;
    return &s->LevelUpSkill[static_cast<std::size_t>(slot.Level)];
}

AttrSums ExclusiveAttrSums(const Hero::HeroExclusiveKillUp& table, std::int32_t heroId,
                           std::span<const SlotState> slots) {
    AttrSums sums;
    for (const SlotState& slot : slots)
        if (const Hero::LevelUpSkillS* level = ExclusiveCurrent(table, heroId, slot))
            for (const Role::AddAttr& a : level->AddAttrList) AddTo(sums, a.Type, a.Value);
    return sums;
}

std::vector<std::int32_t> ExclusiveTreasures(const Hero::HeroExclusiveKillUp& table, std::int32_t heroId,
                                             std::span<const SlotState> openSlots) {
    std::vector<std::int32_t> out;
    for (const SlotState& slot : openSlots)
        if (const Hero::LevelUpSkillS* level = ExclusiveCurrent(table, heroId, slot))
            out.insert(out.end(), level->TreasureId.begin(), level->TreasureId.end());
    return out;
}

TalentStep TalentSlotStep(const Hero::HeroTalent& table, std::int32_t heroId, const SlotState& slot) {
    TalentStep out;
    const Hero::SkillData* s = SlotOf(table, heroId, slot.SiteId);
    if (s == nullptr) return out;
    const auto& steps = s->LevelUpSkill;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].Id != slot.TalentId) continue;
        out.Current = &steps[i];
        out.Complete = i + 1 == steps.size();
        // Level 0 means the matched step is itself still to be gained. With step Ids 11, 12, 13
        // and TalentId 12, Next is 12 at Level 0 and 13 at Level 1.
        out.Next = slot.Level == 0 ? &steps[i] : i + 1 < steps.size() ? &steps[i + 1] : nullptr;
        break;
    }
    return out;
}

std::pair<std::int32_t, std::int32_t> StarPreviewTalent(const Hero::HeroTalent& table, std::int32_t heroId,
                                                        std::span<const SlotState> slots, std::int32_t star) {
    for (const SlotState& slot : slots) {
        const Hero::SkillData* s = SlotOf(table, heroId, slot.SiteId);
        if (s == nullptr || slot.Level < 0 || static_cast<std::size_t>(slot.Level) >= s->LevelUpSkill.size())
            continue;
        const Hero::LevelUpSkill& next = s->LevelUpSkill[static_cast<std::size_t>(slot.Level)];
        // Both sides are widened to 64 bits so that star + 1 cannot overflow.
        if (std::int64_t{next.UnLevel} == std::int64_t{star} + 1) return {slot.SiteId, next.Id};
    }
    return {0, 0};
}

}  // namespace cfg::Rules
