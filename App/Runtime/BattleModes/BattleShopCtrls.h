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
    // One skill pick per `skillLevelStep` hero levels.
    virtual bool IsBuySkill(int skillLevelStep) = 0;
};

class IEliteBoxCtrl {
public:
    virtual ~IEliteBoxCtrl() = default;
    virtual std::vector<int>& GetBoxCheats() = 0;
    virtual std::vector<BattleCheats>& GetOwnCheats() = 0;
    virtual void RefreshEliteBox() = 0;
    virtual void GetBoxReward() = 0;
};

// A mode with no picks on offer: the level-up panel is bound to empty shops.
class NoBattleShop final : public IBattleCheatsShopCtrl, public IBattleSkillShopCtrl {
public:
    int FreeRefreshCheatsAndSkillNum() const override { return 0; }
    const cfg::item::Simple* GetShopRefreshCost(RefreshShopType) override { return nullptr; }
    std::vector<int>& GetShopCheats() override { return none_; }
    std::vector<BattleCheats>& GetOwnCheats() override { return noCheats_; }
    bool BuyCheats(int) override { return false; }
    Vell::Task<bool> RefreshShopCheats(bool) override { co_return false; }
    int GetHeroLevel() override { return 1; }
    bool AllCheatsIsFull() override { return true; }
    Vell::Task<bool> RefreshShopSkill(bool) override { co_return false; }
    bool BuySkill(int) override { return false; }
    std::vector<int>& GetShopSkills() override { return none_; }
    int GetSkillLevelStep() override { return 0; }

private:
    std::vector<int> none_;
    std::vector<BattleCheats> noCheats_;
};

}  // namespace App::Runtime::BattleModes
