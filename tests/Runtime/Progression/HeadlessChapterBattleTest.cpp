#include <gtest/gtest.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/ProgressionHooks.h"
#include "Vell/Core/Time.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

class HeadlessChapterBattleTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        fakeModes = false;
        Hooks().battleHero = [] {
            Battle::BattleRoleData hero;
            hero.heroTid = 1001;
            hero.heroLevel = 2;
            hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 500000},
                                        {cfg::Role::AttrType::Attack, 4000},
                                        {cfg::Role::AttrType::MoveSpeed, 300}};
            return hero;
        };
        Hooks().showBossWarning = [this](std::function<void()> shown) {
            ++warnings;
            shown();
        };
        Hooks().openBattleResult = [this](bool victory) {
            results.push_back(victory);
            GameArchitecture::Interface().GetSystem<ChapterBattleSystem>()->ExitBattle().Forget();
        };
    }

    // Steps the battle's ticks; the server's clock follows battle time at double speed.
    bool RunBattle(int maxTicks) {
        Vell::Time::fixedDeltaTime = 0.034f;
        // Battle frames pass engine time far faster than replies come: no request may time out meanwhile.
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
        const std::int64_t base = now;
        for (int i = 0; i < maxTicks && results.empty(); ++i) {
            Vell::Engine::Step(0.034f);
            now = base + static_cast<std::int64_t>(i * 0.034 / 2) + 1;
        }
        return Until([this] { return !results.empty(); });
    }

    // A headless entry loads nothing that waits: it is done when the call returns.
    static bool Entered(const Vell::Task<bool>& entry) { return entry.IsCompleted() && entry.Result(); }

    int warnings = 0;
    std::vector<bool> results;
};

// The chapter mode over the simulation, from the challenge to the result
// screen, every request answered by the play server.
TEST_F(HeadlessChapterBattleTest, AChallengedChapterIsFoughtWonReportedAndLeft) {
    Login();
    auto& game = GameArchitecture::Interface();
    auto* mode = game.GetSystem<ChapterBattleSystem>();
    std::int32_t admitted = 0;
    game.GetSystem<CombatPrepareSystem>()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Until([&] { return admitted == 1; }));
    ASSERT_TRUE(Entered(mode->EnterBattle(admitted, false)));
    EXPECT_FALSE(Entered(mode->EnterBattle(2, true)));
    EXPECT_EQ(mode->ChapterId(), 1);
    EXPECT_FALSE(mode->IsQuickBattle());

    ASSERT_TRUE(RunBattle(8000));
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_FALSE(mode->IsBattle());
    EXPECT_EQ(game.GetModel<ChapterModle>()->PassHighestChapter(), 1);
    EXPECT_FALSE(game.GetModel<CombatPrepareModel>()->BattleRewards.empty());
}

TEST_F(HeadlessChapterBattleTest, AFailedEntryLeavesTheModeFreeForTheNextChallenge) {
    Login();
    auto* mode = GameArchitecture::Interface().GetSystem<ChapterBattleSystem>();
    EXPECT_FALSE(Entered(mode->EnterBattle(99, false)));
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_FALSE(mode->IsBattle());
    EXPECT_TRUE(Entered(mode->EnterBattle(1, false)));
    mode->ExitBattle().Forget();
    EXPECT_FALSE(mode->IsRunning());
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
