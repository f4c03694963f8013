/*
 * Checks how the battle scene queues what the logic raises and hands it out in HandleEvents, then
 * how it files player operations by frame and how the damage counter and the last-ten-fights ring
 * add up. The fixture puts in a recording popup view, starts a battle and sets both clocks to
 * zero. An event is due by its frame number and by a rate, the fraction of a tick that must have
 * passed, so tests make waiting events due by moving the frame count or the real-time clock.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Time.h"
#include "tests/Runtime/Battle/Logic/BattleFixture.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"

namespace App::Runtime::Battle {
namespace {

using Test::BattleTest;

// Keeps the type of each popup in the order shown, so the size of the list is the number that got
// through the queue.
struct RecordingPopups : IPopupText {
    std::vector<cfg::PopupType> shown;
    void CreateText(cfg::PopupType type, const std::string&, const std::string&, Role*, Role*, bool, int,
                    Buff*, const std::string&, Skill*) override {
        shown.push_back(type);
    }
    void Update(float) override {}
    void ClearAllTexts() override {}
    void ClearCamera() override {}
    void SetMaingamePlayer(Role*) override {}
};

// A role view that counts shakes and blur checks and lists effects, with the rest left to the null
// controller or empty overrides.
struct ShakingView : NullElementController, IRoleView {
    int shakes = 0, blurChecks = 0;
    void CheckRadialBlurPos() override { ++blurChecks; }
    float hideTime = 0;
    float FloatingBarHideTime() const override { return hideTime; }
    void DoHurtShake(Role*) override { ++shakes; }
    std::vector<std::string> effects;
    ObjectAgent* AddEffect(const std::string& name, const std::string& bone, Vell::Vector3, bool,
                           std::function<void()>) override {
        // The entry reads name@bone, such as hit@chest. The callback is dropped and null is
        // returned, so the caller gets no agent to work with.
        effects.push_back(name + "@" + bone);
        return nullptr;
    }
    void Unspawn() override {}
    void HideFloatingBar() override {}
};

class SceneTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The popup view goes in before Start, so the battle runs with it from its first moment.
        logic->Views().popupText = &popups;
        Start();
        // Handle events right after a tick: no real time has passed since.
        Vell::Time::realtimeSinceStartup = 0.0;
        logic->FixedLogicTime = 0.0f;
    }
    void TearDown() override {
        // The logic holds the address of popups, a member of this fixture, so the views are reset
        // while both still exist.
        logic->Views().Reset();
        BattleTest::TearDown();
    }
    RecordingPopups popups;
};

TEST_F(SceneTest, PopupsAreFilteredAndShownThreePerCall) {
    Role* hero = logic->MainGamePlayer();
    for (int i = 0; i < 5; ++i) {
        logic->RaisePopupTextEvent(cfg::PopupType::Hurt, "", "1", hero, hero, false, FP::Zero, nullptr, "",
                                   nullptr);
    }
    logic->RaisePopupTextEvent(cfg::PopupType::Gold, "", "1", hero, hero, false, FP::Zero, nullptr, "",
                               nullptr);
    // Six popups were raised but five wait: the Gold one is turned away when raised, not when
    // shown.
    EXPECT_EQ(scene->popupTextEventQueue.Count(), 5u);
    scene->HandleEvents();
    EXPECT_EQ(popups.shown.size(), 3u);
    // The first call showed three of the five, and this one shows the two left over.
    scene->HandleEvents();
    EXPECT_EQ(popups.shown.size(), 5u);

    // Once the battle has ended even a Hurt popup, accepted above, is no longer queued.
    logic->BattleEnd = true;
    logic->RaisePopupTextEvent(cfg::PopupType::Hurt, "", "1", hero, hero, false, FP::Zero, nullptr, "",
                               nullptr);
    EXPECT_TRUE(scene->popupTextEventQueue.Empty());
}

TEST_F(SceneTest, EventsWaitForTheirFrameAndRate) {
    Role* hero = logic->MainGamePlayer();
    logic->LogicFrameCount = 10;
    logic->RaisePopupTextEvent(cfg::PopupType::Heal, "", "", hero, hero, false, FP::Half, nullptr, "",
                               nullptr);
    scene->HandleEvents();
    EXPECT_TRUE(popups.shown.empty());
    // The frame count stays at 10, the frame of the event, so the clock alone makes the popup due.
    Vell::Time::realtimeSinceStartup = 0.017;  // half a tick later
    scene->HandleEvents();
    EXPECT_EQ(popups.shown.size(), 1u);

    // A random delay of 85 ms is 2.5 ticks: two frames ahead at rate 0.5.
    logic->Random().SetTSRandomSeed(1);
    int draw = -1;
    // Looks for a seed whose first draw is 85, then sets that seed again so that the draw made
    // inside RaisePlayEffectEvent repeats it. If no seed gives 85, the assertion after the loop
    // stops the test.
    for (int seed = 1; seed < 5000 && draw != 85; ++seed) {
        logic->Random().SetTSRandomSeed(seed);
        draw = logic->Random().TSRandInRange(1, 86);
        if (draw == 85) logic->Random().SetTSRandomSeed(seed);
    }
    ASSERT_EQ(draw, 85);
    scene->RaisePlayEffectEvent(nullptr, "hit", "", {}, {}, FP::Zero, 86, false);
    PlayEffectEvent e = scene->playEffectEventQueue.Dequeue();
    // With ticks of 34 ms, 85 / 34 = 2.5: the whole 2 is added to frame 10, and the half is left
    // as the rate.
    EXPECT_EQ(e.LogicFrameNo, 12);
    EXPECT_NEAR(e.TimeRate.AsDouble(), 0.5, 1e-6);
    // An extra draw would shift the results of every later draw from the same generator, so an
    // effect that cannot play must not use one up.
    const std::uint64_t draws = logic->Random().TSDrawCount();
    scene->RaisePlayEffectEvent(nullptr, "", "", {}, {}, FP::Zero, 86, false);
    EXPECT_EQ(logic->Random().TSDrawCount(), draws);  // no name, no draw
}

TEST_F(SceneTest, OneShakePerCallButEveryHurtIsCounted) {
    Role* m1 = Spawn(2001);
    Role* m2 = Spawn(2002);
    ShakingView v1, v2;
    m1->SetController(&v1);
    m2->SetController(&v2);
    std::vector<std::int64_t> stats;
    auto handle = logic->Events().Register<HurtStatisticsEvent>(
        [&](const HurtStatisticsEvent& e) { stats.push_back(e.HurtValue); });
    scene->RaiseRoleHurtEvent(m1, nullptr, FP::Zero, 10, nullptr);
    scene->RaiseRoleHurtEvent(m2, nullptr, FP::Zero, 20, nullptr);
    // The main player is the victim here and m1 the attacker, so this hurt must leave the queue
    // without reaching the statistics.
    scene->RaiseRoleHurtEvent(logic->MainGamePlayer(), m1, FP::Zero, 30, nullptr);
    scene->HandleEvents();
    // The sum is checked because it does not matter which of the two monsters shakes. The limit
    // holds back the shake alone: all three hurts are taken from the queue in the one call.
    EXPECT_EQ(v1.shakes + v2.shakes, 1);
    EXPECT_EQ(stats, (std::vector<std::int64_t>{10, 20}));  // the main player's hurt is not counted
    EXPECT_TRUE(scene->roleHurtEventQueue.Empty());
}

// The role that becomes the main player has its view check the radial blur.
TEST_F(SceneTest, ANewMainPlayersViewChecksTheRadialBlur) {
    Role* m = Spawn(2001);
    ShakingView v;
    m->SetController(&v);
    logic->SetMainGamePlayer(m);
    EXPECT_EQ(v.blurChecks, 1);
    m->SetController(nullptr);
    logic->SetMainGamePlayer(m);  // no view: nothing to check
    // Having no main player at all is accepted too, and adds no check.
    logic->SetMainGamePlayer(nullptr);
    EXPECT_EQ(v.blurChecks, 1);
}

// In-battle clean-up drops the popups, drops and deaths waiting and stops
// the effect views; the battle's end drops only the deaths.
TEST_F(SceneTest, InBattleCleanUpsEmptyTheirQueues) {
    Role* hero = logic->MainGamePlayer();
    Role* m = Spawn(2001);
    // Both ways of cleaning up get the same waiting events, so the checks can compare with
    // inBattle itself: empty when it is true, still filled when it is false.
    for (const bool inBattle : {true, false}) {
        SCOPED_TRACE(inBattle);
        Battle::Test::FakeEffectView effect;
        scene->AddEffectController(&effect);
        logic->RaisePopupTextEvent(cfg::PopupType::Hurt, "", "1", hero, hero, false, FP::Zero, nullptr, "",
                                   nullptr);
        scene->RaiseMonsterDieEvent(m, 0);
        scene->dropItemEventQueue.Enqueue(DropItemEvent{});
        scene->RaiseRoleHurtEvent(m, nullptr, FP::Zero, 10, nullptr);
        if (inBattle) {
            scene->ClearResourcesInBattle();
        } else {
            scene->OnBattleEnd();
        }
        EXPECT_TRUE(scene->monsterDieEventQueue.Empty());
        EXPECT_EQ(scene->popupTextEventQueue.Empty(), inBattle);
        EXPECT_EQ(scene->dropItemEventQueue.Empty(), inBattle);
        EXPECT_EQ(effect.stops, inBattle ? 1 : 0);
        // Neither clean-up touches the hurts, so the one raised in this pass is still waiting.
        EXPECT_EQ(scene->roleHurtEventQueue.Count(), 1u);
        // Both passes share one scene, so it is cleared and its battle started again. A hurt left
        // from the first pass would make the count of one above fail in the second.
        scene->ClearResources();
        scene->OnBattleStart(logic->BattleMode);
    }
}

TEST_F(SceneTest, DueEffectsOnARolePlayOnItsView) {
    Role* m = Spawn(2001);
    ShakingView v;
    m->SetController(&v);
    scene->RaisePlayEffectEvent(m, "hit", "chest", {}, {}, FP::Zero, 0, false);
    scene->RaisePlayEffectEvent(m, "late", "", {}, {}, FP::Half, 0, false);
    // No part of a tick has passed, so the effect with rate zero is due, while the one at a half
    // stays queued.
    scene->HandleEvents();
    EXPECT_EQ(v.effects, (std::vector<std::string>{"hit@chest"}));
    EXPECT_EQ(scene->playEffectEventQueue.Count(), 1u);
}

TEST_F(SceneTest, OperationsAreFiledForTheNextFrameOnly) {
    const int next = logic->LogicFrameCount + 1;
    scene->RecordSelfOperData(next, OpType::OP_TOUCH_BEGIN, {1, 0, 0}, 0, 0, true);
    // A second operation for the same frame replaces the first: one entry is filed below, the cast
    // and not the touch.
    scene->RecordSelfOperData(next, OpType::OP_CAST_SKILL, {0, 1, 0}, 7, 8, true);
    // One fixed step of 34 ms moves the logic on by one frame, which is the frame the operation
    // was recorded for.
    scene->RunFixedStep(0.034f);
    ASSERT_EQ(logic->LogicFrameCount, next);
    auto& ops = scene->GetUserOperDataNew(0, next);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0]->operType, OpType::OP_CAST_SKILL);
    EXPECT_EQ(ops[0]->operParam2, 8);
    EXPECT_EQ(scene->GetOperOrient(0, next), (TSVector{0, 1, 0}));
    // A frame with nothing filed still gives an operation to read, of type OP_NONE, and a zero
    // direction, so callers get no null here.
    EXPECT_EQ(scene->GetUserOperData(0, next + 5)->operType, OpType::OP_NONE);
    EXPECT_EQ(scene->GetOperOrient(0, next + 5), TSVector::zero);

    // A pending operation for the current frame is never filed.
    scene->RecordSelfOperData(logic->LogicFrameCount, OpType::OP_TOUCH_END, {}, 0, 0, true);
    scene->RunFixedStep(0.034f);
    EXPECT_EQ(scene->GetUserOperData(0, logic->LogicFrameCount)->operType, OpType::OP_NONE);

    // A new battle drops the old operations.
    logic->StartNormalBattle();
    EXPECT_TRUE(scene->GetUserOperDataNew(0, next).empty());
}

// Three popups and three effects are shown a frame; the rest wait for later
// frames however far behind their tick they fall, and none is lost.
TEST_F(SceneTest, PopupsAndEffectsBeyondAFramesShareWaitAndAreAllShown) {
    Role* hero = logic->MainGamePlayer();
    logic->LogicFrameCount = 100;
    for (int i = 0; i < 40; ++i) {
        logic->RaisePopupTextEvent(cfg::PopupType::Hurt, "", "1", hero, hero, false, FP::Zero, nullptr, "",
                                   nullptr);
        scene->RaisePlayEffectEvent(nullptr, "hit", "", {}, {}, FP::Zero, 0, false);
    }
    scene->HandleEvents();
    EXPECT_EQ(popups.shown.size(), 3u);
    // 40 effects were raised and three played, which leaves 37.
    EXPECT_EQ(scene->playEffectEventQueue.Count(), 37u);
    logic->LogicFrameCount = 200;  // long past their tick
    // The 37 left of each kind need 13 calls at three a call, so 20 calls leave some room.
    for (int i = 0; i < 20; ++i) scene->HandleEvents();
    EXPECT_EQ(popups.shown.size(), 40u);
    EXPECT_TRUE(scene->popupTextEventQueue.Empty());
    EXPECT_TRUE(scene->playEffectEventQueue.Empty());
}

// Two heroes of one server id: each total by id is the one of the hero that
// entered that map first, whatever the other maps saw first.
TEST_F(SceneTest, ATotalByServerIdIsTheFirstEntrantsOfItsMap) {
    BattleDataCounter& c = logic->battleDataCounter;
    Role* m = Spawn();
    Role* a = Spawn(2001);
    Role* b = Spawn(2002);
    for (Role* r : {a, b}) {
        r->Side = cfg::SideType::Friend;
        // The shared id makes the two heroes one to a lookup by id, while the Role pointers still
        // tell them apart.
        r->HeroInfo.heroSid = 77;
    }
    c.RecordHurt(m, a, 5);  // a's row comes first
    c.RecordHurt(b, m, 20);
    c.RecordHurt(a, m, 30);
    c.RecordHeal(b, 4);
    c.RecordHeal(a, 9);
    // 20 is b's hurt alone. The 30 that a dealt later is neither added nor preferred, even though
    // a was the first to get a row by being hit.
    EXPECT_EQ(c.GetHeroHurt(std::int64_t{77}), 20.0f);
    // b healed first here as well, so its 4 is returned and not a's 9.
    EXPECT_EQ(c.GetHeroHeal(std::int64_t{77}), 4.0f);
    // An id that no hero has reads as zero.
    EXPECT_EQ(c.GetHeroHurt(std::int64_t{78}), 0.0f);
}

TEST_F(SceneTest, StatisticsAndTenHitRing) {
    BattleDataCounter& c = logic->battleDataCounter;
    Role* hero = logic->MainGamePlayer();
    Role* m = Spawn();
    // A hurt without an attacker still counts for the one who was hit, but nobody is credited with
    // dealing it.
    c.RecordHurt(nullptr, hero, 50);
    EXPECT_EQ(c.GetHeroGotHurt(hero), 50);
    EXPECT_EQ(c.GetHeroHurt(hero), 0.0f);
    c.RecordHurt(m, hero, 10);
    c.RecordHurt(m, hero, 30);
    // 50 + 10 + 30 = 90 over three hits. The largest single hit is the 50 that had no attacker.
    EXPECT_EQ(c.GetHeroGotHurt(hero), 90);
    EXPECT_EQ(c.GetHurtedTimes(1), 3.0f);
    EXPECT_EQ(c.GetMaxGetHurt(1), 50);
    // A negative argument is answered with zero.
    EXPECT_EQ(c.GetMaxGetHurt(-1), 0);
    c.RecordHurt(hero, m, 7);
    // 10 + 30 + 7 = 47: the hits of both attackers are in, and the 50 without an attacker is left
    // out.
    EXPECT_EQ(c.GetSideTotalHurt(0), 47);
    EXPECT_EQ(c.GetSideTotalHurt(2), 0);
    // The largest hit with an attacker is 30, so the 50 does not count here either.
    EXPECT_EQ(c.GetMaxHurt(0), 30);
    c.RecordHeal(hero, 5);
    EXPECT_EQ(c.GetHeroHeal(hero), 5.0f);

    // Many strikers outgrow the index; each keeps its own row, and a
    // cleared counter starts empty with the same roles.
    std::vector<Role> crowd(300);  // past the room a battle starts with
    for (Role& r : crowd) r.Side = cfg::SideType::Enemy;
    for (int round = 0; round < 2; ++round) {
        // Each striker deals its own amount, so rows that got mixed up would show. After the
        // second round the one at index 7 has 2 x 8 = 16.
        for (std::size_t i = 0; i < crowd.size(); ++i) c.RecordHurt(&crowd[i], hero, static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < crowd.size(); ++i)
            ASSERT_EQ(c.GetEnemyHurt(&crowd[i]), static_cast<float>((round + 1) * (i + 1))) << i;
    }
    // The monster's 10 + 30 from before the crowd came is still there after the index has grown.
    EXPECT_EQ(c.GetEnemyHurt(m), 40.0f);
    c.Clear();
    EXPECT_EQ(c.GetEnemyHurt(&crowd[7]), 0.0f);
    EXPECT_EQ(c.GetSideTotalHurt(0), 0);
    // The role had a row before Clear. Its total now starts again from zero, giving 4 and not 16 +
    // 4.
    c.RecordHurt(&crowd[7], hero, 4);
    EXPECT_EQ(c.GetEnemyHurt(&crowd[7]), 4.0f);
    EXPECT_EQ(c.GetHeroGotHurt(hero), 4);

    // Entries carry monster ids 0 to 10, one more than the ring holds.
    for (int i = 0; i < 11; ++i) logic->SetTenFightData(i, 0, 1, -i, 100 - i);
    EXPECT_EQ(logic->lastTenFightData.Count(), 10u);
    // The eleventh pushed out the first: the ring runs from 1 to 10.
    const std::string ten = logic->GetDieLastTenFightData();
    // rfind with position 0 tests for a prefix. The keys number the kept entries from 0, so key 0
    // goes with monster 1, the oldest one left.
    EXPECT_EQ(ten.rfind("{\"0\":\"monster_id:1  ", 0), 0u) << ten;
    EXPECT_NE(ten.find("\"9\":\"monster_id:10  "), std::string::npos) << ten;
    // Twelve more wrap the ring past its end and still keep the last ten.
    for (int i = 0; i < 12; ++i) logic->SetTenFightData(i, 0, 1, -i, 100 - i);
    EXPECT_EQ(logic->lastTenFightData.Count(), 10u);
    // The ids ran from 0 to 11, so the last ten start at 2.
    EXPECT_EQ(logic->GetDieLastTenFightData().rfind("{\"0\":\"monster_id:2  ", 0), 0u);
    // This entry is cleared before the text is built, so no 9 may turn up in the expected string.
    logic->SetTenFightData(9, 9, 9, 9, 9);
    logic->lastTenFightData.clear();
    logic->SetTenFightData(3, 4, 5, -6, 7);
    EXPECT_EQ(logic->GetDieLastTenFightData(),
              "{\"0\":\"monster_id:3  skill_id:4  skill_type:5  deduceHp:-6  remainingHp:7\\n\"}");
    // Building the text empties the ring, so each call reports only the fights since the one
    // before.
    EXPECT_EQ(logic->lastTenFightData.Count(), 0u);
}

}  // namespace
}  // namespace App::Runtime::Battle
