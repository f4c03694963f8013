/*
 * Drives a chapter battle directly and checks what the mode shares with the rest of the game:
 * scene order, pausing, speed, revives, facing, the fighter's attributes and skill timing. Most
 * tests call Enter first and then act on the mode or the hero; the attribute test needs no running
 * battle. Results are read from the recording host's list, from events, or from engine state such
 * as the time scale. Work that spans frames, such as leaving a battle, moves on only when the test
 * steps the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <typeindex>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Time.h"
#include "tests/Runtime/Progression/BattleRunFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

using cfg::Role::AttrType;

class BattleSystemBaseTest : public BattleRunFixture {};
// Empty on purpose: only their type ids are used, as the keys under which a screen pauses and
// resumes the battle.
struct ViewA {};
struct ViewB {};

TEST_F(BattleSystemBaseTest, EntryAndExitLoadAndUnloadTheSceneInOrder) {
    System::ChapterBattleSystem& mode = Enter();
    EXPECT_EQ(host->calls, (std::vector<std::string>{"LoadBattleScene", "CloseAllViews+guide",
                                                     "OpenBattleView", "InitBattleFonts"}));
    EXPECT_TRUE(mode.IsBattleReady());
    // Added to the open scene, which stays the active one.
    const Vell::Scene battle = Vell::SceneManager::GetSceneByName("FFBattle");
    ASSERT_TRUE(battle.IsValid());
    EXPECT_NE(Vell::SceneManager::GetActiveScene(), battle);
    EXPECT_EQ(battle.GetRootGameObjects().size(), 1u);
    // Cleared so that the exit's calls can be compared on their own.
    host->calls.clear();
    // The exit task is not awaited; stepping frames carries it forward. The limit of 10 makes an
    // exit that never ends fail the checks below instead of hanging the run.
    mode.ExitBattle().Forget();
    // The battle scene unloads over a frame.
    for (int i = 0; i < 10 && mode.IsRunning(); ++i) Vell::Engine::Step(0);
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"KillAllTweens", "CleanUpMemory", "CloseAllViews", "OpenCommonView",
                                        "OpenMainView", "UnloadBattleScene", "ReclaimMemory"}));
    EXPECT_FALSE(mode.IsRunning());
    EXPECT_EQ(mode.GetLogic(), nullptr);
    // The handle was taken while the scene was open, so its turning invalid shows that this very
    // scene was unloaded.
    EXPECT_FALSE(battle.IsValid());
}

// The pause screen's quit and the result screen may both leave: the second
// is still announced, but must not close what the main screen opened since.
TEST_F(BattleSystemBaseTest, ASecondExitIsAnnouncedAgainButUnloadsNothing) {
    System::ChapterBattleSystem& mode = Enter();
    std::vector<std::pair<int, Battle::BattleChapterType>> exits;
    auto sub = GameArchitecture::Interface().RegisterEvent<Battle::ExitBattleEvent>(
        [&](const Battle::ExitBattleEvent& e) { exits.emplace_back(e.ChapterId, e.ChapterType); });
    for (int exit = 1; exit <= 2; ++exit) {
        SCOPED_TRACE(exit);
        // Cleared on each pass, so the check after the loop sees only what the second exit did.
        host->calls.clear();
        mode.ExitBattle().Forget();
        for (int i = 0; i < 10 && mode.IsRunning(); ++i) Vell::Engine::Step(0);
        EXPECT_FALSE(mode.IsRunning());
        EXPECT_EQ(exits.size(), static_cast<std::size_t>(exit));
        // The second announcement still carries chapter 1 and its type, although the battle has
        // already ended by then.
        EXPECT_EQ(exits.back(), std::make_pair(1, Battle::BattleChapterType::NormalChapter));
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(host->calls.empty()) << host->calls.front();
}

TEST_F(BattleSystemBaseTest, OverlappingPauseScreensResumeAfterTheLastAtTheFirstPausesSpeed) {
    System::ChapterBattleSystem& mode = Enter();
    struct Case {
        const char* name;
        bool closeAFirst;
    };
    for (const Case c : {Case{"A then B", true}, Case{"B then A", false}}) {
        SCOPED_TRACE(c.name);
        Vell::Time::timeScale = 2;
        mode.OpenNeedPauseView(typeid(ViewA));
        // The scale is already 0 when the second screen opens. Were the speed to resume at saved
        // again here, closing both screens would leave the game at 0 instead of 2.
        mode.OpenNeedPauseView(typeid(ViewB));
        EXPECT_TRUE(mode.IsPause());
        EXPECT_EQ(Vell::Time::timeScale, 0);
        mode.CloseNeedPauseView(c.closeAFirst ? typeid(ViewA) : typeid(ViewB));
        EXPECT_TRUE(mode.IsPause());
        mode.CloseNeedPauseView(c.closeAFirst ? typeid(ViewB) : typeid(ViewA));
        EXPECT_FALSE(mode.IsPause());
        EXPECT_EQ(Vell::Time::timeScale, 2);
    }
    // Closing a screen that never paused, with none open, resumes a paused battle.
    mode.PauseBattle();
    mode.CloseNeedPauseView(typeid(ViewA));
    EXPECT_FALSE(mode.IsPause());
}

// The card model's answer, as the game registers it.
struct PermanentCard final : Common::ICardStateQueries {
    bool permanent = false;
    bool IsHavePermanentCard() const override { return permanent; }
    bool IsHaveMonthCard() const override { return false; }
};

TEST_F(BattleSystemBaseTest, DoubleSpeedNeedsTheFlagAndThePermanentCard) {
    Enter();
    auto& game = GameArchitecture::Interface();
    auto cards = std::make_shared<PermanentCard>();
    game.RegisterUtility<Common::ICardStateQueries>(cards);
    for (const bool flag : {false, true})
        for (const bool card : {false, true}) {
            // The flag is written straight into the model, and the event has the same default
            // content on all four passes. The differing speeds can therefore come only from the
            // flag and the card.
            game.GetModel<CombatPrepareModel>()->IsDoubleSpeedBattle = flag;
            cards->permanent = card;
            game.SendEvent(BattleModes::SetDoubleSpeedBattleEvent{});
            EXPECT_EQ(Vell::Time::timeScale, flag && card ? 2.0f : 1.0f) << flag << card;
        }
}

TEST_F(BattleSystemBaseTest, RevivesAndTheShopsHealStopAtTheirLimits) {
    System::ChapterBattleSystem& mode = Enter();
    Battle::Role& hero = Hero();
    const std::int64_t max = hero.MaxHP;
    struct Case {
        std::int64_t hp, expected;
    };
    // Half the maximum is added, but never past it.
    for (const Case c : {Case{max / 3, max / 3 + max / 2}, Case{max * 2 / 3, max}}) {
        hero.SetHP(c.hp);
        mode.SetHPFull();
        EXPECT_EQ(hero.HP, c.expected);
    }
    // The first number is the revives left and the second the limit: (1, 1) becomes (0, 1) after
    // one use.
    EXPECT_EQ(mode.GetReviveTimes(), std::make_pair(1, 1));
    hero.Finish(nullptr, true);
    mode.Revive();
    EXPECT_FALSE(hero.IsDead());
    EXPECT_EQ(hero.HP, hero.MaxHP);
    EXPECT_EQ(mode.GetReviveTimes(), std::make_pair(0, 1));
    hero.Finish(nullptr, true);
    // No revive is left, so the call changes nothing and the hero stays dead. Cancelling
    // afterwards must not take the count below 0.
    mode.Revive();
    EXPECT_TRUE(hero.IsDead());
    mode.CancelRevive();
    EXPECT_EQ(mode.GetReviveTimes().first, 0);
}

// Each side's nearest x starts at the origin, so an enemy beyond it does not
// pull the hero past it, and an empty field draws the hero back to it.
TEST_F(BattleSystemBaseTest, TheHeroFacesTheBiggerCrowdAndClosesTheGapToItsNearestEnemy) {
    System::ChapterBattleSystem& mode = Enter();
    Battle::Logic& logic = *mode.GetLogic();
    Battle::Role& hero = Hero();
    const Battle::TSVector right(Vell::FP::One, {}, {}), left(-Vell::FP::One, {}, {});
    struct Spawn {
        int dx;  // from the hero
        bool elite;
    };
    struct Case {
        const char* name;
        int px;
        std::vector<Spawn> enemies;
        Battle::TSVector before, after;
        // The x the hero's edge closes to; none where the hero stays.
        std::optional<int> nearest;
    };
    // In "two right of one" the hero at -1000 has enemies at -1100, -800 and -700. Two against one
    // turns him right, and -800 is the nearest on that side. In the elite case one elite on the
    // left outweighs two common enemies on the right, ten thousand to two.
    const std::vector<Case> cases = {
        {"no enemy at the origin: turns right and stays", 0, {}, left, right, std::nullopt},
        {"no enemy: the origin draws the hero in", -300, {}, left, right, 0},
        {"no enemy, the origin beyond 500: unchanged", -1000, {}, left, left, std::nullopt},
        {"two right of one", -1000, {{-100, false}, {200, false}, {300, false}}, left, right, -800},
        {"an elite counts ten thousand",
         -1000,
         {{-200, true}, {100, false}, {150, false}},
         right,
         left,
         -1200},
        {"the nearest enemy beyond 500 leaves the facing", -1000, {{900, false}}, left, left, std::nullopt},
        {"right of the origin the right side's 0 is nearer", 1000, {{300, false}}, left, right, std::nullopt},
        {"left of the origin the left side's 0 is nearer", -1000, {{-300, false}}, right, left, std::nullopt},
        {"a left enemy short of the origin", 1000, {{-300, false}}, right, left, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enemies left from the previous case would be counted in this one, so the field is
        // emptied and a frame is run before the next set appears.
        logic.KillAllEnemysInFF();
        Vell::Engine::Step(0);
        // The hero is placed before the enemies because their positions are given relative to him.
        hero.SetPosition(Battle::TSVector(Vell::FP(c.px), {}, {}), false);
        hero.SetFaceDirection(c.before, false);
        for (const Spawn& sp : c.enemies) {
            Battle::RoleConfig rc;
            rc.IsMonster = true;
            rc.IsElite = sp.elite;
            Battle::HeroAttr attrs;
            attrs.roleAttrs = {{AttrType::HP, 100000}};
            mode.SpanMonster(2001, rc, Battle::TSVector(Vell::FP(sp.dx), {}, {}), attrs, false, -1, nullptr);
        }
        mode.AutoChangePlayerFace();
        EXPECT_EQ(hero.FaceDirection(), c.after);
        const Vell::FP radius(hero.GetCollideRadius());
        // The hero's edge, not his centre, meets the nearest x. Facing right towards -800 his
        // centre stops one radius before it, at -800 - radius; facing left he stands on the other
        // side, so the radius is added.
        const Vell::FP expected = !c.nearest        ? Vell::FP(c.px)
                                  : c.after == left ? Vell::FP(*c.nearest) + radius
                                                    : Vell::FP(*c.nearest) - radius;
        EXPECT_EQ(hero.CurrPosition.x, expected);
    }
}

TEST_F(BattleSystemBaseTest, TheFighterSumsTheGrowthFeaturesAndTheEnhancements) {
    // The fixture's strong hero is removed so that only the values set here and the table's
    // starting values enter the sums.
    BattleModes::Hooks().battleHero = {};
    growth->heroAttr = 0;
    growth->suit = {{AttrType::CritHurtP, 5}, {AttrType::Attack, 77}};
    growth->veins = {{AttrType::HealRate, 2.9}, {AttrType::MoveSpeed, -3.0}};
    const BattleModes::IBaseBattleSystem::AttrMap enhances{{AttrType::ExpEnhance, 300},
                                                           {AttrType::HealRate, 1}};
    const Battle::BattleRoleData data = Mode().GetHeroBattleRoleData(&enhances);
    // An absent attribute gives nullopt, not 0, which is how a left-out sum is told from one that
    // is present.
    auto value = [&](AttrType t) -> std::optional<std::int64_t> {
        for (const auto& a : data.extraAttr.roleAttrs)
            if (a.attrId == t) return a.attrvalue;
        return std::nullopt;
    };
    const auto* v = Oru::App::Config::ConfigManager::Tables()->FFVertical();
    // The growth double's equipment pair is attack first, then HP: 4000 and 500000. The suit's 77
    // attack leaves no trace.
    EXPECT_EQ(value(AttrType::HP), 500000);
    EXPECT_EQ(value(AttrType::Attack), 4000) << "the equipment's attack replaces any sum";
    // The suit's 5 becomes 500, and the table's starting value is added to it. Reading that value
    // from the table keeps the check right when the design data changes.
    EXPECT_EQ(value(AttrType::CritHurtP), 500 + v->InitCritHurtP())
        << "a percentage suit bonus counts 100 times";
    // The veins' 2.9 counts as 2, and the enhancement adds 1 on top of the table's value.
    EXPECT_EQ(value(AttrType::HealRate), 2 + v->InitHealRate() + 1) << "veins lose their fraction";
    EXPECT_FALSE(value(AttrType::MoveSpeed)) << "a sum of 0 or less is left out";
    EXPECT_EQ(value(AttrType::ExpEnhance), 300);
}

TEST_F(BattleSystemBaseTest, AReadyCommonSkillIsCastOnlyOnceMoreThanASecondHasPassed) {
    System::ChapterBattleSystem& mode = Enter();
    Battle::Role& hero = Hero();
    BattleModes::BattleSkillInfo* slot = mode.GetCommonSkill1()[0];
    ASSERT_GE(slot->Id, 1) << "chapter 1 presets a common skill";
    ASSERT_NE(slot->LinkSkill, nullptr);
    BattleModes::BattleHeroSkills& skills = mode.BattleModel()->BattleHeroSkills();
    // An id of 0 is below the 1 asked of a filled slot, which leaves the common skill as the one
    // under test.
    skills.HeroSkill()->Id = 0;
    Battle::RoleConfig rc;
    rc.IsMonster = true;
    Battle::HeroAttr attrs;
    attrs.roleAttrs = {{AttrType::HP, 100000}};
    mode.SpanMonster(2001, rc, Battle::TSVector(Vell::FP(100), {}, {}), attrs, false, -1, nullptr);
    // Cooldown is cleared and the skill confirmed usable, so only the slot's clock can hold the
    // cast back.
    slot->LinkSkill->cooldown.CDTime = Vell::FP{};
    ASSERT_EQ(hero.SkillCanUse(slot->LinkSkill), Battle::ResultCode::Success);
    // Despite its name this field gathers elapsed time. 500 + 500 gives 1000, which is not more
    // than 1000, so nothing is cast and the sum stays. Another 34 makes 1034, the skill is cast
    // and the field returns to 0.
    slot->LastTrigerTime = Vell::FP(500);
    System::BattleSystemBase::CheckAndCastSkill(hero, skills, Vell::FP(500));
    EXPECT_EQ(slot->LastTrigerTime, Vell::FP(1000)) << "not more than a second: no cast";
    System::BattleSystemBase::CheckAndCastSkill(hero, skills, Vell::FP(34));
    EXPECT_EQ(slot->LastTrigerTime, Vell::FP{}) << "cast and the clock starts again";
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
