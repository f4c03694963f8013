/*
 * Sets up the world in which a chapter battle is tested: small cheat and level tables laid over
 * the design data, a logged-in player, and doubles for growth and for the scene host. The order in
 * SetUp matters, as tables and hooks go in before the login and the doubles are registered after
 * it. During a battle the recording host notes each call by name; loading, unloading and memory
 * clean-up are also passed on to the real host, while the view, font and tween calls end here.
 * Enter then starts chapter 1 and waits until the battle runs.
 */
#include "tests/Runtime/Progression/BattleRunFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "App/Config/ConfigContainer.h"
#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "tests/Config/TableLoaders.h"

namespace App::Runtime::Progression::Test {

Vell::Task<std::vector<BattleModes::IBattleGrowth::CheatsInfoData>> FakeGrowth::GetBattleCheats() {
    co_return cheats;
}

Vell::Task<Battle::Logic*> RecordingSceneHost::LoadBattleScene(std::string sceneName) {
    // Noted before the wait, so the list shows the order in which the steps began, not the order
    // in which they finished.
    calls.push_back("LoadBattleScene");
    co_return co_await real.LoadBattleScene(std::move(sceneName));
}
void RecordingSceneHost::CloseAllViews(bool keepGuide) {
    // The flag becomes part of the recorded name, so a comparison of the list also checks whether
    // the guide was kept.
    calls.push_back(keepGuide ? "CloseAllViews+guide" : "CloseAllViews");
}
void RecordingSceneHost::OpenBattleView(BattleModes::IBaseBattleSystem&) {
    calls.push_back("OpenBattleView");
}
Vell::Task<void> RecordingSceneHost::InitBattleFonts() {
    calls.push_back("InitBattleFonts");
    co_return;
}
void RecordingSceneHost::KillAllTweens() {
    calls.push_back("KillAllTweens");
}
void RecordingSceneHost::CleanUpMemory() {
    calls.push_back("CleanUpMemory");
    real.CleanUpMemory();
}
Vell::Task<void> RecordingSceneHost::OpenCommonView() {
    calls.push_back("OpenCommonView");
    co_return;
}
void RecordingSceneHost::OpenMainView() {
    calls.push_back("OpenMainView");
}
Vell::Task<void> RecordingSceneHost::UnloadBattleScene() {
    // The real unload runs as well, so a test can watch the scene disappear and not just read that
    // it was asked to.
    calls.push_back("UnloadBattleScene");
    co_await real.UnloadBattleScene();
}
void RecordingSceneHost::ReclaimMemory() {
    calls.push_back("ReclaimMemory");
}

namespace {
std::shared_ptr<cfg::Tables> ShippedWith(const std::map<std::string, cfg::Bytes>& blocks) {
    return ConfigTest::ContainerTablesWith(ORU_PLAYSERVER_DESIGN_DATA, blocks);
}

cfg::Cheatsment::CheatsCfg Cheat(int id, std::initializer_list<int> fetters, int item) {
    cfg::Cheatsment::CheatsCfg c;
    c.ID = id;
    c.Fetter = fetters;
    c.AddAttr = cfg::Role::AttrType::Attack;
    c.ItemID = item;
    return c;
}
}  // namespace

void BattleRunFixture::SetUp() {
    ProgressionFixture::SetUp();
    std::vector<cfg::Cheatsment::CheatsCfg> cheats;
    // Taken together, the four cheats give fetter 100 three members (11, 12, 13), fetter 200 three
    // (11, 12, 21) and fetter 300 two (13, 21). Three members of fetter 100 pass its level at 2
    // and fall short of the one at 4.
    cheats.push_back(Cheat(11, {100, 200}, 5));
    cheats.push_back(Cheat(12, {100, 200}, 5));
    cheats.push_back(Cheat(13, {100, 300}, 5));
    cheats.push_back(Cheat(21, {300, 200}, 3));
    std::vector<cfg::Cheatsment::CheatsQualityCfg> qualities(2);
    qualities[0].Quality = cfg::TypeQuality::R;
    qualities[0].StarRiseCost = {1, 2, 3};
    qualities[0].StarAttrPer = {5, 10, 20};
    qualities[0].IntensifyAddAttrPer = 10;
    qualities[1].Quality = cfg::TypeQuality::SR;
    qualities[1].StarRiseCost = {2, 3};
    std::vector<cfg::Cheatsment::CheatsFetterCfg> fetters(3);
    fetters[0].Id = 100;
    fetters[0].FetterType = 1;
    fetters[0].FettersNum = {2, 4, 6};
    fetters[0].FetterSkills = {9001, 9002, 0};
    fetters[1].Id = 200;
    fetters[1].FetterType = 2;
    fetters[1].FettersNum = {2};
    fetters[2].Id = 300;
    fetters[2].FetterType = 1;
    fetters[2].FettersNum = {1};
    std::vector<cfg::Combat::FFHeroLevelCfg> levels(6);
    // Six levels of equal cost, each listing both qualities at the same rating.
    for (int i = 0; i < 6; ++i) {
        levels[static_cast<std::size_t>(i)].Level = i + 1;
        levels[static_cast<std::size_t>(i)].NeedExp = 50;
        for (cfg::TypeQuality q : {cfg::TypeQuality::R, cfg::TypeQuality::SR}) {
            cfg::EquipRefreshPair p;
            p.Quality = q;
            p.Rating = 1;
            levels[static_cast<std::size_t>(i)].RefreshRatings.push_back(std::move(p));
        }
    }
    // The test's own blocks go in first, and emplace leaves an existing key alone. A test that
    // supplies "cheatsment_cheats" therefore keeps its table, and the small one below is dropped.
    std::map<std::string, cfg::Bytes> blocks = replacedBlocks;
    blocks.emplace("cheatsment_cheats", cfg::WriteTable(cheats));
    blocks.emplace("cheatsment_cheatsquality", cfg::WriteTable(qualities));
    blocks.emplace("cheatsment_cheatsfetter", cfg::WriteTable(fetters));
    blocks.emplace("combat_ffherolevel", cfg::WriteTable(levels));
    auto tables = ShippedWith(blocks);
    Oru::App::Config::ConfigManager::SetTables(tables);
    // Set afresh for every test, so one that clears the hook does not change the next.
    BattleModes::Hooks().battleHero = &StrongHero;
    fakeModes = false;
    // Tables and the hero hook are already in place, so an override can read or replace them.
    BeforeLogin();
    Login();
    auto& game = GameArchitecture::Interface();
    game.RegisterUtility<BattleModes::IBattleGrowth>(growth);
    game.RegisterUtility<BattleModes::IBattleSceneHost>(host);
}

System::ChapterBattleSystem& BattleRunFixture::Mode() {
    return *GameArchitecture::Interface().GetSystem<System::ChapterBattleSystem>();
}

System::ChapterBattleSystem& BattleRunFixture::Enter(bool quick) {
    const Vell::Task<bool> entry = Mode().EnterBattle(1, quick);
    // The battle scene loads over a frame.
    EXPECT_TRUE(Until([&entry] { return entry.IsCompleted(); }) && entry.Result());
    return Mode();
}

Battle::Role& BattleRunFixture::Hero() {
    return *Mode().GetPlayer();
}

}  // namespace App::Runtime::Progression::Test
