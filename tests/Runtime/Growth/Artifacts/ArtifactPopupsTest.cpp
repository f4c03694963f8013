/*
 * Checks the two artifact popups, the tips and the star-up result, and the model display, against
 * a play server record. SetUp stores a callback that writes the record, so it has to be in place
 * before a test calls Login(). A test then opens a view with a parameter that carries an artifact
 * id, and reads the texts and nodes the view filled in. What is expected follows from the record's
 * level 12 and star 3 together with the shipped design data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactModelCtrl.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactTipsView.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactUpStarSuccessView.h"
#include "Vell/Core/Log.h"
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
    // The tips' star row, "*" lit and "." unlit.
    static std::string Stars(const std::shared_ptr<Oru::Core::UI::UIView>& view) {
        // Hidden children add no character, so the length of the result is the number of stars
        // shown. The rfind at position 0 is a prefix test, so a clone of an "ActiveStar" node
        // counts as lit too. A missing row gives "no row", which can't be mistaken for an empty
        // one.
        std::string out;
        const auto row = Find(view, "Panel/StarsItem/Contents");
        if (!row.IsAlive()) return "no row";
        for (int i = 0; i < row->transform()->childCount(); ++i) {
            const auto star = row->transform()->GetChild(i)->gameObject();
            if (star->activeSelf()) out += star->name().rfind("ActiveStar", 0) == 0 ? "*" : ".";
        }
        return out;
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
    // The shared star row: the highest star's count, the artifact's star lit.
    EXPECT_EQ(Stars(view), "***..");
    // Closed before the next opening, so the texts below can't be left over from the first
    // artifact.
    view->Close();
    Frames(2);

    param = std::make_shared<ArtifactTipsViewParam>();
    param->Id = 2;
    view = Open<ArtifactTipsView>(param);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Name"), "镇岳盾");
    // The R cap of star 1, though the shield is SSR.
    EXPECT_EQ(TextAt(view, "Panel/Level"), "强化等级：0/10");
    // At level 0 nothing is added per level, so this is the start value alone.
    EXPECT_EQ(TextAt(view, "Panel/Attr"), "最终生命 <color=#62E75A>+5%</color>");
    EXPECT_EQ(TextAt(view, "Panel/SkillDesc"), "每级技能提升生命");
    EXPECT_EQ(Stars(view), ".....");
}

TEST_F(ArtifactPopupsTest, WithoutAParameterTheTipsOpenUnfilledAndTheResultSaysSo) {
    Login();
    // Copies the texts of entries at Error level or above. The test compares counts before and
    // after, so errors logged during login don't disturb it.
    const auto errors = [] {
        std::vector<std::string> out;
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error) out.push_back(e.text);
        return out;
    };
    const std::size_t before = errors().size();
    EXPECT_TRUE(Open<ArtifactTipsView>());
    EXPECT_EQ(errors().size(), before);
    EXPECT_TRUE(Open<ArtifactUpStarSuccessView>());
    const auto after = errors();
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.back(), "ArtifactUpStarSuccessViewParam Is Null");
    Vell::Log::ClearEntries();  // the one error expected here
}

TEST_F(ArtifactPopupsTest, TheBagsItemShowOpensTheTipsOfTheArtifactItNames) {
    Login();
    Common::ItemManager::Instance()->ShowItem(40102, 5, {}, 1, false);
    // Polled over frames, since the view need not be open when ShowItem returns.
    ASSERT_TRUE(Until([] { return IsOpen<ArtifactTipsView>(); }));
}

TEST_F(ArtifactPopupsTest, StarUpResultShowsTheStarLeftAndTheStarReached) {
    Login();
    auto param = std::make_shared<ArtifactUpStarSuccessViewParam>();
    param->Id = 1;
    const auto view = Open<ArtifactUpStarSuccessView>(param);
    ASSERT_TRUE(view);
    // The parameter holds just the id, and both sides come from the owned star: 3 is the star
    // reached and 3 - 1 = 2 the star left. The level limits follow the same two stars at 10 levels
    // each, hence 20 and 30.
    EXPECT_EQ(TextAt(view, "Panel/Pre/StarNum"), "2");
    EXPECT_EQ(TextAt(view, "Panel/After/StarNum"), "3");
    EXPECT_EQ(TextAt(view, "Panel/Pre/LevelLimit"), "20");
    EXPECT_EQ(TextAt(view, "Panel/After/LevelLimit"), "30");

    // Only sprites change: a row longer than the highest star keeps all its images.
    const auto row = Find(view, "Panel/After/StarGroup");
    ASSERT_TRUE(row.IsAlive());
    // Adds an image beyond the five star images. The second Open makes the view fill its row
    // again, and the clone must still be shown afterwards.
    Vell::GameObject::Instantiate(Find(view, "Panel/After/StarGroup/Star5"), row->transform());
    ASSERT_TRUE(Open<ArtifactUpStarSuccessView>(param));
    EXPECT_TRUE(Shown(view, "Panel/After/StarGroup/Star5(Clone)"));
}

TEST_F(ArtifactPopupsTest, AModelDisplayShowsOnlyTheLastArtifactAsked) {
    Login();
    const auto root = Vell::GameObject::Create("Models");
    const auto display = root->AddComponent<ArtifactModelCtrl>();
    // The second asks while the first is still loading: only the second's model arrives.
    Vell::Task<void> first = display->SetArtifact(1, ArtifactShowPos::ArtifactView);
    Vell::Task<void> second = display->SetArtifact(2, ArtifactShowPos::EquipView);
    ASSERT_TRUE(Until([&] { return second.IsCompleted(); }));
    // The request that was overtaken has to finish as well, or whoever awaits it would hang.
    EXPECT_TRUE(first.IsCompleted());
    Frames(2);
    ASSERT_EQ(root->transform()->childCount(), 1) << "in place once the wait is over";
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "Artifact_2(Clone)");
    // An id without a row leaves the model in place.
    EXPECT_TRUE(display->SetArtifact(987654, ArtifactShowPos::ArtifactView).IsCompleted());
    // Gives a load started by mistake, or a late removal of the old model, some frames to show up
    // before the count is checked.
    Frames(5);
    EXPECT_EQ(root->transform()->childCount(), 1);
}

}  // namespace
}  // namespace App::Runtime::Growth::Artifacts::Test
