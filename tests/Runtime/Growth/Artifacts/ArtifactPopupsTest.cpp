#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactModelCtrl.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactTipsView.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactUpStarSuccessView.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Growth::Artifacts::Test {
namespace {

using Progression::Test::SideScreensFixture;

// Owns the shipped first artifact at level 12, star 3; the second is not owned.
class ArtifactPopupsTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::GetArtifactDataResponse record;
            auto* a = record.add_artifacts();
            a->set_id(1);
            a->set_level(12);
            a->set_star(3);
            store.Save(userId, PlayServer::Records::kArtifacts, record);
        };
    }
};

TEST_F(ArtifactPopupsTest, TipsOfAnOwnedAndANotOwnedArtifact) {
    Login();
    auto param = std::make_shared<ArtifactTipsViewParam>();
    param->Id = 1;
    auto view = Open<ArtifactTipsView>(param);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Name"), "破天剑");
    EXPECT_EQ(TextAt(view, "Panel/Level"), "强化等级：12/30");
    // 100 + 12 x 20 = 340 hundredths of a percent, shown whole.
    EXPECT_EQ(TextAt(view, "Panel/Attr"), "最终攻击 <color=#62E75A>+3%</color>");
    view->Close();
    Frames(2);

    param = std::make_shared<ArtifactTipsViewParam>();
    param->Id = 2;
    view = Open<ArtifactTipsView>(param);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Name"), "镇岳盾");
    // The R cap of star 1, though the shield is SSR.
    EXPECT_EQ(TextAt(view, "Panel/Level"), "强化等级：0/10");
    EXPECT_EQ(TextAt(view, "Panel/Attr"), "最终生命 <color=#62E75A>+5%</color>");
    EXPECT_EQ(TextAt(view, "Panel/SkillDesc"), "每级技能提升生命");
}

TEST_F(ArtifactPopupsTest, TheBagsItemShowOpensTheTipsOfTheArtifactItNames) {
    Login();
    Common::ItemManager::Instance()->ShowItem(40102, 5, {}, 1, false);
    ASSERT_TRUE(Until([] { return IsOpen<ArtifactTipsView>(); }));
}

TEST_F(ArtifactPopupsTest, StarUpResultShowsTheStarLeftAndTheStarReached) {
    Login();
    auto param = std::make_shared<ArtifactUpStarSuccessViewParam>();
    param->Id = 1;
    const auto view = Open<ArtifactUpStarSuccessView>(param);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Pre/StarNum"), "2");
    EXPECT_EQ(TextAt(view, "Panel/After/StarNum"), "3");
    EXPECT_EQ(TextAt(view, "Panel/Pre/LevelLimit"), "20");
    EXPECT_EQ(TextAt(view, "Panel/After/LevelLimit"), "30");
}

TEST_F(ArtifactPopupsTest, AModelDisplayShowsOnlyTheLastArtifactAsked) {
    Login();
    const auto root = Vell::GameObject::Create("Models");
    ArtifactModelCtrl display;
    display.Bind(root->transform());
    // The second asks while the first is still loading: only the second's model arrives.
    display.SetArtifact(1, ArtifactShowPos::ArtifactView);
    display.SetArtifact(2, ArtifactShowPos::EquipView);
    ASSERT_TRUE(Until([&] { return root->transform()->childCount() > 0; }));
    Frames(10);
    ASSERT_EQ(root->transform()->childCount(), 1);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "Artifact_2(Clone)");
    // An id without a row leaves the model in place.
    display.SetArtifact(987654, ArtifactShowPos::ArtifactView);
    Frames(5);
    EXPECT_EQ(root->transform()->childCount(), 1);
}

}  // namespace
}  // namespace App::Runtime::Growth::Artifacts::Test
