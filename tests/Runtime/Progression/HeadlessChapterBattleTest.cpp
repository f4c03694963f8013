#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/AutoTouchManager.h"
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/AutoTouchChapter.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/EliteChapterBattleSystem.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Time.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Progression::Test {
namespace {

class HeadlessChapterBattleTest : public ProgressionFixture {
protected:
    static constexpr const char* kWin = "FX/MM_battle_win.mp3";
    static constexpr const char* kLose = "FX/MM_battle_lose.mp3";

    void SetUp() override {
        ProgressionFixture::SetUp();
        fakeModes = false;
        BattleModes::Hooks().battleHero = &StrongHero;
        BattleModes::Hooks().showBossWarning = [this](std::function<void()> shown) {
            ++warnings;
            shown();
        };
        BattleModes::Hooks().openBattleResult = [this](BattleModes::IBaseBattleSystem&, bool victory) {
            results.push_back(victory);
            GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>()->ExitBattle().Forget();
        };
        std::vector<Vell::FakeAssetProvider::Item> clips;
        for (const char* key : {kWin, kLose}) {
            Vell::FakeAssetProvider::Item clip;
            clip.key = key;
            clip.object = Vell::MakeRef<Vell::AudioClip>(key, 1.0f);
            clip.kind = "audio";
            clips.push_back(std::move(clip));
        }
        sounds = Vell::FakeAssetProvider::Install(std::move(clips));
    }

    // The chapter-end sounds playing now.
    static std::vector<std::string> EndSounds() {
        std::vector<std::string> playing;
        for (const auto& item : Oru::Core::Audio::AudioManager::Instance()->Playlist())
            if (item.keyOrPath == kWin || item.keyOrPath == kLose) playing.push_back(item.keyOrPath);
        return playing;
    }

    // Steps the battle's ticks; the server's clock follows battle time (normal speed: no card).
    bool RunBattle(int maxTicks) {
        Vell::Time::fixedDeltaTime = 0.034f;
        // Battle frames pass engine time far faster than replies come: no request may time out meanwhile.
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
        const std::int64_t base = now;
        for (int i = 0; i < maxTicks && results.empty(); ++i) {
            Vell::Engine::Step(0.034f);
            now = base + static_cast<std::int64_t>(i * 0.034) + 1;
        }
        if (!Until([this] { return !results.empty(); })) return false;
        // The result screen's exit unloads the battle scene over a frame.
        auto& game = GameArchitecture::Interface();
        return Until([&game] {
            return !game.GetSystem<System::ChapterBattleSystem>()->IsRunning() &&
                   !game.GetSystem<System::EliteChapterBattleSystem>()->IsRunning();
        });
    }

    // The chapter the server admits for a challenge of `chapter` (an elite one
    // when `elite`), 0 when none comes.
    std::int32_t Admitted(std::int32_t chapter, bool elite = false) {
        std::int32_t admitted = 0;
        auto* combat = GameArchitecture::Interface().GetSystem<CombatPrepareSystem>();
        const auto take = [&admitted](std::int32_t id) { admitted = id; };
        if (elite)
            combat->EliteChapterChallenge(chapter, take);
        else
            combat->ChapterChallenge(chapter, take);
        return Until([&] { return admitted != 0; }) ? admitted : 0;
    }

    // A headless entry loads nothing that waits: it is done when the call returns.
    // An entry waits for the battle's cheat books from the server.
    bool Entered(const Vell::Task<bool>& entry) {
        return Until([&] { return entry.IsCompleted(); }) && entry.Result();
    }

    int warnings = 0;
    std::vector<bool> results;
    std::shared_ptr<Vell::FakeAssetProvider> sounds;
};

// The chapter mode over the simulation, from the challenge to the result
// screen, every request answered by the play server.
TEST_F(HeadlessChapterBattleTest, AChallengedChapterIsFoughtWonReportedAndLeft) {
    Login();
    auto& game = GameArchitecture::Interface();
    auto* mode = game.GetSystem<System::ChapterBattleSystem>();
    const std::int32_t admitted = Admitted(1);
    ASSERT_EQ(admitted, 1);
    ASSERT_TRUE(Entered(mode->EnterBattle(admitted, false)));
    EXPECT_FALSE(Entered(mode->EnterBattle(2, true)));
    EXPECT_EQ(mode->ChapterId(), 1);
    EXPECT_FALSE(mode->IsQuickBattle());

    ASSERT_TRUE(RunBattle(8000));
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(EndSounds(), std::vector<std::string>{kWin});
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_FALSE(mode->IsBattle());
    EXPECT_EQ(game.GetModel<ChapterModle>()->PassHighestChapter(), 1);
    EXPECT_FALSE(game.GetModel<CombatPrepareModel>()->BattleRewards.empty());
}

TEST_F(HeadlessChapterBattleTest, AFailedEntryLeavesTheModeFreeForTheNextChallenge) {
    Login();
    auto* mode = GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>();
    const Vell::Task<bool> unknown = mode->EnterBattle(99, false);
    EXPECT_TRUE(unknown.IsFaulted()) << "a chapter without a row fails its entry";
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_FALSE(mode->IsBattle());
    EXPECT_TRUE(Entered(mode->EnterBattle(1, false)));
    mode->ExitBattle().Forget();
    // The battle scene unloads over a frame.
    for (int i = 0; i < 10 && mode->IsRunning(); ++i) Vell::Engine::Step(0);
    EXPECT_FALSE(mode->IsRunning());
}

// The revive offer as the battle sees it: raised once when the hero falls
// with a revive left, holding the battle until it is answered.
class HeadlessReviveTest : public HeadlessChapterBattleTest {
protected:
    System::ChapterBattleSystem& Fallen() {
        Login();
        mode = GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>();
        EXPECT_EQ(Admitted(1), 1);
        EXPECT_TRUE(Entered(mode->EnterBattle(1, false)));
        offers = GameArchitecture::Interface().RegisterEvent<Battle::BattleReviveEvent>(
            [this](const Battle::BattleReviveEvent&) { ++offered; });
        Ticks(10);
        mode->GetPlayer()->Finish(nullptr, true);
        Ticks(60);
        return *mode;
    }
    void Ticks(int n) {
        Vell::Time::fixedDeltaTime = 0.034f;
        for (int i = 0; i < n; ++i) Vell::Engine::Step(0.034f);
    }

    System::ChapterBattleSystem* mode = nullptr;
    Oru::Core::EventSystems::UnregisterHandle offers;
    int offered = 0;
};

TEST_F(HeadlessReviveTest, AClosedOfferEndsTheBattleAsALossAtTheNextTick) {
    System::ChapterBattleSystem& battle = Fallen();
    ASSERT_EQ(offered, 1);
    EXPECT_TRUE(results.empty()) << "the battle waits on the offer";
    battle.CancelRevive();
    ASSERT_TRUE(RunBattle(5));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(EndSounds(), std::vector<std::string>{kLose});
    EXPECT_FALSE(battle.IsRunning());
}

// An attempt that cannot pay (no item) leaves the offer as it was, so a
// retry with the item still revives.
TEST_F(HeadlessReviveTest, AnUnansweredOfferKeepsItsReviveForTheRetry) {
    System::ChapterBattleSystem& battle = Fallen();
    ASSERT_EQ(offered, 1);
    EXPECT_EQ(battle.GetReviveTimes(), std::make_pair(1, 1));
    EXPECT_TRUE(battle.IsBattle());
    EXPECT_TRUE(results.empty());
    battle.Revive();
    EXPECT_FALSE(battle.GetPlayer()->IsDead());
    EXPECT_EQ(battle.GetReviveTimes(), std::make_pair(0, 1));
    Ticks(10);
    EXPECT_TRUE(results.empty());
    // None left: the next fall ends the battle without an offer.
    battle.GetPlayer()->Finish(nullptr, true);
    ASSERT_TRUE(RunBattle(5));
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

// The offer is marked open only once its handlers have run: the screen that
// answers it may still ask for the ad revive, which is refused while an
// offer is open.
TEST_F(HeadlessReviveTest, TheOfferIsMarkedOpenOnlyAfterItIsRaised) {
    Common::StaticHelper::BFreeAD() = true;
    auto answer = GameArchitecture::Interface().RegisterEvent<Battle::BattleReviveEvent>(
        [this](const Battle::BattleReviveEvent&) { mode->ShowReviveView(); });
    System::ChapterBattleSystem& battle = Fallen();
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(battle.GetPlayer()->IsDead());
}

// A player who has passed chapters 1 to 3, each in its whole 180 s.
void PassThreeChapters(PlayServer::PlayerStore& store, std::int64_t userId) {
    ::Server::ChapterDataResponse chapters;
    chapters.set_passhighestchapter(3);
    for (int id = 1; id <= 3; ++id) {
        auto* info = chapters.add_chapterdata();
        info->set_chapterid(id);
        info->set_processstate(180);
    }
    store.SaveRecord(userId, "chapter", chapters.SerializeAsString());
}

// A chapter fought before in its whole time starts at the minute it skips:
// the battle-minute sync goes out at once and the server admits it.
TEST_F(HeadlessChapterBattleTest, AQuickBattleStartsAtTheMinuteItsBestTimeSkipsAndIsReportedFromThere) {
    prepare = PassThreeChapters;
    Login();
    auto& game = GameArchitecture::Interface();
    auto* mode = game.GetSystem<System::ChapterBattleSystem>();
    const std::int32_t admitted = Admitted(1);
    ASSERT_EQ(admitted, 1);
    const auto [quick, minute] = game.GetSystem<ChapterSystem>()->IsQuickBattle(1);
    ASSERT_TRUE(quick);
    EXPECT_EQ(minute, 1);
    int syncs = 0;
    auto sub = Oru::App::ApiManager::SubscribeProtoMsg<::Server::BattleInfoSyncResponse>(
        [&](const Oru::App::ProtoMsgPtr&) { ++syncs; });
    ASSERT_TRUE(Entered(mode->EnterBattle(admitted, true)));
    EXPECT_TRUE(mode->IsQuickBattle());
    EXPECT_GE(mode->TotalTime(), 60.0);
    EXPECT_EQ(mode->BattleModel()->HeroLevel(), 5);
    Vell::Engine::Step(0.034f);
    ASSERT_TRUE(Until([&] { return syncs == 1; }));

    ASSERT_TRUE(RunBattle(6000));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(game.GetModel<CombatPrepareModel>()->BattleRewards.empty());
}

class HeadlessEliteBattleTest : public HeadlessChapterBattleTest {
protected:
    void SetUp() override {
        HeadlessChapterBattleTest::SetUp();
        prepare = PassThreeChapters;
        BattleModes::Hooks().openBattleResult = [this](BattleModes::IBaseBattleSystem&, bool victory) {
            results.push_back(victory);
            Elite()->ExitBattle().Forget();
        };
    }
    static System::EliteChapterBattleSystem* Elite() {
        return GameArchitecture::Interface().GetSystem<System::EliteChapterBattleSystem>();
    }
};

// The elite mode over the simulation: challenge, battle under auto-play,
// result and rewards, every request answered by the play server.
TEST_F(HeadlessEliteBattleTest, AChallengedEliteChapterIsFoughtWonReportedAndLeft) {
    Login();
    auto& game = GameArchitecture::Interface();
    auto* elite = game.GetModel<EliteChapterModel>();
    elite->IsOpenAutoTouch = true;
    auto* chapter = game.GetSystem<System::ChapterBattleSystem>();
    std::vector<Battle::BattleChapterType> entered;
    auto enter = game.RegisterEvent<Battle::EnterBattleEvent>(
        [&](const Battle::EnterBattleEvent& e) { entered.push_back(e.ChapterType); });
    bool autoPlayGoneFirst = false;
    auto exit = game.RegisterEvent<Battle::ExitBattleEvent>([&](const Battle::ExitBattleEvent& e) {
        autoPlayGoneFirst = e.ChapterType == Battle::BattleChapterType::EliteChapter &&
                            BattleModes::AutoTouchManager::Instance().Installed() == nullptr;
    });
    const std::int64_t energy = Count(3);
    const std::int32_t admitted = Admitted(1, true);
    ASSERT_EQ(admitted, 1);
    EXPECT_EQ(Count(3), energy - 5);
    ASSERT_TRUE(Entered(Elite()->EnterBattle(admitted)));
    EXPECT_FALSE(Entered(Elite()->EnterBattle(admitted)));
    EXPECT_EQ(entered, std::vector<Battle::BattleChapterType>{Battle::BattleChapterType::EliteChapter});
    EXPECT_FALSE(chapter->IsQuickBattle());
    ASSERT_NE(Elite()->AutoTouch(), nullptr);
    EXPECT_EQ(BattleModes::AutoTouchManager::Instance().Installed(), Elite()->AutoTouch());
    // Auto-play is locked without the month card, whatever the switch says.
    EXPECT_FALSE(BattleModes::AutoTouchManager::Instance().IsRun);

    ASSERT_TRUE(RunBattle(8000));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(EndSounds(), std::vector<std::string>{kWin});
    EXPECT_TRUE(autoPlayGoneFirst);
    EXPECT_FALSE(Elite()->IsRunning());
    EXPECT_EQ(elite->PassHighestChapter, 1);
    EXPECT_FALSE(game.GetModel<CombatPrepareModel>()->BattleRewards.empty());
}

TEST_F(HeadlessEliteBattleTest, TheServerRefusesALockedEliteChapterAndAnEliteResultItDidNotAdmit) {
    prepare = nullptr;
    Login();
    auto& game = GameArchitecture::Interface();
    const std::int64_t energy = Count(3);
    BattleModes::CombatApi api;
    std::vector<std::int32_t> codes;
    api.EliteChapterChallenge(1,
                              [&](const Oru::App::ReplyPtr& r) { codes.push_back(r->result().errcode()); });
    api.EliteChapterChallengeResult(
        1, true, 180, 0, [&](const Oru::App::ReplyPtr& r) { codes.push_back(r->result().errcode()); });
    ASSERT_TRUE(Until([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<std::int32_t>{::Oru::ErrorCode_Fail, ::Oru::ErrorCode_Fail}));
    EXPECT_EQ(Count(3), energy);
    EXPECT_EQ(game.GetModel<EliteChapterModel>()->PassHighestChapter, 0);
    // A mode asked for an elite chapter without a row fails its entry and leaves nothing behind.
    const Vell::Task<bool> unknown = Elite()->EnterBattle(99);
    EXPECT_TRUE(unknown.IsFaulted());
    EXPECT_EQ(Elite()->ChapterId(), 99);
    EXPECT_FALSE(Elite()->IsRunning());
    EXPECT_FALSE(Elite()->IsBattle());
    EXPECT_EQ(BattleModes::AutoTouchManager::Instance().Installed(), nullptr);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
