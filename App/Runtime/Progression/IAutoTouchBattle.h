#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <typeindex>
#include "App/Config/Gen/Records.h"

namespace App::Runtime::Progression {

// A cheat of the run as auto-play weighs it.
struct AutoTouchCheat {
    std::int32_t id = 0;
    std::int32_t star = 0;
    std::int32_t num = 0;
    std::int32_t max = 0;
    const cfg::Cheatsment::CheatsCfg* cfg = nullptr;
};

// A skill slot of the run; `Id` below 1 is an empty slot.
struct AutoTouchSkill {
    std::int32_t Id = 0;
    std::int32_t GroupId = 0;
    const cfg::Combat::FFHeroSkillsCfg* Cfg = nullptr;
};

// The running chapter battle as auto-play reads it.
class IAutoTouchBattle {
public:
    enum class Offer { Cheats, Skill };

    virtual ~IAutoTouchBattle() = default;
    // The live list of open pause screens, the most recent last.
    virtual const std::vector<std::type_index>& GetNeedPauseView() const = 0;
    virtual std::vector<AutoTouchCheat> GetCheats() const = 0;
    virtual std::int64_t GetCheatsLimit() const = 0;
    virtual std::vector<AutoTouchSkill> GetAllSkills() const = 0;
    // A free refresh is left; cheats and skills share them.
    virtual bool IsEnoughRefreshByFreeNum() const = 0;
    // The item amount of the offer's next paid refresh; none when it has no price.
    virtual std::optional<std::int64_t> GetShopRefreshCost(Offer offer) const = 0;
    // The skills a refresh of the shop may offer.
    virtual std::vector<const cfg::Combat::FFHeroSkillsCfg*> GetRefreshSkillsCfgs() const = 0;
};

}  // namespace App::Runtime::Progression
