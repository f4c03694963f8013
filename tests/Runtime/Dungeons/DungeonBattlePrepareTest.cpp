/*
 * Runs the dungeon preparation model and system against small hand-made tables, with FakeMode
 * standing in for a battle mode. A test sets the stored picks and budgets on the mode, and
 * Prepare() then sends the init command, whose InitData writes them into the model that mode,
 * system and test share. After that the test sends pick and take-out events and reads the slots,
 * the points left, the toasts and the logged change events. The tables have to be set before
 * Prepare(), and the mode's fields too, because InitData reads them at that moment.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleModes/IDungeonBattleSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Async/Waits.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using namespace App::Runtime::BattleModes;

// Holds just the one model and the one system, so a command or event sent through it meets no
// other game system. Its Interface() hands out the raw pointers that the fixture keeps.
class PrepareArchitecture : public Oru::Core::Architecture::Architecture<PrepareArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<DungeonBattlePrepareModel>());
        RegisterSystem(std::make_shared<DungeonBattlePrepareSystem>());
    }
};

// Cheats 11 and 12 (R) and 13 (SR) cost 2 points each and belong to fetter
// 100 (levels at 2 and 3 members); 13 also to fetter 200 (one member).
// Skills: the exclusive skill 101-104 (levels 1-4); row 1 holds family 900's
// base skill 201-203 and its super skill 900, and 211-213; row 2 holds 301-303.
constexpr int kStar = 2;

// Builds one skill row. In these tables type 1 with position 0 is the exclusive skill, and type 0
// with position 1 or 2 is a common skill of that row. Family 0 means that no super skill belongs
// to the group.
cfg::Combat::FFHeroSkillsCfg Skill(int id, int group, int level, int type, int position, int family = 0) {
    cfg::Combat::FFHeroSkillsCfg s;
    s.ID = id;
    s.GroupId = group;
    s.Level = level;
    s.SkillType = type;
    s.SkillPosition = position;
    s.SupperSkill = family;
    return s;
}

// Fills and installs the rows described above. The tables refer to each other by id: cheat 11
// points to item 5001, which gives its name and quality, and that quality selects the star cost
// row.
void LoadTables() {
    std::vector<cfg::Items::ItemCfg> items(3);
    const char* names[] = {"青龙诀", "白虎诀", "朱雀诀"};
    for (std::size_t i = 0; i < 3; ++i) {
        items[i].ID = 5001 + static_cast<int>(i);
        items[i].Name = names[i];
        items[i].Quality = i == 2 ? cfg::TypeQuality::SR : cfg::TypeQuality::R;
    }
    std::vector<cfg::Cheatsment::CheatsCfg> cheats(3);
    for (std::size_t i = 0; i < 3; ++i) {
        cheats[i].ID = 11 + static_cast<int>(i);
        cheats[i].ItemID = 5001 + static_cast<int>(i);
        cheats[i].DungeonCostPoint = 2;
        // A bare braced list cannot be an operand of ?:, so both branches spell out the
        // initializer_list type.
        cheats[i].Fetter = i == 2 ? std::initializer_list<int>{100, 200} : std::initializer_list<int>{100};
    }
    std::vector<cfg::Cheatsment::CheatsQualityCfg> qualities(2);
    qualities[0].Quality = cfg::TypeQuality::R;
    // The first entry is what the restore test expects as the maximum at star 2: 3 for the R cheat
    // 11 and 5 for the SR cheat 13.
    qualities[0].StarRiseCost = {3, 4};
    qualities[1].Quality = cfg::TypeQuality::SR;
    qualities[1].StarRiseCost = {5};
    std::vector<cfg::Cheatsment::CheatsFetterCfg> fetters(2);
    fetters[0].Id = 100;
    fetters[0].Name = "五行";
    // Thresholds and descriptions are parallel lists: two members give the first text, three the
    // second.
    fetters[0].FettersNum = {2, 3};
    fetters[0].FetterSkillDescs = {"攻击+5%", "攻击+10%"};
    fetters[1].Id = 200;
    fetters[1].Name = "四象";
    fetters[1].FettersNum = {1};
    fetters[1].FetterSkillDescs = {"暴击+3%"};
    std::vector<cfg::Combat::FFHeroSkillsCfg> skills;
    for (int l = 1; l <= 4; ++l) skills.push_back(Skill(100 + l, 10, l, 1, 0));
    for (int l = 1; l <= 3; ++l) skills.push_back(Skill(200 + l, 20, l, 0, 1, 900));
    // The super skill has a group of its own and a single level, but carries the same family
    // number as group 20. That shared 900 is what ties it to its base skill.
    skills.push_back(Skill(900, 90, 1, 0, 1, 900));
    for (int l = 1; l <= 3; ++l) skills.push_back(Skill(210 + l, 21, l, 0, 1));
    // Two more single-level groups for row 1. With 201 and 211 they make four candidates for three
    // slots, so the fourth pick must be refused.
    skills.push_back(Skill(221, 22, 1, 0, 1));
    skills.push_back(Skill(231, 23, 1, 0, 1));
    for (int l = 1; l <= 3; ++l) skills.push_back(Skill(300 + l, 30, l, 0, 2));
    std::vector<cfg::Combat::FFSupperSkillRuleCfg> supers(1);
    supers[0].ID = 900;
    auto tables = std::make_shared<cfg::Tables>();
    // The rows are written to the table format and read back through Load, so a test row passes
    // through the same parsing that Load applies to its blocks.
    tables->Load(
        ConfigTest::LoaderOf({{cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
                              {cfg::Cheatsment::Cheats::kBlockName, cfg::WriteTable(cheats)},
                              {cfg::Cheatsment::CheatsQuality::kBlockName, cfg::WriteTable(qualities)},
                              {cfg::Cheatsment::CheatsFetter::kBlockName, cfg::WriteTable(fetters)},
                              {cfg::Combat::FFHeroSkills::kBlockName, cfg::WriteTable(skills)},
                              {cfg::Combat::FFSupperSkillRule::kBlockName, cfg::WriteTable(supers)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);
}

// A cheat's value tells the level and the star it was computed at.
class Growth final : public DefaultBattleGrowth {
public:
    // Level 3 at star 2 gives 32. Keeping the level in the tens shows at once if level and star
    // were swapped, which would give 23.
    double GetCheatsFinalAttr(int, int level, int star) const override { return level * 10 + star; }
};

// A mode that restores what it was told to have stored, as every mode does.
class FakeMode final : public IDungeonBattleSystem {
public:
    explicit FakeMode(DungeonBattlePrepareModel& m) : model(m) {}

    std::string GetTitle() override { return "演武场"; }
    Vell::Task<void> InitData() override {
        // The counter goes up before the comparison, so heldInit = 1 would hold the first call,
        // and the default 0 matches no call. The lambda reads released through this, so the mode
        // must outlive the wait.
        if (++inits == heldInit) co_await Vell::WaitUntil([this] { return released; });
        // Thrown before the model is touched, so a failed preparation leaves the earlier contents
        // alone. Inside a coroutine the exception travels to whoever awaits the task.
        if (fail) throw std::runtime_error("no data");
        model.ResetData();
        // The null argument means that no cheat books answer, so values come from growth. Cheats
        // and skills draw on separate budgets.
        model.RestoreCheats(owned, CheatValueOf(nullptr, growth), kStar, storedCheats, cheatsBudget);
        exclusiveLevel = model.RestoreSkills(storedSkills, skillBudget);
        // The battle base fills the exclusive slot from the hero at that level.
        for (const BattleSkillInfo& s : model.OwnSkills)
            if (s.Cfg->SkillType == 1 && s.Level == exclusiveLevel) *model.BattleHeroSkills().HeroSkill() = s;
    }
    // Recording does nothing here, so the stored lists change only when a test assigns them.
    void RecordDungeonPrepareCheats(std::vector<int>) override {}
    void RecordDungeonPrepareSkills(std::vector<int>) override {}
    void PreEnterBattle() override {}
    void EnterBattle() override {}

    DungeonBattlePrepareModel& model;
    Growth growth;
    // Pairs of cheat id and level. Id 77 is owned but has no table row, to show that such a cheat
    // is dropped.
    std::vector<IBattleGrowth::CheatsInfoData> owned{{11, 3}, {12, 1}, {13, 2}, {77, 1}};
    std::vector<std::int32_t> storedCheats;
    std::vector<std::int32_t> storedSkills;
    std::int32_t cheatsBudget = 10;
    std::int32_t skillBudget = 10;
    // The call of InitData that waits until released.
    int heldInit = 0;
    bool released = false;
    bool fail = false;
    // Counts the calls so far, which lets a test aim heldInit at the next one with inits + 1.
    int inits = 0;
    int exclusiveLevel = 0;
};

// Uses ORU_ROOT when it is set, otherwise the working directory, which then has to be the
// repository root for the toast prefab to be found.
std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

class DungeonBattlePrepareTest : public Vell::Test::EngineTest {
protected:
    // The toast prefab is installed before a test can trigger a message, since the refusals are
    // checked through the toast texts. A wrong root shows up here: parse throws on a file that
    // could not be opened.
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        Vell::FakeAssetProvider::Item toast;
        toast.key = "UIToast";
        toast.kind = "prefab";
        toast.object = Vell::PrefabLoader::Load(
            nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/ui/UIToast.json")), "UIToast");
        Vell::FakeAssetProvider::Install({toast});
        auto& arch = PrepareArchitecture::Interface();
        PrepareArchitecture::MakeSureArchitecture();
        model = arch.GetModel<DungeonBattlePrepareModel>();
        system = arch.GetSystem<DungeonBattlePrepareSystem>();
        mode = std::make_unique<FakeMode>(*model);
        // Both kinds of change go into one list, so a test can check their order, and also that a
        // refused action reported no change.
        subs.push_back(arch.RegisterEvent<DungeonPrepareBattlCheatsChangeEvent>(
            [this](const auto&) { changes.push_back("cheats"); }));
        subs.push_back(arch.RegisterEvent<ArtifactDungeonPrepareBattlSkillChangeEvent>(
            [this](const auto&) { changes.push_back("skills"); }));
    }
    // The handlers capture this fixture, so they are unregistered before it goes away. ClearData
    // then drops what the system remembers, and the next SetUp starts without the fetters of the
    // last run.
    void TearDown() override {
        for (auto& s : subs)
            if (s) s->Unregister();
        system->ClearData();
        EngineTest::TearDown();
    }

    // The callback runs once the preparation has succeeded. With a mode that does not wait, this
    // happens before Prepare returns, so tests check its effect straight away without running
    // frames.
    void Prepare(std::function<void()> callBack = {}) {
        InitDungeonPrepareCommand command(mode.get(), nullptr, std::move(callBack));
        PrepareArchitecture::Interface().SendCommand(command);
    }
    // Takes the value by copy. Tests pass references into the model's own lists, and the copy
    // keeps the event's data intact even if a handler changes those lists.
    template <class E, class V>
    void Send(V value) {
        PrepareArchitecture::Interface().SendEvent(E{std::move(value)});
    }
    // Returns a reference into OwnCheats, valid until that list is rebuilt. An unknown id throws,
    // so a mistyped id ends the test instead of sending an empty cheat.
    const BattleCheats& Owned(int id) const {
        for (const BattleCheats& c : model->OwnCheats)
            if (c.id == id) return c;
        throw std::logic_error("not owned");
    }
    const BattleSkillInfo& OwnSkill(int id) const {
        for (const BattleSkillInfo& s : model->OwnSkills)
            if (s.Id == id) return s;
        throw std::logic_error("no skill");
    }
    std::vector<int> ChosenCheats() const { return model->ChosenCheatIds(); }
    // Seven ids in a fixed order: the exclusive skill, three slots of row 1, three of row 2. An
    // empty slot reads 0.
    std::vector<int> Slots() const { return model->ChosenSkillIds(); }
    std::vector<std::string> Toasts() const { return Oru::Test::ToastTexts(); }

    DungeonBattlePrepareModel* model = nullptr;
    DungeonBattlePrepareSystem* system = nullptr;
    std::unique_ptr<FakeMode> mode;
    std::vector<std::string> changes;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(DungeonBattlePrepareTest, RestoreRebuildsTheSelectionWithItsCostAndSkipsWhatTheTablesLack) {
    // 99 and 77 are skipped, and the rest keep their stored order: 13, 11, 12.
    mode->storedCheats = {13, 99, 11, 77, 12};
    // Exclusive level 3 costs 2, the super skill 4, 212 and 302 their levels.
    mode->storedSkills = {103, 900, 9999, 212, 302};
    mode->cheatsBudget = 5;
    mode->skillBudget = 12;
    int opened = 0;
    Prepare([&] { ++opened; });

    EXPECT_EQ(opened, 1);
    EXPECT_EQ(mode->exclusiveLevel, 3);
    // 77 has no row: never owned for battle.
    ASSERT_EQ(model->OwnCheats.size(), 3u);
    const BattleCheats& c = Owned(11);
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(c.star, kStar);
    EXPECT_EQ(c.num, 0);
    EXPECT_EQ(c.max, 3);
    EXPECT_EQ(Owned(13).max, 5);
    EXPECT_EQ(c.value, Vell::FP::FromDouble(32));
    EXPECT_EQ(ChosenCheats(), (std::vector<int>{13, 11, 12}));
    // An old selection dearer than today's budget is kept whole.
    EXPECT_EQ(model->MaxCheatsPoint, 5);
    // Three cheats at 2 points cost 6, and 5 - 6 = -1.
    EXPECT_EQ(model->CheatsPoint, -1);
    EXPECT_EQ(model->MaxSkillStar, 12);
    // 12 - (2 + 4 + 2 + 2) = 2. The unknown 9999 costs nothing and leaves no gap in the row.
    EXPECT_EQ(model->SkillStar, 2);
    EXPECT_EQ(Slots(), (std::vector<int>{103, 900, 212, 0, 302, 0, 0}));
    // One entry per skill row, chosen or not: 4 + 3 + 1 + 3 + 1 + 1 + 3 = 16.
    EXPECT_EQ(model->OwnSkills.size(), 16u);
    EXPECT_TRUE(model->IsContentCostPoint());
    // The fetters the restored cheats already reach are not announced, then or later.
    EXPECT_EQ(system->ActiveFetter(), (std::set<std::string>{"100_2", "100_3", "200_1"}));
    EXPECT_TRUE(Toasts().empty());

    Send<DungeonPrepareBattlCheatsEvent>(Owned(11));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"心法点数不足！"});
    EXPECT_EQ(model->CheatsPoint, -1);
    EXPECT_TRUE(changes.empty());
}

// The stored lists come from replies.
TEST_F(DungeonBattlePrepareTest, AHugeStoredSelectionIsCutAndAFullRowCostsNoMore) {
    mode->storedCheats.assign(100000, 11);
    // Repeated ids are not merged: 211 fills the three slots of row 1 at one point each, and the
    // remaining copies find no slot. That leaves 10 - 3 = 7.
    mode->storedSkills.assign(100000, 211);
    Prepare();
    EXPECT_EQ(model->Cheats().size(), DungeonBattlePrepareModel::kMaxStoredPicks);
    // The cast keeps the arithmetic signed, because the expected balance may lie below zero.
    EXPECT_EQ(model->CheatsPoint, 10 - 2 * static_cast<int>(DungeonBattlePrepareModel::kMaxStoredPicks));
    EXPECT_EQ(Slots(), (std::vector<int>{101, 211, 211, 211, 0, 0, 0}));
    EXPECT_EQ(model->SkillStar, 7);
}

TEST_F(DungeonBattlePrepareTest, NothingStoredGivesTheExclusiveSkillAtLevelOneForFree) {
    mode->skillBudget = 0;
    mode->cheatsBudget = 0;
    Prepare();
    EXPECT_EQ(mode->exclusiveLevel, 1);
    EXPECT_EQ(Slots(), (std::vector<int>{101, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(model->SkillStar, 0);
    EXPECT_FALSE(model->IsContentCostPoint());

    // With a balance other than zero, a wrong refund or charge on the refused take-out would show.
    model->SkillStar = 1;
    Send<DungeonPrepareUnBattlSkillEvent>(*model->BattleHeroSkills().HeroSkill());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"专属技能不能卸下！"});
    EXPECT_EQ(Slots()[0], 101);
    EXPECT_EQ(model->SkillStar, 1);
}

TEST_F(DungeonBattlePrepareTest, CheatsSpendTheBudgetAndAnnounceEachFetterLevelWhenReached) {
    mode->cheatsBudget = 5;
    Prepare();
    // Points go 5, 3, 1. The first cheat alone reaches nothing, and the second brings fetter 100
    // to its two members.
    Send<DungeonPrepareBattlCheatsEvent>(Owned(11));
    Send<DungeonPrepareBattlCheatsEvent>(Owned(12));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"<color=#38F950>五行(2)：</color>攻击+5%"});
    // Costs 2 with 1 left, so it is refused and does not count as the third member of fetter 100.
    Send<DungeonPrepareBattlCheatsEvent>(Owned(13));
    EXPECT_EQ(model->CheatsPoint, 1);
    EXPECT_EQ(ChosenCheats(), (std::vector<int>{11, 12}));
    EXPECT_EQ(Toasts().back(), "心法点数不足！");

    // Out and in again: the lost level is announced once more.
    Send<DungeonPrepareUnBattlCheatsEvent>(Owned(12));
    EXPECT_EQ(Toasts().back(), "白虎诀心法下阵成功");
    EXPECT_EQ(model->CheatsPoint, 3);
    EXPECT_EQ(system->ActiveFetter(), std::set<std::string>{});
    // A repeated take-out hands nothing back.
    Send<DungeonPrepareUnBattlCheatsEvent>(Owned(12));
    EXPECT_EQ(model->CheatsPoint, 3);
    // Cheat 13 belongs to both fetters, so one pick completes two levels: 11 and 13 make two of
    // 100, and 13 is the one needed for 200. The toasts follow that order.
    Send<DungeonPrepareBattlCheatsEvent>(Owned(13));
    const std::vector<std::string> toasts = Toasts();
    ASSERT_GE(toasts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(toasts.end() - 2, toasts.end()),
              (std::vector<std::string>{"<color=#38F950>五行(2)：</color>攻击+5%",
                                        "<color=#38F950>四象(1)：</color>暴击+3%"}));
    EXPECT_EQ(ChosenCheats(), (std::vector<int>{11, 13}));
    EXPECT_EQ(model->CheatsPoint, 1);
    // Four entries: 11 in, 12 in, 12 out, 13 in. The refused pick and the repeated take-out add
    // none.
    EXPECT_EQ(changes, (std::vector<std::string>{"cheats", "cheats", "cheats", "cheats"}));
}

// Each case starts from the stored skills, learns (+id) or takes back (-id,
// the slot's current skill) in turn, and ends with the slots (exclusive,
// row 1, row 2), the points left and the last toast.
TEST_F(DungeonBattlePrepareTest, LearningAndTakingBackSkillsKeepTheirLimitsAndCosts) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> stored;
        std::int32_t budget;
        std::vector<int> steps;
        std::vector<int> slots;
        int left;
        // Null demands that no toast appeared at all; otherwise the last one must match.
        const char* toast;
    };
    // A level costs one point, and the exclusive skill's first level is free. Stored 203 costs 3
    // of 9, and learning 900 adds one, leaving 5. Taking 900 back returns that one and leaves 203
    // with 6. Stored 213 and 302 cost 5, and one level back on each raises the 4 left to 6.
    const std::vector<Case> cases = {
        {"no point left", {}, 0, {+201}, {101, 0, 0, 0, 0, 0, 0}, 0, "技能点数不足！"},
        {"common skill up to level 3",
         {},
         9,
         {+201, +202, +203, +203},
         {101, 203, 0, 0, 0, 0, 0},
         6,
         "技能已满级！"},
        {"exclusive skill up to level 4", {104}, 9, {+104}, {104, 0, 0, 0, 0, 0, 0}, 6, "技能已满级！"},
        {"exclusive skill learned", {}, 9, {+102}, {102, 0, 0, 0, 0, 0, 0}, 8, nullptr},
        {"row full", {201, 211, 221}, 9, {+231}, {101, 201, 211, 221, 0, 0, 0}, 6, "技能数量已满！"},
        {"row 2 is its own row", {201, 211, 221}, 9, {+301}, {101, 201, 211, 221, 301, 0, 0}, 5, nullptr},
        {"super skill replaces its base for one point",
         {203},
         9,
         {+900},
         {101, 900, 0, 0, 0, 0, 0},
         5,
         nullptr},
        {"super skill without its base", {211}, 9, {+900}, {101, 211, 0, 0, 0, 0, 0}, 8, "技能数量已满！"},
        {"family done once its super skill is in",
         {900},
         9,
         {+203},
         {101, 900, 0, 0, 0, 0, 0},
         5,
         "技能已满级！"},
        {"super skill taken back to its level-3 base",
         {900},
         9,
         {-900},
         {101, 203, 0, 0, 0, 0, 0},
         6,
         nullptr},
        {"taken back one level", {213, 302}, 9, {-213, -302}, {101, 212, 0, 0, 301, 0, 0}, 6, nullptr},
        {"level 1 taken back empties the slot", {211}, 9, {-211}, {101, 0, 0, 0, 0, 0, 0}, 9, nullptr},
        {"exclusive skill taken back one level", {103}, 9, {-103}, {102, 0, 0, 0, 0, 0, 0}, 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh state inside a single test. SetUp creates a new mode, so
        // the stored skills and the budget must be assigned after it. The framework's own TearDown
        // closes the last case.
        TearDown();
        SetUp();
        mode->storedSkills = c.stored;
        mode->skillBudget = c.budget;
        Prepare();
        for (int step : c.steps) {
            if (step > 0) {
                Send<DungeonPrepareBattlSkillEvent>(OwnSkill(step));
                continue;
            }
            // The event carries the skill as listed in OwnSkills, so the step has to name the
            // exact level now in the slot: -213 for a slot holding 213.
            BattleSkillInfo current = OwnSkill(-step);
            Send<DungeonPrepareUnBattlSkillEvent>(current);
        }
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(model->SkillStar, c.left);
        const std::vector<std::string> toasts = Toasts();
        if (c.toast == nullptr)
            EXPECT_TRUE(toasts.empty());
        else
            EXPECT_EQ(toasts.empty() ? "" : toasts.back(), c.toast);
    }
}

TEST_F(DungeonBattlePrepareTest, AFailedOrOvertakenPreparationOpensNothing) {
    int opened = 0;
    mode->fail = true;
    Prepare([&] { ++opened; });
    EXPECT_EQ(opened, 0);

    // The first preparation is still awaited when a second one starts.
    mode->fail = false;
    // Holds the next call only. The one after it has a higher count and runs through, so the
    // second preparation finishes while the first still waits.
    mode->heldInit = mode->inits + 1;
    std::vector<std::string> opens;
    Prepare([&] { opens.push_back("first"); });
    Prepare([&] { opens.push_back("second"); });
    mode->released = true;
    // Gives the waiting call frames in which to notice the release. Its callback must stay silent
    // even though its data did arrive, because a newer preparation has taken over.
    Frames(2);
    EXPECT_EQ(opens, std::vector<std::string>{"second"});
}

// With the cheat books registered, they, not the growth stand-in, name the owned cheats and their bonus.
TEST(DungeonBattleCheats, TheCheatBooksAnswerWhenRegistered) {
    // Differs from Growth in both answers, one cheat instead of four and hundreds instead of tens,
    // so the result shows which source was asked.
    struct Books final : Common::ICheatsBattleQueries {
        Vell::Task<std::vector<Common::BattleCheatState>> GetBattleCheats() const override {
            co_return std::vector<Common::BattleCheatState>{{13, 4, 0}};
        }
        float GetCheatsFinalAttr(std::int32_t, std::int32_t level, std::int32_t star) const override {
            return static_cast<float>(level * 100 + star);
        }
    } books;
    Growth growth;
    using Owned = std::vector<std::pair<int, int>>;
    auto owned = [&growth](const Common::ICheatsBattleQueries* from) {
        Vell::Task<std::vector<IBattleGrowth::CheatsInfoData>> t = OwnedBattleCheats(from, growth);
        // Neither source waits on anything here, so the task must be finished at once. Result() is
        // read without running frames.
        EXPECT_TRUE(t.IsCompleted());
        Owned out;
        for (const auto& c : t.Result()) out.emplace_back(c.Id, c.Level);
        return out;
    };
    EXPECT_EQ(owned(&books), (Owned{{13, 4}}));
    // The same cheat at level 4 and star 2 gives 4 * 100 + 2 from the books and 4 * 10 + 2 from
    // growth.
    EXPECT_EQ(CheatValueOf(&books, growth)(13, 4, kStar), 402.0);
    EXPECT_EQ(CheatValueOf(nullptr, growth)(13, 4, kStar), 42.0);
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
