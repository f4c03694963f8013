#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "App/Config/TableViews.h"

namespace App::Runtime::Battle {

// The run-time changes of one skill record's values (cast counts, charges,
// action, stamps, ...). A record is shared by every skill made from it, so
// its changes reach every instance of that id, those made later included.
struct SkillRecordChange {
    std::optional<std::vector<int>> CastNum;
    std::optional<int> CollideMode;
    std::optional<int> OverlayLayer;
    std::optional<int> MultiNum;
    std::optional<cfg::Text> ActionName;
    std::optional<std::vector<int>> StampsToAdd;
    std::optional<std::vector<int>> StampsToSelf;
    std::optional<std::vector<int>> BaseRatios;
    std::optional<int> BasicNum;
    std::optional<int> AttackNum;
    std::optional<std::vector<int>> BuffIDs;
};

// The record changes of one battle, by skill id. The loaded records stay as
// loaded and every battle starts from them: a change kept past its battle
// would make the next battle's course depend on the ones fought before it.
class SkillRecordChanges {
public:
    // None while the record of `skillId` is unchanged.
    const SkillRecordChange* Find(int skillId) const {
        if (byId_.empty()) return nullptr;
        const auto it = byId_.find(skillId);
        return it != byId_.end() ? &it->second : nullptr;
    }
    SkillRecordChange& Of(int skillId) { return byId_[skillId]; }
    void Clear() { byId_.clear(); }

private:
    // Node-based, so an entry stays where it is while others are added.
    std::unordered_map<int, SkillRecordChange> byId_;
};

}  // namespace App::Runtime::Battle
