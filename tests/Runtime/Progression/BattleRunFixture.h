#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/TableWriter.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleModes/IBattleSceneHost.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"

namespace App::Runtime::Progression::Test {

// A player whose growth a test sets: four cheats taken into battle (11, 12,
// 13 of quality R and 21 of quality SR).
struct FakeGrowth : BattleModes::DefaultBattleGrowth {
    std::pair<std::int64_t, std::int64_t> equipment{4000, 500000};
    AttrMap<std::int64_t> suit;
    AttrMap<double> veins;
    float heroAttr = 0;
    std::vector<CheatsInfoData> cheats{{11, 1}, {12, 1}, {13, 1}, {21, 1}};

    std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const override { return equipment; }
    AttrMap<std::int64_t> GetEquipSuitAttr(std::span<const cfg::Role::AttrType>) const override {
        return suit;
    }
    AttrMap<double> GetAllVeinAttrValue() const override { return veins; }
    float GetBattleHeroFinalAttrByAttType(cfg::Role::AttrType) const override { return heroAttr; }
    Vell::Task<std::vector<CheatsInfoData>> GetBattleCheats() override;
    double GetCheatsFinalAttr(int, int, int star) const override { return 0.01 * star; }
};

// The scene host's calls by name, passed on to the game's host.
struct RecordingSceneHost : BattleModes::IBattleSceneHost {
    std::vector<std::string> calls;
    BattleModes::BattleSceneHost real;

    Vell::Task<Battle::Logic*> LoadBattleScene(std::string sceneName) override;
    void CloseAllViews(bool keepGuide) override;
    void OpenBattleView(BattleModes::IBaseBattleSystem& battle) override;
    Vell::Task<void> InitBattleFonts() override;
    void KillAllTweens() override;
    void CleanUpMemory() override;
    Vell::Task<void> OpenCommonView() override;
    void OpenMainView() override;
    Vell::Task<void> UnloadBattleScene() override;
    void ReclaimMemory() override;
};

// The shipped design data with a small cheat set (fetter 100 of levels at
// 2, 4 and 6 members; fetters 200 and 300 of one level) and run levels that
// offer both qualities; a logged-in player, a strong hero and the recording
// scene host.
class BattleRunFixture : public ProgressionFixture {
protected:
    void SetUp() override;
    // Runs before the game is made, for hooks its systems read when they are built.
    virtual void BeforeLogin() {}
    // Enters chapter 1 and fails the test unless the battle runs.
    System::ChapterBattleSystem& Enter(bool quick = false);
    System::ChapterBattleSystem& Mode();
    Battle::Role& Hero();

    // Design-data blocks a test puts in place of the shipped ones, set before SetUp.
    std::map<std::string, cfg::Bytes> replacedBlocks;
    std::shared_ptr<FakeGrowth> growth = std::make_shared<FakeGrowth>();
    std::shared_ptr<RecordingSceneHost> host = std::make_shared<RecordingSceneHost>();
};

}  // namespace App::Runtime::Progression::Test
