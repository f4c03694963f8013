#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "Vell/Core/Time.h"
#include "Vell/Math/Random.h"
#include "tests/Runtime/Progression/BattleRunFixture.h"
#include "tests/Support/InChild.h"
#include "tools/battlesim/BattleHash.h"

namespace App::Runtime::Progression::Test {
namespace {

// A chapter battle's hash after a number of ticks, with its picks answered by
// the first cheat of each offer `delay` frames after it was made, and with
// the mode's presentation calls answered or not.
class ChapterBattleHashTest : public BattleRunFixture {
protected:
    std::uint64_t HashAfter(int ticks, int delay, bool presentation) {
        std::deque<std::pair<int, std::function<void()>>> answers;
        BattleModes::Hooks().cheatPickResponder = [&](BattleModes::IBattleCheatsShopCtrl& shop,
                                                      std::function<void(int)> choose) {
            const int id = shop.GetShopCheats().empty() ? 0 : shop.GetShopCheats().front();
            if (delay == 0)
                choose(id);
            else
                answers.emplace_back(delay, [choose, id] { choose(id); });
        };
        if (presentation) {
            BattleModes::Hooks().showBossWarning = [](std::function<void()> shown) { shown(); };
            BattleModes::Hooks().openBattleView = [](BattleModes::IBaseBattleSystem&) {};
            BattleModes::Hooks().closeAllViews = [](bool) {};
        }
        // The offers draw on the engine's generator, which the battle does not seed.
        Vell::Random::InitState(5);
        System::ChapterBattleSystem& mode = Enter();
        Battle::Logic& logic = *mode.GetLogic();
        Vell::Time::fixedDeltaTime = 0.034f;
        for (int frame = 0; frame < 100000 && logic.LogicFrameCount < ticks; ++frame) {
            Vell::Engine::Step(0.034f);
            // Two run levels early on: the drops alone rarely give any.
            if (logic.LogicFrameCount == 100 && mode.BattleModel()->HeroLevel() == 1)
                mode.OnBattleExpChange({120});
            for (auto& a : answers) --a.first;
            while (!answers.empty() && answers.front().first <= 0) {
                auto answer = std::move(answers.front().second);
                answers.pop_front();
                answer();
            }
        }
        // No hash (0) unless the run reached its tick and took a pick on the way.
        if (logic.LogicFrameCount != ticks || mode.BattleModel()->BuyCheatsCount < 2) return 0;
        return Battle::BattleStateHash(logic);
    }
};

using Oru::Test::InChild;

TEST_F(ChapterBattleHashTest, PicksAnsweredLateAndPresentationCallsLeaveTheBattleAsItIs) {
    const std::uint64_t plain = InChild([this] { return HashAfter(1500, 0, false); });
    EXPECT_NE(plain, 0u);
    EXPECT_EQ(plain, InChild([this] { return HashAfter(1500, 0, true); })) << "presentation";
    EXPECT_EQ(plain, InChild([this] { return HashAfter(1500, 7, false); })) << "late";
    EXPECT_EQ(plain, InChild([this] { return HashAfter(1500, 7, true); })) << "both";
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
