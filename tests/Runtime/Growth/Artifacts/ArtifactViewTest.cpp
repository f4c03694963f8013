#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactView.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Growth::Artifacts::Test {
namespace {

using Progression::Test::SideScreensFixture;

// Owns the shipped first artifact at level 9 of star 1's cap 10, with gold for one level-up.
class ArtifactViewTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::GetArtifactDataResponse record;
            auto* a = record.add_artifacts();
            a->set_id(1);
            a->set_level(9);
            a->set_star(1);
            store.Save(userId, PlayServer::Records::kArtifacts, record);
            store.Grant(userId, {{1, 1000}});
        };
    }
};

TEST_F(ArtifactViewTest, ALevelUpTappedReachesTheCapAndTheScreenFollows) {
    Login();
    const auto view = Open<ArtifactView>();
    ASSERT_TRUE(view);
    // Owned first: the sword, then the shield not owned.
    EXPECT_EQ(view->SelectedId(), 1);
    EXPECT_EQ(TextAt(view, "Panel/Name"), "破天剑");
    EXPECT_EQ(TextAt(view, "Panel/AttrDesc"),
              "最终攻击<color=#64E558>+2.8%</color>\n强化等级上限：<color=#64E558>10</color>");
    EXPECT_EQ(TextAt(view, "Panel/UpLevelBtn/Text"), "强化");
    EXPECT_EQ(TextAt(view, "Panel/AddAttackDesc"), "神器提升总最终攻击：<color=#64E558>2.8%</color>");
    EXPECT_FALSE(Shown(view, "Panel/AddHpDesc"));

    Click(view, "Panel/UpLevelBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(GameArchitecture::Interface().GetModel<ArtifactModel>()->GetArtifactById(1)->Level, 10);
    EXPECT_EQ(TextAt(view, "Panel/Level"), "10");
    EXPECT_EQ(TextAt(view, "Panel/UpLevelBtn/Text"), "已达上限");

    // The shield is not owned: no actions, the not-owned texts, its star-1 copies slot at 0.
    Click(view, "Panel/RightBtn");
    Frames(2);
    EXPECT_EQ(view->SelectedId(), 2);
    EXPECT_FALSE(Shown(view, "Panel/UpLevelBtn"));
    EXPECT_TRUE(Shown(view, "Panel/NotHave1"));
    EXPECT_EQ(TextAt(view, "Panel/CostOriginBtn/Num"), "<color=#FF3A3A>0</color>/2");
    Click(view, "Panel/RightBtn");
    Frames(2);
    EXPECT_EQ(view->SelectedId(), 1);
}

}  // namespace
}  // namespace App::Runtime::Growth::Artifacts::Test
