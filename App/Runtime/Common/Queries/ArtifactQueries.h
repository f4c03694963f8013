#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Core/Ref.h"

namespace Vell {
class Transform;
}  // namespace Vell

// What the other features and the battle read of the artifacts; a missing interface reads as "nothing to
// show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IArtifactQueries : public IUtility {
public:
    virtual bool HaveArtifactCanUpLevelOrStar() const = 0;
    virtual bool IsHaveNewArtifact() const = 0;
    virtual bool IsUnlock() const = 0;
};

// The artifact taken into battle, as the battle's loadout records it.
struct BattleArtifactState {
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::int32_t Star = 1;
    std::int64_t Num = 0;
    std::int32_t SkillLevel = 0;
};

// What a battle takes of the player's artifacts: every owned one's attributes,
// the battle artifact and the treasure its star grants.
class IArtifactBattleQueries : public IUtility {
public:
    using AttrTotals = std::vector<std::pair<cfg::Role::AttrType, std::int64_t>>;
    virtual AttrTotals AllArtifactAttrTotals() const = 0;
    virtual std::optional<BattleArtifactState> BattleArtifact() const = 0;
    virtual std::int32_t BattleArtifactTreasureId() const = 0;
};

// An artifact model for screens outside the artifacts.
class IArtifactModelDisplay : public IUtility {
public:
    // Replaces the model under `node` with artifact `id`'s at the equipment
    // screens' scale. `loaded` runs once this load has ended, placed or not
    // (at once for an id without a row); never for a load a later call on the
    // same node superseded.
    virtual void ShowArtifactModel(const Vell::Ref<Vell::Transform>& node, std::int32_t id,
                                   std::function<void()> loaded) = 0;
};

// Sent by the artifact system when another artifact goes into battle.
struct ArtifactToBattleEvent {};

}  // namespace App::Runtime::Common
