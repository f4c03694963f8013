#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"

namespace cfg::Rules {

// The player's state of one exclusive-skill or talent slot.
struct SlotState {
    std::int32_t SiteId = 0;
    std::int32_t Level = 0;
    std::int32_t TalentId = 0;  // talent slots only
};

// Exclusive-skill slots. The current level by key (sums, treasures, tip);
// null for a slot or level the data lacks.
const Hero::LevelUpSkillS* ExclusiveCurrent(const Hero::HeroExclusiveKillUp& table, std::int32_t heroId,
                                            const SlotState& slot);
// The next level by position: the element at Level; null at the last.
const Hero::LevelUpSkillS* ExclusiveNext(const Hero::HeroExclusiveKillUp& table, std::int32_t heroId,
                                         const SlotState& slot);
// The battle hero's bonuses: the current level's AddAttrList of every slot,
// summed per attribute.
AttrSums ExclusiveAttrSums(const Hero::HeroExclusiveKillUp& table, std::int32_t heroId,
                           std::span<const SlotState> slots);
// The treasures of the current level of every open slot, in slot order and
// list order, for the battle start.
std::vector<std::int32_t> ExclusiveTreasures(const Hero::HeroExclusiveKillUp& table, std::int32_t heroId,
                                             std::span<const SlotState> openSlots);

// Talent slots. The slot's step is the first element whose Id is the
// player's TalentId; the announced next is the one after it (the step itself
// while Level is 0); complete when the found step is the last.
struct TalentStep {
    const Hero::LevelUpSkill* Current = nullptr;
    const Hero::LevelUpSkill* Next = nullptr;
    bool Complete = false;
};
TalentStep TalentSlotStep(const Hero::HeroTalent& table, std::int32_t heroId, const SlotState& slot);
// The star preview: the first slot whose element at position Level has
// UnLevel equal to star + 1, as (SiteId, that step's Id); (0, 0) for none.
std::pair<std::int32_t, std::int32_t> StarPreviewTalent(const Hero::HeroTalent& table, std::int32_t heroId,
                                                        std::span<const SlotState> slots, std::int32_t star);

}  // namespace cfg::Rules
