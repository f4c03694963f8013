/*
 * Runs the pass screen against the play server, with a stored arena record that decides how many
 * challenges the player has. The record is prepared first, then the login brings it to the client,
 * and only then is the view opened; taps go to the server and their effect is read from both the
 * model and the drawn rows. The node list behind the rows is also checked directly, without
 * opening the view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/Views/ArenaTokenView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Arena::Test {
namespace {

constexpr std::int32_t kGold = 100001;
constexpr const char* kList = "Panel/CommonBattleTokenView/List";

// The shipped pass: levels at 1, 5 and 10 challenges; the first level's free reward is 500 gold.
class ArenaTokenViewTest : public Progression::Test::SideScreensFixture {
protected:
    // A pass period around now, with this many challenges, not yet activated.
    void Player(std::int32_t challenges) {
        // Read once and captured by value, so both ends of the period come from the same instant:
        // it began 60 seconds ago and ends a day (86,400 seconds) ahead. The preparation must be
        // set before Login for that login to find the record.
        const std::int64_t at = now.load();
        prepare = [challenges, at](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::GetPlayerArenaInfoDataResponse s;
            s.set_tokenstatrtime(at - 60);
            s.set_tokenendtime(at + 86'400);
            s.set_tokenchallengecount(challenges);
            store.SaveRecord(userId, PlayServer::Records::kArena.key, s.SerializeAsString());
        };
        Login();
        ASSERT_TRUE(Answered());
    }
    ArenaModel* Model() const { return GameArchitecture::Interface().GetModel<ArenaModel>(); }
    const Vell::ViewsHolder& Row(const std::shared_ptr<ArenaTokenView>& view, int i) const {
        // The holder is dereferenced unchecked, so row i has to be on screen when this is called.
        return *Find(view, kList)->GetComponent<Vell::RecyclingListView>()->GetHolderIfVisible(i);
    }
};

TEST_F(ArenaTokenViewTest, OpeningActivatesThePassAndAReachedLevelsFreeRewardIsClaimed) {
    Player(1);
    ASSERT_FALSE(Model()->IsActiveToken);
    const auto view = Open<ArenaTokenView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(Model()->IsActiveToken);
    // A level whose battle count equals the challenges is reached; the next is not.
    EXPECT_TRUE(Shown(Row(view, 0), "Cell1/CanReceive"));
    EXPECT_TRUE(Shown(Row(view, 1), "Cell1/Mask"));
    // No tier bought: every paid reward is locked.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Row(view, i), "Cell2/Lock")) << i;
        EXPECT_TRUE(Shown(Row(view, i), "Cell3/Lock")) << i;
    }
    EXPECT_EQ(TextAt(Row(view, 0), "NodeTxt"), "1");
    // Cell1 is the free reward. The claim needs its answer first and then two frames for the row
    // to be redrawn, so reading the cell any earlier would see the old state.
    Click(Row(view, 0), "Cell1");
    ASSERT_TRUE(Answered());
    Frames(2);
    // Row id 1 and tier 0, whereas the list counts its rows from 0.
    EXPECT_EQ(Model()->RewardState(1, 0), 1);
    EXPECT_TRUE(Shown(Row(view, 0), "Cell1/Received"));
    EXPECT_EQ(Count(kGold), 500);
}

TEST_F(ArenaTokenViewTest, NodesAreTheRewardRowsWithTheModelsStates) {
    Player(5);
    ArenaModel& m = *Model();
    m.Token1IsUnlock = true;
    // Bit 1 marks the first bought tier of row 2 as claimed while its free reward stays open.
    m.TokenRewardState[2] = 0b10;
    const auto nodes = ArenaTokenView::Nodes(m);
    ASSERT_EQ(nodes.size(), 3u);
    // A state is 0 for unclaimed, 1 for claimed and -1 for a tier not bought. Mask 0b10 thus gives
    // 0, 1, -1. Five challenges reach the levels at 1 and 5, so the third node, at 10, is no
    // target.
    const struct {
        bool target;
        std::vector<std::int32_t> states;
    } rows[] = {{true, {0, 0, -1}}, {true, {0, 1, -1}}, {false, {0, 0, -1}}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].NodeName, std::to_string(i + 1));
        EXPECT_EQ(nodes[i].IsTarget, rows[i].target) << i;
        EXPECT_EQ(nodes[i].ItemState, rows[i].states) << i;
    }
    EXPECT_EQ(nodes[0].Items[0].Num, 500);
    EXPECT_EQ(nodes[1].Items[1].Num, 80);
    EXPECT_EQ(nodes[1].Items[2].Num, 160);
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
