/*
 * Checks how the game's features are assembled and started: the registration order, the object
 * that answers each query interface, the replacement of a registered object by type, the word
 * filter, and two start-up steps that stop at an alert. The tests act on process-wide state such
 * as GameArchitecture, SwitchAccountManager and ProfanityFilter, so they compare against a count
 * taken beforehand or set up what they need first. Small stub models and systems count their
 * OnInit calls in one shared counter. The start-up tests step frames by hand until a recorded
 * alert or a finished task shows how far the start has come.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ProfanityFilter.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonSystem.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Game/GameStart.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Pets/PetSystem.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "App/Runtime/Growth/Wings/WingSystem.h"
#include "App/Runtime/Heroes/DecorationSystem.h"
#include "App/Runtime/Heroes/HeroBattleGrowth.h"
#include "App/Runtime/Heroes/HeroDotQueries.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/EliteChapterBattleSystem.h"
#include "App/Runtime/Progression/PlayerSystem.h"
#include "App/Runtime/Tasks/TaskSystem.h"
#include "Oru/App/Ads/IAd.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/Net/Reachability.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace App::Runtime::Test {
namespace {

// Total of OnInit calls over the four stubs below. One sum is enough, because a test knows how
// many objects it registered and sees at once whether an object was initialised twice or not at
// all.
int inits = 0;

// Registered() reports the bare type name, so this stub is listed as "PlayerModel" although it is
// a separate type in the test's own namespace.
struct PlayerModel : Oru::Core::Architecture::AbstractModel {
    void OnInit() override { ++inits; }
};
struct HeroModel : Oru::Core::Architecture::AbstractModel {
    void OnInit() override { ++inits; }
};
struct RedDotSystem : Oru::Core::Architecture::AbstractSystem {
    void OnInit() override { ++inits; }
};
// The one stub that also derives from IClearData, so it is the one whose registration has to reach
// SwitchAccountManager.
struct ArenaSystem : Oru::Core::Architecture::AbstractSystem, Common::IClearData {
    void OnInit() override { ++inits; }
    // Left empty because the test looks at whether the object is handed over, not at what clearing
    // does.
    void ClearData() override {}
};

// Whether the names come in the order of the list (each one in it).
bool InListOrder(const std::vector<std::string>& names, const std::vector<std::string_view>& list) {
    // Position of the previous name in the list. Starting at 0 lets the first name stand anywhere.
    // With the list {A, B, C}, the names {A, C} give positions 0 and 2 and pass, while {C, A}
    // gives 2 and then 0 and fails.
    std::size_t last = 0;
    for (const std::string& n : names) {
        auto it = std::find(list.begin(), list.end(), n);
        if (it == list.end()) return false;
        const auto at = static_cast<std::size_t>(it - list.begin());
        // Only a step backwards fails. Gaps are fine, since not every listed feature has to be
        // registered, and an equal position passes, so a repeated name is not caught here.
        if (at < last) return false;
        last = at;
    }
    // An empty set of names also ends here and counts as ordered.
    return true;
}

class CompositionTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter lives outside the fixture, so without this reset the calls from an earlier
        // test in the same process would be added to the exact totals expected below.
        inits = 0;
    }
};

// Registered() mixes models and systems in one list, so the names are split first and each half is
// then held against its own order list.
TEST_F(CompositionTest, InitRegistersTheAdUtilityAndOnlyFeaturesOfTheListsInTheirOrder) {
    GameArchitecture& a = GameArchitecture::Interface();
    GameArchitecture::MakeSureArchitecture();
    // Compared by address: the utility has to be the very object that IAd::Current() holds, not
    // another one of the same type.
    EXPECT_EQ(a.GetUtility<Oru::App::Ads::IAd>(), Oru::App::Ads::IAd::Current().get());
    std::vector<std::string> models, systems;
    // By list, not by suffix: the chapter model's name is spelt "ChapterModle".
    const auto& modelOrder = GameArchitecture::ModelOrder();
    // A name missing from ModelOrder() falls to the systems. A feature that stands in neither list
    // therefore ends up there and fails the system check instead of slipping through.
    for (const std::string& n : GameArchitecture::Registered())
        (std::find(modelOrder.begin(), modelOrder.end(), n) != modelOrder.end() ? models : systems)
            .push_back(n);
    EXPECT_TRUE(InListOrder(models, GameArchitecture::ModelOrder()));
    EXPECT_TRUE(InListOrder(systems, GameArchitecture::SystemOrder()));
    // The sizes are pinned, so adding a feature to either list or removing one means changing
    // these numbers as well.
    EXPECT_EQ(GameArchitecture::ModelOrder().size(), 35u);
    EXPECT_EQ(GameArchitecture::SystemOrder().size(), 42u);
    EXPECT_TRUE(
        InListOrder({"PlayerModel", "ChapterModle", "RechargeRebatesModel"}, GameArchitecture::ModelOrder()));
    // The swapped pair has to be refused, which shows that the helper can fail and that the checks
    // above mean something.
    EXPECT_FALSE(InListOrder({"HeroModel", "PlayerModel"}, GameArchitecture::ModelOrder()));
}

// What the features read of each other goes through these: one left out of
// an install leaves its readers with "nothing to show".
template <class Q, class T>
void ExpectAnswers(const GameArchitecture& a, T* owner, const char* query) {
    // The same two checks run for dozens of queries from the same lines, so a failure could not be
    // told apart without the name of the query.
    SCOPED_TRACE(query);
    // Must come before the comparison: with the feature and its utility both missing, the two
    // pointers would be null and the comparison would pass. The assertion returns from this helper
    // only, so the remaining queries are still checked.
    ASSERT_NE(owner, nullptr);
    // The cast does two jobs. It fails to compile if T does not derive from Q, and it moves the
    // pointer to the Q part of the object, whose address can differ from that of the owner when T
    // has several bases.
    EXPECT_EQ(a.GetUtility<Q>(), static_cast<Q*>(owner));
}

// Each line pairs an interface with the concrete model or system that has to stand behind it. A
// new query interface needs its own line here, because nothing lists them automatically.
TEST_F(CompositionTest, EachQueryInterfaceIsAnsweredByTheFeatureThatOwnsIt) {
    GameArchitecture& a = GameArchitecture::Interface();
    GameArchitecture::MakeSureArchitecture();
    ExpectAnswers<Common::IChapterQueries>(a, a.GetModel<Progression::ChapterModle>(), "chapters");
    ExpectAnswers<Common::IMainViewLockQueries>(a, a.GetSystem<Progression::ChapterSystem>(), "locks");
    ExpectAnswers<Common::IPlayerQueries>(a, a.GetSystem<Progression::PlayerSystem>(), "player");
    ExpectAnswers<Common::IBattleSpeedQueries>(a, a.GetModel<Progression::CombatPrepareModel>(), "speed");
    ExpectAnswers<BattleModes::IChapterBattleMode>(a, a.GetSystem<System::ChapterBattleSystem>(),
                                                   "chapter battle");
    ExpectAnswers<BattleModes::IEliteChapterBattleMode>(a, a.GetSystem<System::EliteChapterBattleSystem>(),
                                                        "elite battle");
    ExpectAnswers<Common::ITaskQueries>(a, a.GetSystem<Tasks::TaskSystem>(), "tasks");
    ExpectAnswers<Common::ICardStateQueries>(a, a.GetModel<Commerce::CardModel>(), "cards");
    ExpectAnswers<Common::IShopQueries>(a, a.GetModel<Commerce::ShopModel>(), "shop");
    ExpectAnswers<Common::IShopAdOffers>(a, a.GetSystem<Commerce::ShopSystem>(), "shop adverts");
    // The same ChapterModle as in the first check, under a second interface. One object may answer
    // several queries, and each of those registrations can be forgotten separately, so each gets
    // its own line.
    ExpectAnswers<Common::IHangUpGoldQueries>(a, a.GetModel<Progression::ChapterModle>(), "idle gold");
    ExpectAnswers<Common::ITalentQueries>(a, a.GetSystem<Heroes::TalentSystem>(), "talents");
    ExpectAnswers<Common::IPetTalentQueries>(a, a.GetSystem<Heroes::TalentSystem>(), "pet talents");
    // The pet queries are split: PetModel answers for the battle pet, levels, counts and, further
    // down, the loadout, while IPetQueries is answered by PetSystem.
    ExpectAnswers<Common::IBattlePetQueries>(a, a.GetModel<Growth::PetModel>(), "battle pet");
    ExpectAnswers<Common::IPetLevelQueries>(a, a.GetModel<Growth::PetModel>(), "pet levels");
    ExpectAnswers<Common::IPetCountQueries>(a, a.GetModel<Growth::PetModel>(), "pet counts");
    ExpectAnswers<Common::IPetQueries>(a, a.GetSystem<Growth::PetSystem>(), "pets");
    ExpectAnswers<Common::IWingQueries>(a, a.GetSystem<Growth::WingSystem>(), "wings");
    ExpectAnswers<Common::IWornWingQueries>(a, a.GetModel<Growth::WingModel>(), "worn wing");
    ExpectAnswers<Common::IHighestWingQueries>(a, a.GetModel<Growth::WingModel>(), "highest wing");
    // The wing tasks count the equipment's suit and the cheats' levels.
    ExpectAnswers<Common::IEquipSuitPieceQueries>(a, a.GetModel<Equipment::EquipModel>(), "suit pieces");
    ExpectAnswers<Common::IEquipWingTaskQueries>(a, a.GetModel<Equipment::EquipModel>(), "equipment tasks");
    ExpectAnswers<Common::ICheatsLevelQueries>(a, a.GetModel<Growth::CheatsModel>(), "cheat levels");
    // The attribute composer reads each feature's share from the feature itself.
    ExpectAnswers<Common::IHeroAttrQueries>(a, a.GetSystem<Heroes::HeroSystem>(), "heroes' share");
    ExpectAnswers<Common::IEquipQueries>(a, a.GetSystem<Equipment::EquipSystem>(), "equipment's share");
    ExpectAnswers<Common::IVeinAttrQueries>(a, a.GetSystem<Growth::VeinSystem>(), "veins' share");
    ExpectAnswers<Common::IArtifactBattleQueries>(a, a.GetSystem<Growth::Artifacts::ArtifactSystem>(),
                                                  "artifacts' share");
    // The arena's combat power reads these.
    ExpectAnswers<Common::ICheatsOwnedQueries>(a, a.GetModel<Growth::CheatsModel>(), "owned cheats");
    ExpectAnswers<Common::IHeroAllAttrQueries>(a, a.GetSystem<Heroes::HeroSystem>(),
                                               "all heroes' attributes");
    ExpectAnswers<Common::IArtifactStarQueries>(a, a.GetModel<Growth::Artifacts::ArtifactModel>(),
                                                "artifact stars");
    ExpectAnswers<Common::IDecorationAttrQueries>(a, a.GetSystem<Heroes::DecorationSystem>(), "decoration");
    // The arena's own loadout reads these.
    ExpectAnswers<Common::IEquipLoadoutQueries>(a, a.GetModel<Equipment::EquipModel>(), "equipment loadout");
    ExpectAnswers<Common::IPetLoadoutQueries>(a, a.GetModel<Growth::PetModel>(), "pet loadout");
    ExpectAnswers<Common::ICheatsLoadoutQueries>(a, a.GetModel<Growth::CheatsModel>(), "cheats loadout");
    ExpectAnswers<Common::IHeroLoadoutQueries>(a, a.GetModel<Heroes::HeroModel>(), "hero loadout");
    ExpectAnswers<Common::ITalentBattleQueries>(a, a.GetSystem<Heroes::TalentSystem>(), "battle talents");
    ExpectAnswers<Common::IVeinLoadoutQueries>(a, a.GetModel<Growth::VeinModel>(), "vein loadout");
    ExpectAnswers<Common::IArtifactLoadoutQueries>(a, a.GetSystem<Growth::Artifacts::ArtifactSystem>(),
                                                   "artifact loadout");
    // The red dots and the main screen read the dungeons.
    ExpectAnswers<Common::IArtifactDungeonQueries>(a, a.GetSystem<Dungeons::ArtifactDungeonSystem>(),
                                                   "artifact dungeon");
    ExpectAnswers<Common::IGodWarDungeonQueries>(a, a.GetSystem<Dungeons::GodWarDungeonSystem>(), "god-war");
    ExpectAnswers<Common::ILavaSecretDungeonQueries>(a, a.GetSystem<Dungeons::LavaSecretDungeonSystem>(),
                                                     "lava dungeon");
    // Answered by objects over the hero feature's models and systems.
    EXPECT_NE(dynamic_cast<const Heroes::HeroDotQueries*>(a.GetUtility<Common::IHeroQueries>()), nullptr);
    // These objects are neither fetched as a model nor as a system, so there is no owner to
    // compare with and the concrete type is checked instead. A dynamic_cast of a null pointer
    // gives null, so a missing utility fails here too.
    EXPECT_NE(dynamic_cast<const Heroes::HeroDotQueries*>(a.GetUtility<Common::IDecorationQueries>()),
              nullptr);
    EXPECT_NE(dynamic_cast<const Heroes::HeroBattleGrowth*>(a.GetUtility<BattleModes::IBattleGrowth>()),
              nullptr);
}

TEST_F(CompositionTest, OnlyClearDataObjectsAreHandedOverAndFreshOnesReplaceByType) {
    GameArchitecture& a = GameArchitecture::Interface();
    auto& switcher = Common::SwitchAccountManager::Instance();
    // The switcher is a singleton that may already hold entries, so the test counts from here
    // instead of expecting an empty list.
    const std::size_t before = switcher.ClearDatas.size();
    a.RegisterModel(std::make_shared<PlayerModel>());
    a.RegisterModel(std::make_shared<HeroModel>());
    a.RegisterSystem(std::make_shared<RedDotSystem>());
    // Kept in a variable, unlike the three before it, because its address is compared below.
    auto arena = std::make_shared<ArenaSystem>();
    a.RegisterSystem(arena);
    // Four objects were registered but the list grows by one: the other three have no IClearData
    // base.
    EXPECT_EQ(switcher.ClearDatas.size(), before + 1);
    EXPECT_EQ(switcher.ClearDatas.back(), arena.get());
    // The names come back in the order of registration. The exact comparison also shows that
    // nothing else is registered at this point.
    EXPECT_EQ(GameArchitecture::Registered(),
              (std::vector<std::string>{"PlayerModel", "HeroModel", "RedDotSystem", "ArenaSystem"}));
    GameArchitecture::MakeSureArchitecture();
    // One OnInit for each of the four stubs.
    EXPECT_EQ(inits, 4);

    // A second scene start: the fresh object replaces the old and only it is initialised.
    auto fresh = std::make_shared<ArenaSystem>();
    a.RegisterSystem(fresh);
    GameArchitecture::MakeSureArchitecture();
    // 4 + 1 = 5. Initialising all four registered objects again would have given 8.
    EXPECT_EQ(inits, 5);
    // The lookup is by type, so it has to return the new object and no longer the first one.
    EXPECT_EQ(a.GetSystem<ArenaSystem>(), fresh.get());
}

TEST_F(CompositionTest, TheProfanityFilterMasksAndTestsWordsIgnoringCase) {
    // Lines may end in \r\n or \n. The empty line, the line of spaces and the line of asterisks
    // are dropped, while the space inside "b c" is kept, which leaves two words.
    ProfanityFilter::Init("ab\r\nb c\n\n   \n**\n");
    EXPECT_EQ(ProfanityFilter::Words(), (std::vector<std::string>{"ab", "b c"}));
    // clean is the expected answer of Test(): true when no listed word is found.
    struct Case {
        const char* text;
        bool clean;
    };
    // "abc" contains "ab". "bc" is caught by the listed "b c", so the space inside a listed word
    // need not appear in the text. "xAy" holds only the first letter of "ab" and passes.
    for (const Case& c : {Case{"abc", false}, Case{"bc", false}, Case{"xAy", true}, Case{"hello", true}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProfanityFilter::Test(c.text), c.clean);
    }
    std::string t = "xABy";
    // Filter() rewrites the string in place and returns whether it masked something. "ab" matches
    // "AB", and each matched character becomes one asterisk, so "xABy" turns into "x**y".
    EXPECT_TRUE(ProfanityFilter::Filter(t));
    EXPECT_EQ(t, "x**y");
    std::string clean = "hello";
    // Without a match the answer is false and the text has to stay as it was.
    EXPECT_FALSE(ProfanityFilter::Filter(clean));
    EXPECT_EQ(clean, "hello");
}

TEST_F(CompositionTest, TheGamesFilterIgnoresTheCaseOfEveryScript) {
    // Hands the filter a case folding that reaches beyond ASCII. The last check of this test shows
    // what happens without it.
    InstallProfanityCaseFold();
    // The first two words are listed in lower case and the third with a capital, so the folding
    // has to apply to the listed words as well as to the text.
    ProfanityFilter::Init("ｂａｄ\nпривет\nÉté");
    struct Case {
        std::string in, out;
    };
    // Full-width, Cyrillic and accented letters, written in the other case.
    for (Case c : {Case{"xＢＡＤy", "x***y"}, Case{"ПРИВЕТ!", "******!"}, Case{"l'été", "l'***"}}) {
        SCOPED_TRACE(c.in);
        // Test() has to run before Filter(), which overwrites c.in. For the same reason the loop
        // takes each case by value.
        EXPECT_FALSE(ProfanityFilter::Test(c.in));
        EXPECT_TRUE(ProfanityFilter::Filter(c.in));
        // The asterisks count characters, not bytes: the three full-width letters take nine bytes
        // in UTF-8 and become three asterisks, and the six Cyrillic letters take twelve and become
        // six.
        EXPECT_EQ(c.in, c.out);
    }
    // The folding is static state, so removing it also keeps it from reaching later tests. The
    // listed word is in lower case, so the upper-case text no longer matches.
    ProfanityFilter::SetCharFold(nullptr);
    EXPECT_TRUE(ProfanityFilter::Test("ＢＡＤ")) << "the table layer alone folds ASCII only";
}

TEST_F(CompositionTest, RepeatedWordsAreMaskedFromTheStartUntilNoneIsLeft) {
    // The second word has two characters of three bytes each, so it checks that a match outside
    // ASCII is also masked per character.
    ProfanityFilter::Init("aa\n坏蛋");
    struct Case {
        std::string in, out;
    };
    // "aaaa" holds two matches one after the other. In "aaa" the first two letters are masked and
    // the single "a" that remains is no longer a match, which gives "**a" and not "a**".
    for (Case c : {Case{"aaaa", "****"}, Case{"aaa", "**a"}, Case{"你是坏蛋", "你是**"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_TRUE(ProfanityFilter::Filter(c.in));
        EXPECT_EQ(c.in, c.out);
    }
}

// Serialises the server's answer to a product request. In the test below, code 1 makes the client
// raise its alert and code 0 lets it go on.
std::string ProductsReply(int errCode) {
    ::Server::ServerMessage sm;
    sm.mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(errCode));
    // Calling the mutable accessor is enough to mark the field as present, so the reply carries an
    // empty product list instead of none.
    sm.mutable_getallproductsresp();
    return sm.SerializeAsString();
}

TEST_F(CompositionTest, AFailedProductListHoldsTheStartAtTheRetryAlertUntilARequestSucceeds) {
    Vell::Test::LoopbackHttpServer server;
    auto dialogs = std::make_shared<Oru::App::RecordingAppDialogs>();
    Oru::App::AppDialogs::Set(dialogs);
    // Fixes the reported connection, so the outcome does not depend on the network of the machine
    // that runs the test.
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
    Oru::App::ApiManager::Startup(server.Url(""));
    server.On("POST", "/api/v1/Payment/GetAllProducts", Vell::Test::ScriptedReply::Ok(ProductsReply(1)));
    // The task is kept and advances while frames are stepped, so the test can look at it between
    // one alert and the next.
    auto task = GameStart::UpdateProducts();
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return dialogs->alerts.size() == 1; }));
    EXPECT_EQ(dialogs->alerts[0].title, "提示");
    EXPECT_EQ(dialogs->alerts[0].content, "网络波动较大，请检查网络,请重试。");
    EXPECT_EQ(dialogs->alerts[0].btnConfirmText, "确定");
    EXPECT_TRUE(dialogs->alerts[0].onlyOneButton);
    // Confirming sends the request again. The server still answers with code 1, so a second alert
    // has to follow.
    dialogs->alerts[0].btnConfirmCallback();
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return dialogs->alerts.size() == 2; }));
    // Two refusals have not ended the task, neither as done nor as failed: the start is still
    // waiting.
    EXPECT_FALSE(task.IsCompleted());
    // The new answer is put in place before the second alert is confirmed, so the third request is
    // the first one to succeed.
    server.On("POST", "/api/v1/Payment/GetAllProducts", Vell::Test::ScriptedReply::Ok(ProductsReply(0)));
    dialogs->alerts[1].btnConfirmCallback();
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(dialogs->alerts.size(), 2u);
    // Two refused requests and one accepted. A retry without a confirmation would raise this
    // count.
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(CompositionTest, UnreadableDesignDataStopsTheSceneStartAtAnAlertThatOnlyQuits) {
    auto dialogs = std::make_shared<Oru::App::RecordingAppDialogs>();
    Oru::App::AppDialogs::Set(dialogs);
    // Two empty blocks named "a".
    Oru::App::Config::ConfigManager::SetAssetLoader([](const std::string&) {
        return std::make_shared<cfg::Bytes>(
            cfg::Bytes{2, 0, 0, 0, 0, 0, 0, 0, 1, 'a', 0, 0, 0, 0, 1, 'a', 0, 0, 0, 0});
    });
    GameStart::RegisterScene();
    Vell::SceneManager::LoadScene("Playground");
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return !dialogs->alerts.empty(); }));
    // Further frames after the first alert, so that a start that carried on or a second alert
    // would show up before the exact count is checked.
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(1.0f / 60.0f);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    const Oru::App::AlertParam& alert = dialogs->alerts[0];
    EXPECT_EQ(alert.content, GameStart::kDataUnreadable);
    // One button, and it is labelled as leaving the game. Unlike the alert of the product list,
    // this one offers no retry.
    EXPECT_TRUE(alert.onlyOneButton);
    EXPECT_EQ(alert.btnConfirmText, "退出游戏");
    // The failed load must not leave partly read tables behind for others to use.
    EXPECT_EQ(Oru::App::Config::ConfigManager::Tables(), nullptr);
    // The player sees only the general message, and the actual reason goes to the log, where it
    // names the repeated block.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Exception, "duplicate block \"a\""));
}

}  // namespace
}  // namespace App::Runtime::Test
