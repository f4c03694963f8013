#pragma once

namespace App::Runtime::Progression {

// The reference-counted fighter, skill and effect assets of a battle mode.
class IBattleResCache {
public:
    virtual ~IBattleResCache() = default;
    virtual void PreLoadHero(int heroId) = 0;
    virtual void UnLoadHero(int heroId) = 0;
    virtual void PreLoadSkill(int skillId) = 0;
    // Releases what was let go since the last call.
    virtual void Update() = 0;
    virtual void Clear() = 0;
};

}  // namespace App::Runtime::Progression
