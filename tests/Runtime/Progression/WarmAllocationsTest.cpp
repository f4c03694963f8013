// Once warm, a battle tick and an idle frame of the main screen allocate
// nothing: the only allocations left are those of a log line written once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Progression::Test {
namespace {

std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

class WarmAllocationsTest : public ProgressionFixture {
protected:
    // Runs `steps` engine steps of `dt` and reports every step that allocated
    // on this thread without writing a log line never written before.
    static void ExpectNoAllocations(int steps, float dt) {
        std::set<std::string> logged;
        for (const Vell::LogEntry& e : Vell::Log::Entries()) logged.insert(e.text);
        int failures = 0;
        for (int i = 0; i < steps; ++i) {
            const std::size_t entries = Vell::Log::Entries().size();
            ThreadAllocations::Start();
            Vell::Engine::Step(dt);
            ThreadAllocations::Stop();
            const std::size_t allocations = ThreadAllocations::Count();
            bool newLine = false;
            std::string lines;
            for (std::size_t e = entries; e < Vell::Log::Entries().size(); ++e) {
                const std::string& text = Vell::Log::Entries()[e].text;
                newLine |= logged.insert(text).second;
                lines += "\n  " + text;
            }
            if (allocations == 0 || newLine) continue;
            // The first few are enough to find the source.
            if (++failures <= 5)
                ADD_FAILURE() << "step " << i << ": " << allocations << " allocations" << lines;
        }
        EXPECT_EQ(failures, 0) << "steps that allocated";
    }
};

TEST_F(WarmAllocationsTest, WarmTicksOfAChapterBattleAllocateNothing) {
    fakeModes = false;
    // Survives everything and kills slowly, so the field stays full. A field that
    // never dies would gather the marks of the normal attack, whose every hit
    // then plays an effect on each marked enemy: more than the scene plays a frame.
    BattleModes::Hooks().battleHero = [] {
        Battle::BattleRoleData hero;
        hero.heroTid = 1001;
        hero.heroLevel = 1;
        hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 2'000'000'000},
                                    {cfg::Role::AttrType::Attack, 3}};
        return hero;
    };
    BattleModes::Hooks().showBossWarning = [](std::function<void()> shown) { shown(); };
    Login();
    auto& game = GameArchitecture::Interface();
    std::int32_t admitted = 0;
    game.GetSystem<CombatPrepareSystem>()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Until([&] { return admitted == 1; }));
    auto* mode = game.GetSystem<System::ChapterBattleSystem>();
    const Vell::Task<bool> entry = mode->EnterBattle(admitted, false);
    // The entry waits for the battle's cheat books from the server.
    ASSERT_TRUE(Until([&] { return entry.IsCompleted(); }) && entry.Result());
    Battle::Logic& logic = *mode->GetLogic();
    Vell::Time::fixedDeltaTime = 0.034f;
    // Half a minute brings the first waves in and warms every pool; the ticks
    // up to the minute's battle sync (a request and its reply, at 60 s) are counted.
    while (logic.LogicFrameCount < 900) Vell::Engine::Step(0.034f);
    ASSERT_GT(logic.AliveCount[cfg::SideType::Enemy], 0);
    ExpectNoAllocations(800, 0.034f);
    EXPECT_TRUE(mode->IsBattle());
    mode->ExitBattle().Forget();
}

TEST_F(WarmAllocationsTest, IdleFramesOfTheMainScreenAllocateNothing) {
    Vell::Screen::SetSize(1080, 2160);
    Vell::Resources::SetRoot(RepoRoot() / "assets");
    Vell::PrefabLoader::RegisterAssetKind();
    Vell::Assets::UseDirectory(RepoRoot() / "assets");
    Login();
    MainView::InstallHooks();
    // The frame and the main screen, as the game opens them.
    auto frame = Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::CommonView));
    ASSERT_TRUE(Until([&] { return frame.IsCompleted(); }));
    ASSERT_TRUE(frame.IsSucceeded());
    auto open = Oru::Core::UI::UIManager::Instance()->OpenView(typeid(MainView));
    ASSERT_TRUE(Until([&] { return open.IsCompleted(); }));
    ASSERT_TRUE(open.IsSucceeded());
    // Ten seconds of frames load the art and make the first refreshes; the
    // replies of the opening requests come from the server's thread, late
    // on a loaded machine, so every one is in before the count starts.
    Frames(600);
    ASSERT_TRUE(Answered());
    Frames(60);
    ExpectNoAllocations(600, 1.0f / 60.0f);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
