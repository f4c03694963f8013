/*
 * Tests how the puzzle's actors answer the pieces dropped on them. The table-driven part poses an
 * actor's animator and calls CheckState directly, comparing its answer and the change in the step
 * count. The other tests drag pieces through the UI and step frames, then look at animator states,
 * sounds, losses and whether the piece went back to its slot. Timed effects are checked shortly
 * before and shortly after they are due.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "App/MiniGame/FaHaiBehaviour.h"
#include "App/MiniGame/FireBehaviour.h"
#include "App/MiniGame/RoleBehaviour.h"
#include "App/MiniGame/SnakeBehaviour.h"
#include "App/MiniGame/WallBehaviour.h"
#include "tests/MiniGame/PuzzleFixture.h"

namespace Pinewick::Game::Test {
namespace {

using Vell::Ref;

// A state to force on one animator layer before the piece is offered.
struct Pose {
    int layer;
    const char* state;
};

// One row of the table. The answer and the step count are separate results: "diffuse" on an
// exploding fire is accepted yet adds no step.
struct AcceptCase {
    // Becomes the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* actor;  // node under the picture
    // Empty leaves the actor in the states the scene starts it in.
    std::vector<Pose> poses;
    const char* eventName;
    bool accepted;
    int steps;
};

class Acceptance : public PuzzleTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(Acceptance, FollowsTheActorsRows) {
    const AcceptCase& c = GetParam();
    // FaHai starts hidden, and its rows need it active. The other actors' rows run with it shown
    // as well.
    At("Bg/FaHai")->SetActive(true);
    Ref<Vell::Animator> animator = At(std::string("Bg/") + c.actor)->GetComponent<Vell::Animator>();
    for (const Pose& p : c.poses) animator->Play(p.state, p.layer);
    Frames(1);
    // Stops the row if a pose was not reached, so that a misspelt state is not mistaken for a
    // wrong answer by the actor.
    for (const Pose& p : c.poses) ASSERT_TRUE(InState(animator, p.layer, p.state)) << p.state;
    // The count is static and shared by the whole game, so the row compares the difference, not
    // the value.
    const int before = PowuCommon::RightStepNums;
    auto actor = At(std::string("Bg/") + c.actor)->GetComponent<EventBehaviour>();
    EXPECT_EQ(actor->CheckState(c.eventName), c.accepted);
    EXPECT_EQ(PowuCommon::RightStepNums - before, c.steps);
    // No frame runs after CheckState, so this sees only a loss raised within the call itself.
    EXPECT_EQ(losses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Acceptance,
    ::testing::Values(
        AcceptCase{"FaHaiDie", "FaHai", {}, "die", true, 1},
        AcceptCase{"FaHaiDieTwice", "FaHai", {{0, "die"}}, "die", false, 0},
        AcceptCase{"FaHaiOther", "FaHai", {}, "grass", false, 0},
        AcceptCase{"FireCome", "Fire", {}, "come", true, 1},
        AcceptCase{"FireComeAgain", "Fire", {{0, "explosion"}}, "come", true, 1},
        AcceptCase{"FireExplodesFromCome", "Fire", {{0, "come"}}, "explosion", true, 1},
        AcceptCase{"FireExplodesFromContinue", "Fire", {{0, "continue"}}, "explosion", true, 1},
        AcceptCase{"FireNotLitYet", "Fire", {}, "explosion", false, 0},
        AcceptCase{"FireAlreadyDiffused", "Fire", {{0, "continue"}, {1, "diffuse"}}, "explosion", false, 0},
        AcceptCase{"FireDiffuse", "Fire", {{0, "explosion"}}, "diffuse", true, 0},
        AcceptCase{"FireDiffuseTooEarly", "Fire", {{0, "come"}}, "diffuse", false, 0},
        AcceptCase{"FireOther", "Fire", {}, "knock", false, 0},
        AcceptCase{"RoleGrass", "Role", {{0, "Injury"}}, "grass", true, 1},
        AcceptCase{"RoleGrassUnhurt", "Role", {}, "grass", false, 0},
        AcceptCase{"RoleBandage", "Role", {{0, "grass"}}, "bengdai", true, 1},
        AcceptCase{"RoleBandageTooEarly", "Role", {{0, "Injury"}}, "bengdai", false, 0},
        AcceptCase{"RoleFinally", "Role", {{2, "xiaoqing"}}, "finally", true, 1},
        AcceptCase{"RoleFinallyTooEarly", "Role", {}, "finally", false, 0},
        AcceptCase{"RoleOther", "Role", {{0, "Injury"}}, "come", false, 0},
        AcceptCase{"SnakeStart", "Snake", {}, "start", true, 0},
        AcceptCase{"SnakeOther", "Snake", {}, "knock", false, 0},
        AcceptCase{"WallKnock", "Wall", {}, "knock", true, 0},
        AcceptCase{"WallKnockTwice", "Wall", {{0, "bigDong"}}, "knock", false, 0},
        AcceptCase{"WallBoard", "Wall", {{0, "bigDong"}}, "muban", true, 1},
        AcceptCase{"WallBoardNoHole", "Wall", {}, "muban", false, 0},
        AcceptCase{"WallNewspaper", "Wall", {{0, "bigDong"}}, "baozhi", true, 0},
        AcceptCase{"WallNewspaperAfterBoard", "Wall", {{0, "bigDong"}, {1, "done"}}, "baozhi", false, 0},
        AcceptCase{"WallNewspaperNoHole", "Wall", {}, "baozhi", false, 0},
        AcceptCase{"WallOther", "Wall", {{0, "bigDong"}}, "grass", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleTest, EveryPieceOnFaHaiLeavesItsBool) {
    At("Bg/FaHai")->SetActive(true);
    Ref<FaHaiBehaviour> fahai = Actor<FaHaiBehaviour>("Bg/FaHai");
    Frames(1);
    // A refusal can still have an effect: the call returns false but has already set the animator
    // bool named after the piece.
    EXPECT_FALSE(fahai->CheckState("outu"));
    EXPECT_TRUE(fahai->fahaiAnimator->GetBool("outu"));
    // The machine goes to "outu", whose hook loses the level.
    Frames(2);
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(Level()->resultPanel_Failed->activeSelf());
    EXPECT_EQ(Played("fahai_outu"), 1);
}

TEST_F(PuzzleTest, LosingDropsOnTheRole) {
    Ref<RoleBehaviour> role = Actor<RoleBehaviour>("Bg/Role");
    role->roleAnimator->Play("Injury", 0);
    Frames(1);
    // "die" matches its own row, not the "grass" one, and loses a second later.
    Drop("die", "Role");
    EXPECT_FALSE(PieceShown("die"));
    EXPECT_EQ(Played("role_die"), 1);
    // 0.9 s is 54 frames and 0.2 s another 12, so the checks stand at 0.9 s and 1.1 s, on either
    // side of the one-second delay.
    Seconds(0.9f);
    EXPECT_EQ(losses, 0);
    Seconds(0.2f);
    EXPECT_EQ(losses, 1);

    // The failure panel covers the picture; once it is out of the way "outu" loses at once.
    Level()->resultPanel_Failed->SetActive(false);
    Drop("outu", "Role");
    EXPECT_EQ(losses, 2);
    // Neither losing piece leaves a step counted.
    EXPECT_EQ(PowuCommon::RightStepNums, 0);
}

TEST_F(PuzzleTest, OnlyTheFirstTargetUnderThePieceIsAsked) {
    // FaHai over the role, already past "default": it refuses and the role is not tried.
    Ref<Vell::GameObject> fahai = At("Bg/FaHai");
    fahai->SetActive(true);
    // Puts both actors under the same point, so the drop below lands on the two of them.
    Rect("Bg/FaHai")->anchoredPosition(Rect("Bg/Role")->anchoredPosition());
    fahai->GetComponent<Vell::Animator>()->Play("die", 0);
    Frames(1);
    Drop("die", "Role");
    EXPECT_TRUE(PieceShown("die"));
    // Longer than the second the role takes to lose after "die", so a late loss would show.
    Seconds(1.5f);
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(InState(Actor<RoleBehaviour>("Bg/Role")->roleAnimator, 1, "normal"));
}

TEST_F(PuzzleTest, AnInactiveTargetIsPassedOver) {
    // FaHai is hidden until the role changes, so "die" goes on to the role behind it.
    Rect("Bg/FaHai")->anchoredPosition(Rect("Bg/Role")->anchoredPosition());
    Drop("die", "Role");
    EXPECT_FALSE(PieceShown("die"));
    Seconds(1.1f);
    EXPECT_EQ(losses, 1);
}

TEST_F(PuzzleTest, ARejectedOrMissedPieceGoesBackToItsSlot) {
    Ref<Item> piece = Piece("grass");
    Ref<Vell::Transform> home = piece->transform()->parent();
    // The unhurt role refuses the piece and the water is no target for it. Both ways must end in
    // the same reset.
    for (auto target : {"Role", "Water"}) {
        SCOPED_TRACE(target);
        Drop("grass", target);
        EXPECT_TRUE(PieceShown("grass"));
        EXPECT_EQ(piece->transform()->parent(), home);
        // The position is relative to the slot, so zero means the piece sits exactly in its place
        // again.
        EXPECT_EQ(piece->transform().As<Vell::RectTransform>()->anchoredPosition(),
                  Vell::Vector2(0.0f, 0.0f));
        EXPECT_FALSE(piece->isMoouse);
    }
    // The piece can be used once the role is hurt.
    Actor<RoleBehaviour>("Bg/Role")->roleAnimator->Play("Injury", 0);
    Frames(1);
    Drop("grass", "Role");
    EXPECT_FALSE(PieceShown("grass"));
}

TEST_F(PuzzleTest, OnlyADropOnTargetsReleasesTheLevel) {
    Ref<Item> piece = Piece("grass");
    ASSERT_TRUE(Level()->ClaimHook(piece));
    // While one piece holds the claim, another cannot take it.
    EXPECT_FALSE(Level()->ClaimHook(Piece("come")));
    piece->mTargetPosArray.clear();
    piece->tarAnimatorArray.clear();
    Drop("grass", "Role");
    EXPECT_EQ(Level()->claimed(), piece) << "a piece without targets does not call the release";
    EXPECT_EQ(piece->transform().As<Vell::RectTransform>()->anchoredPosition(), Vell::Vector2(0.0f, 0.0f));
    // This piece misses its target, but it has targets, and so its drop gives up the claim even
    // though another piece holds it.
    Drop("come", "Water");
    EXPECT_FALSE(Level()->claimed().IsSet());
}

TEST_F(PuzzleTest, DropsFindTheirTargetOnAScreenSmallerThanThePicture) {
    // Half the picture's size each way, 2048 x 1152 to 1024 x 576, so screen points and picture
    // positions no longer match one to one.
    Vell::Screen::SetSize(1024, 576);
    Frames(1);
    Drop("come", "Fire");
    EXPECT_FALSE(PieceShown("come"));
    EXPECT_EQ(PowuCommon::RightStepNums, 1);
    Drop("start", "Fire");
    EXPECT_TRUE(PieceShown("start")) << "the fire does not take the snake's piece";
}

TEST_F(PuzzleTest, TheHammerKnocksThreeTimesThenCountsAStep) {
    Ref<WallBehaviour> wall = Actor<WallBehaviour>("Bg/Wall");
    Drop("knock", "Wall");
    EXPECT_TRUE(wall->chuiImg->gameObject()->activeSelf());
    // 153 frames cover all three knocks but end before the step is counted. The next nine frames,
    // up to 2.7 s, bring the step.
    Seconds(2.55f);
    EXPECT_EQ(Played("knock"), 3);
    EXPECT_EQ(wall->dongImg->sprite(), wall->dongSpArray[2]);
    EXPECT_FALSE(wall->chuiImg->gameObject()->activeSelf());
    EXPECT_EQ(PowuCommon::RightStepNums, 0);
    Seconds(0.15f);
    EXPECT_EQ(PowuCommon::RightStepNums, 1);
    Frames(2);
    EXPECT_TRUE(InState(wall->wallAnimator, 0, "bigDong"));
    // The hole lets the rain in: wind, water, rain and the fire's diffusion.
    EXPECT_EQ(Played("wind"), 1);
    EXPECT_TRUE(wall->fireAnimator->GetBool("diffuse"));
    // The wall is now in "bigDong", the state in which the table's rows also refuse a knock.
    EXPECT_FALSE(wall->CheckState("knock"));
}

TEST_F(PuzzleTest, TheRoleChangesOnceTheSnakeIsInTheHoleAndTheFireHasDiffused) {
    Ref<RoleBehaviour> role = Actor<RoleBehaviour>("Bg/Role");
    Ref<Vell::Animator> fire = Actor<FireBehaviour>("Bg/Fire")->fireAnimtor;
    Drop("start", "Snake");
    Seconds(4.0f);
    EXPECT_TRUE(InState(role->roleAnimator, 0, "Injury"));
    Seconds(6.0f);
    EXPECT_FALSE(At("Bg/Snake")->activeSelf());
    EXPECT_EQ(PowuCommon::RightStepNums, 1);
    EXPECT_TRUE(InState(role->roleAnimator, 2, "default")) << "the fire has not diffused yet";
    // Set by hand here, in place of the knocked wall, which sets the same bool in the hammer test.
    fire->SetBool("diffuse", true);
    Frames(3);
    Seconds(1.0f);
    EXPECT_TRUE(InState(role->roleAnimator, 2, "xiaoqing"));
    EXPECT_EQ(role->roleRTs->anchoredPosition().y, RoleBehaviour::kXiaoQingPosition.y);
    EXPECT_TRUE(At("Bg/FaHai")->activeSelf());
    EXPECT_TRUE(role->bodyArray[1]->activeSelf());
    EXPECT_FALSE(role->bodyArray[0]->activeSelf());
}

}  // namespace
}  // namespace Pinewick::Game::Test
