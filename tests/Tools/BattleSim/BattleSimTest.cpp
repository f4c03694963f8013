/*
 * Runs the battle simulator's command line in-process against small JSON tables and checks its
 * exit code, output text and error text. The fixture writes one file per known table into a
 * temporary folder of its own, so a test can replace or delete a single table and run again. Sim
 * gathers what Main returns and prints, with argument lists built by Base and With. One test reads
 * the shipped tables under assets/config instead, by a relative path, and so depends on the folder
 * it is started from.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "App/Config/Tables.h"
#include "tests/Support/EngineTest.h"
#include "tools/battlesim/BattleSim.h"

namespace {

namespace fs = std::filesystem;

// A small chapter: waves of one imp every second for the first 20 s, a boss
// once the 12 s challenge time has run out.
const std::map<std::string, std::string> kChapter = {
    {"combat_ffvertical", R"([{"ChapterMaxMonsterNum": 10, "InitCritHurtP": 15000}])"},
    {"combat_ffhero", R"([
        {"ID": 1001, "BasicSkill": [11], "CollideRadius": 30, "RoleHeight": 100, "ModelScale": 1.0,
         "ControlKey": 1},
        {"ID": 2001, "BasicSkill": [21], "CollideRadius": 30, "RoleHeight": 100, "ModelScale": 1.0},
        {"ID": 2002, "BasicSkill": [21], "CollideRadius": 40, "RoleHeight": 120, "ModelScale": 1.0}])"},
    {"combat_ffskill", R"([
        {"ID": 11, "NormalAttack": true, "TriggerType": "Auto", "ActiveType": "Active", "CD": 400,
         "MaxRange": 80, "TargetType": "Nearest", "TargetSide": -1, "AffectedSide": -1, "AttackType": "PAtt",
         "AttackNum": 1, "BaseRatio": 10000, "ScatterType": {"$type": "ScatterTypeNone"}},
        {"ID": 12, "TriggerType": "Auto", "ActiveType": "Active", "CD": 3000, "MaxRange": 80,
         "TargetType": "Nearest", "TargetSide": -1, "AffectedSide": -1, "AttackType": "PAtt",
         "AttackNum": 1, "BaseRatio": 20000, "ScatterType": {"$type": "ScatterTypeNone"}},
        {"ID": 13, "TriggerType": "Manual", "TriggerParam": 13, "ActiveType": "Active", "MaxRange": 80,
         "ActionName": "attack", "AreaCenter": "Target", "AreaShape": "Circle", "AreaArg1": 50,
         "TargetType": "Nearest", "TargetSide": -1, "AffectedSide": -1, "AttackType": "PAtt",
         "AttackNum": 1, "BaseRatio": 10000, "ScatterType": {"$type": "ScatterTypeNone"}},
        {"ID": 21, "NormalAttack": true, "TriggerType": "Auto", "ActiveType": "Active", "CD": 900,
         "MaxRange": 80, "AreaCenter": "Target", "AreaShape": "Circle", "AreaArg1": 50, "TargetType": "Nearest", "TargetSide": -1, "AffectedSide": -1, "AttackType": "PAtt",
         "AttackNum": 1, "BaseRatio": 10000, "ScatterType": {"$type": "ScatterTypeNone"}}])"},
    {"combat_ffskillgroup", R"([
        {"ID": 1, "HeroId": 1001, "SkillID": 11, "Priority": 1, "Weight": 1},
        {"ID": 4, "HeroId": 1001, "SkillID": 13, "SkillLevel": 1, "Priority": 1, "Weight": 1},
        {"ID": 2, "HeroId": 2001, "SkillID": 21, "Priority": 1, "Weight": 1},
        {"ID": 3, "HeroId": 2002, "SkillID": 21, "Priority": 1, "Weight": 1}])"},
    {"combat_ffskillaction", R"([{"HeroId": 1001, "ActionName": "attack",
        "ActionDuration": {"Animation": "attack", "TotalTime": 400},
        "Events": [{"Action": "attackpoint", "Time": 100, "ActionType": {"$type": "attackpoint"}}]}])"},
    // The hero is under player control: its own presses cast skill 13 at an enemy in reach.
    {"combat_ffskillcontrol", R"([{"ID": 1, "ControlKey": 1, "ControlType": 1, "DirectionKeyMonster": 2,
        "MonsterRange": [0, 110], "ActionType": 13}])"},
    {"combat_ffmonsterloot", R"([
        {"ID": 2001, "DropExp": {"Num": 5, "Rating": 100.0}, "BaseAttrs": [
            {"Type": "HP", "Value": 300}, {"Type": "Attack", "Value": 20}, {"Type": "MoveSpeed", "Value": 150}]},
        {"ID": 2002, "BaseAttrs": [
            {"Type": "HP", "Value": 1500}, {"Type": "Attack", "Value": 40}, {"Type": "MoveSpeed", "Value": 100}]}])"},
    {"combat_ffwaverule", R"([{"ID": 1, "TimeRage": [0, 20], "WaveMonsterNum": 1, "WaveCooldown": 1}])"},
    {"combat_ffchaptermonsters", R"([{"ChapterId": 1, "WaveRuleId": 1, "MonsterId": 2001}])"},
    {"combat_ffmonstergrowup", R"([{"Id": 1, "TimeRage": [0, 20]}])"},
    {"chapter_chapters", R"([{"ID": 1, "MonsterAttkStrengthRatio": 10000, "MonsterHPStrengthRatio": 10000,
        "ChallengeTime": 12.0, "Boss": 2002, "BossExtraAttrs": [{"Type": "HP", "Value": 500}]}])"},
};

class BattleSimTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process number and the test's name keep test processes that run at the same time out
        // of each other's files.
        dir = fs::temp_directory_path() / ("battlesim-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and its process number can come round
        // again, so leftovers under this name go first.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // Walks the known tables, not kChapter, because a table without a file is an error to the
        // simulator. A table that kChapter leaves out gets one empty row when its shape is "one"
        // and an empty list otherwise. A kChapter key that matches no block name is never written.
        for (const cfg::TableInfo& t : cfg::Tables::Infos()) {
            const auto it = kChapter.find(t.blockName);
            Write("data/" + std::string(t.blockName) + ".json", it != kChapter.end() ? it->second
                                                                : std::string_view(t.shape) == "one" ? "[{}]"
                                                                                                     : "[]");
        }
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineTest::TearDown();
    }

    // The temporary stream closes at the end of the statement, so the text is written out before a
    // following Sim reads it. An existing file is replaced whole.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    struct Run {
        int code;
        std::string out, err;
    };
    Run Sim(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int code = BattleSim::Main(args, out, err);
        return {code, out.str(), err.str()};
    }
    std::vector<std::string> Base() { return {"--data", Path("data"), "--chapter", "1", "--seed", "1"}; }
    // The extra arguments go last, so an option left without its value, as in With({"--hero"}),
    // really ends the list.
    std::vector<std::string> With(std::vector<std::string> extra) {
        std::vector<std::string> a = Base();
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }

    fs::path dir;
};

TEST_F(BattleSimTest, AStrongHeroBeatsTheBossAndAWeakOneFallsTheSameWayEveryRun) {
    Write("strong.json",
          R"({"hero": 1001, "level": 2, "attrs": {"HP": 50000, "Attack": 400, "MoveSpeed": 300}})");
    const Run win = Sim(With({"--loadout", Path("strong.json")}));
    ASSERT_EQ(win.code, 0) << win.err;
    // rfind with start 0 looks at position 0 alone, which makes this a starts-with check: the
    // result must be the first line and the tick count the second.
    EXPECT_EQ(win.out.rfind("result VICTORY\nticks ", 0), 0u) << win.out;
    EXPECT_NE(win.out.find("\nhash "), std::string::npos) << win.out;
    // The boss comes after the 12 s challenge time and 3 s warning.
    const int ticks = std::stoi(win.out.substr(win.out.find("ticks ") + 6));
    // 12 s and 3 s make 15000 ms, and the integer division by 34 gives 441, so the battle has to
    // last at least 442 ticks.
    EXPECT_GT(ticks, 15000 / 34);

    // Comparing the whole output takes in the tick count and the hash, so two runs that reach the
    // same result by different ways still fail.
    EXPECT_EQ(Sim(With({"--loadout", Path("strong.json")})).out, win.out);
    // The same loadout as arguments.
    EXPECT_EQ(Sim(With({"--hero", "1001", "--level", "2", "--attr", "HP=50000", "--attr", "Attack=400",
                        "--attr", "MoveSpeed=300"}))
                  .out,
              win.out);

    const Run loss =
        Sim(With({"--hero", "1001", "--attr", "HP=200", "--attr", "Attack=1", "--attr", "MoveSpeed=300"}));
    // A lost battle is still a completed run, so the code is 0 and the first line tells it from a
    // victory.
    ASSERT_EQ(loss.code, 0) << loss.err;
    EXPECT_EQ(loss.out.rfind("result DEFEAT\n", 0), 0u) << loss.out;

    // A battle that cannot end in time says so.
    const Run slow =
        Sim(With({"--hero", "1001", "--attr", "HP=50000", "--attr", "Attack=1", "--max-seconds", "5"}));
    // The limit of 5 s falls before the 12 s challenge time is over, so the boss never appears,
    // and 50000 HP keeps the hero standing until then.
    EXPECT_EQ(slow.out.rfind("result TIMEOUT\n", 0), 0u) << slow.out;
}

// Over the shipped data: the starter raised to a level takes that level's
// attack and HP, and fights another battle than at level 1.
TEST_F(BattleSimTest, TheStarterHeroFightsWithTheAttackAndHPOfItsLevel) {
    const auto tables = BattleSim::LoadDesignData("assets/config");
    // Gives -1 for an attribute the loadout lacks, which matches none of the expected values, so a
    // missing attribute fails the check.
    auto attr = [](const BattleSim::Loadout& l, cfg::Role::AttrType type) {
        for (const auto& [t, v] : l.attrs)
            if (t == type) return v;
        return std::int64_t{-1};
    };
    // The expected numbers follow the shipped tables: both rise 3.28 times by level 20, 100 to 328
    // and 1000 to 3280. A change to the starter's level data has to be carried over here.
    for (const auto& [level, attack, hp] : {std::tuple{1, std::int64_t{100}, std::int64_t{1000}},
                                            std::tuple{20, std::int64_t{328}, std::int64_t{3280}}}) {
        SCOPED_TRACE(level);
        const BattleSim::Loadout l = BattleSim::StarterLoadout(*tables, level);
        EXPECT_EQ(l.level, level);
        EXPECT_EQ(attr(l, cfg::Role::AttrType::Attack), attack);
        EXPECT_EQ(attr(l, cfg::Role::AttrType::HP), hp);
    }
    const std::vector<std::string> shipped = {"--data", "assets/config", "--chapter", "1", "--seed",
                                              "1",      "--starter"};
    auto raised = shipped;
    // The level goes in as the last argument, because raised.back() is overwritten further down to
    // ask for another one.
    raised.insert(raised.end(), {"--level", "20"});
    const Run low = Sim(shipped), high = Sim(raised);
    ASSERT_EQ(low.code, 0) << low.err;
    ASSERT_EQ(high.code, 0) << high.err;
    EXPECT_NE(low.out, high.out);
    raised.back() = "99";
    const Run none = Sim(raised);
    // A level the table does not cover counts as a loadout error (4), not as broken design data
    // (3), and the message names the table and the level.
    EXPECT_EQ(none.code, 4);
    EXPECT_NE(none.err.find("Hero.HeroUpLevel level 99"), std::string::npos) << none.err;
}

TEST_F(BattleSimTest, BadInputGetsAClearMessageAndItsExitCode) {
    Write("notjson.json", "{hero: 1001");
    Write("extra.json", R"({"hero": 1001, "speed": 3})");
    // All three skills exist in kChapter, so their number is the one thing wrong here;
    // noskill.json is the other way round, a single skill that no table has.
    Write("threeskills.json", R"({"hero": 1001, "skills": [11, 12, 21]})");
    Write("noskill.json", R"({"hero": 1001, "skills": [99]})");
    // The codes sort the failures: 2 for the command line itself, 3 for a design-data folder that
    // cannot be loaded, 4 for a loadout or chapter the loaded data cannot serve. The rows also pin
    // which fault is told first: --hero beside --loadout extra.json gives 2 for the clash, not 4
    // for the file's unknown member. The message is a part of the expected text, not the whole.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{"--chapter", "1", "--hero", "1001"}, 2, "--data is required"},
        {With({"--speed", "2", "--hero", "1001"}), 2, "unknown option --speed"},
        {With({"--hero"}), 2, "--hero needs a value"},
        {{"--data", Path("data"), "--seed", "x1", "--hero", "1001"}, 2, "--seed must be a whole number"},
        {Base(), 2, "a loadout is required"},
        {With({"--hero", "1001", "--loadout", Path("extra.json")}), 2, "give one of --loadout, --starter"},
        {With({"--starter", "--hero", "1001"}), 2, "give one of --loadout, --starter"},
        {{"--data", Path("nothere"), "--hero", "1001"}, 3, "not a design-data folder"},
        {With({"--loadout", Path("missing.json")}), 4, "missing.json: cannot be read"},
        {With({"--loadout", Path("notjson.json")}), 4, "notjson.json: not JSON"},
        {With({"--loadout", Path("extra.json")}), 4, "unknown member \"speed\""},
        {With({"--loadout", Path("threeskills.json")}), 4, "two skill slots, 3 skills given"},
        {With({"--loadout", Path("noskill.json")}), 4, "skill 99 is not in the design data"},
        {With({"--hero", "9999"}), 4, "hero 9999 is not in the design data"},
        {With({"--starter"}), 4, "the design data has no starter hero"},
        {With({"--hero", "1001", "--attr", "Luck=3"}), 4, "no attribute named \"Luck\""},
        {With({"--hero", "1001", "--attr", "HP"}), 4, "--attr takes <Name>=<value>"},
        {With({"--hero", "1001", "--level", "0"}), 4, "the level must be 1 or more"},
        {{"--data", Path("data"), "--chapter", "7", "--hero", "1001"},
         4,
         "chapter 7 is not in the design data"},
    };
    for (const auto& c : cases) {
        const Run r = Sim(c.args);
        EXPECT_EQ(r.code, c.code) << c.message << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A failed run must leave the normal output empty; its message belongs to the error stream
        // alone.
        EXPECT_EQ(r.out, "") << c.message;
    }

    // A broken table source names its file; nothing is simulated.
    Write("data/combat_ffwaverule.json", R"([{"ID": 1, "TimeRage": [0, 20],)");
    const Run broken = Sim(With({"--hero", "1001"}));
    EXPECT_EQ(broken.code, 3);
    EXPECT_NE(broken.err.find("combat_ffwaverule.json"), std::string::npos) << broken.err;
    // The good table is put back first; otherwise the next run could stop at the broken one and
    // say nothing of the missing file.
    Write("data/combat_ffwaverule.json", kChapter.at("combat_ffwaverule"));
    fs::remove(dir / "data/combat_ffhero.json");
    const Run missing = Sim(With({"--hero", "1001"}));
    // Hero 1001 is gone along with its table, yet 3 is expected and not the 4 of an unknown hero:
    // loading fails before the loadout is looked at.
    EXPECT_EQ(missing.code, 3);
    EXPECT_NE(missing.err.find("combat_ffhero.json: missing"), std::string::npos) << missing.err;
}

}  // namespace
