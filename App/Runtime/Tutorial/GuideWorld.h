#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIView.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Tutorial {

// What the tutorial reads and changes of the rest of the game: the chapter
// progress, the chapter battle, the screens. The game's own unless a test
// puts another in its place; every call is cheap enough for a late frame.
class GuideWorld {
public:
    using ViewPtr = std::shared_ptr<Oru::Core::UI::UIView>;

    virtual ~GuideWorld() = default;

    virtual std::int32_t PassHighestChapter() const = 0;
    virtual bool IsShowFunctionLockView() const = 0;
    // False once the view manager is gone (the application is quitting).
    virtual bool HasUI() const = 0;
    virtual ViewPtr TopView() const = 0;
    virtual ViewPtr MainView() const = 0;
    virtual ViewPtr BattleShopView() const = 0;
    virtual ViewPtr BattleLevelupView() const = 0;
    virtual ViewPtr LotteryView() const = 0;
    virtual Vell::Ref<Vell::Transform> SafeArea() const = 0;

    // The normal chapter battle.
    virtual bool IsBattle() const = 0;
    virtual bool IsPause() const = 0;
    virtual void PauseBattle() = 0;
    virtual void ResumeBattle() = 0;
    virtual bool HasNeedPauseView() const = 0;
    virtual std::int32_t HeroLevel() const = 0;
    // The run's offers; none while no chapter battle model exists.
    virtual std::vector<int>* ShopSkills() = 0;
    virtual std::vector<int>* ShopCheats() = 0;
    // Redraws an open screen's offers from the run's lists.
    virtual void RefillShopSkills(const ViewPtr& shop) = 0;
    virtual void RefillLevelupCheats(const ViewPtr& levelup) = 0;
    virtual void StartChapterBattle(std::int32_t chapter) = 0;
    // The battle hero's next level's cost (item id, count); empty without a battle hero.
    virtual std::vector<std::pair<std::int32_t, std::int64_t>> NextHeroLevelCost() const = 0;

    static GuideWorld& Current();
    // Tests put a fake in place; null gives the game's own back.
    static void Set(std::unique_ptr<GuideWorld> world);
};

}  // namespace App::Runtime::Tutorial
