#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "Vell/Async/Task.h"

// What the pick, shop and elite-box screens ask of a chapter battle.
namespace App::Runtime::BattleModes {

enum class ChapterType : int { None = 0, NormalChapter = 1, EliteChapter = 2 };
enum class RefreshShopType : int { Skill = 0, Cheats = 1 };

class IBattleShopCtrl {
public:
    virtual ~IBattleShopCtrl() = default;
    virtual int FreeRefreshCheatsAndSkillNum() const = 0;
    // The next paid roll's price; null for another type or without a price list.
    virtual const cfg::item::Simple* GetShopRefreshCost(RefreshShopType type) = 0;
};

class IBattleCheatsShopCtrl : public virtual IBattleShopCtrl {
public:
    virtual std::vector<int>& GetShopCheats() = 0;
    virtual std::vector<BattleCheats>& GetOwnCheats() = 0;
    virtual bool BuyCheats(int id) = 0;
    virtual Vell::Task<bool> RefreshShopCheats(bool isNeedCost) = 0;
    virtual int GetHeroLevel() = 0;
    virtual bool AllCheatsIsFull() = 0;
};

class IBattleSkillShopCtrl : public virtual IBattleShopCtrl {
public:
    virtual Vell::Task<bool> RefreshShopSkill(bool isNeedCost) = 0;
    virtual bool BuySkill(int id) = 0;
    virtual std::vector<int>& GetShopSkills() = 0;
    virtual int GetSkillLevelStep() = 0;
};

// A battle that counts picks (the chapters): a cheat or a skill pick is owed.
class IOwedPicks {
public:
    virtual ~IOwedPicks() = default;
    virtual bool IsBuyCheats() = 0;
    virtual bool IsBuySkill() = 0;
};

class IEliteBoxCtrl {
public:
    virtual ~IEliteBoxCtrl() = default;
    virtual std::vector<int>& GetBoxCheats() = 0;
    virtual std::vector<BattleCheats>& GetOwnCheats() = 0;
    virtual void RefreshEliteBox() = 0;
    virtual void GetBoxReward() = 0;
};

}  // namespace App::Runtime::BattleModes
