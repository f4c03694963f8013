#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <typeindex>
#include "App/Config/Gen/Records.h"
#include "App/Runtime/BattleModes/BattleModels.h"

namespace App::Runtime::BattleModes {

// The running chapter battle as auto-play reads it.
class IAutoTouchBattle {
public:
    enum class Offer { Cheats, Skill };

    virtual ~IAutoTouchBattle() = default;
    // The live list of open pause screens, the most recent last.
    virtual const std::vector<std::type_index>& GetNeedPauseView() const = 0;
    virtual const std::vector<BattleCheats>& GetCheats() const = 0;
    virtual std::int64_t GetCheatsLimit() const = 0;
    virtual const std::vector<BattleSkillInfo*>& GetAllSkills() const = 0;
    // A free refresh is left; cheats and skills share them.
    virtual bool IsEnoughRefreshByFreeNum() const = 0;
    // The item amount of the offer's next paid refresh; none when it has no price.
    virtual std::optional<std::int64_t> GetShopRefreshCost(Offer offer) const = 0;
    // The skills a refresh of the shop may offer.
    virtual std::vector<const cfg::Combat::FFHeroSkillsCfg*> GetRefreshSkillsCfgs() const = 0;
};

}  // namespace App::Runtime::BattleModes
