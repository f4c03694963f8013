/*
 * Checks that an item's decorations and icon reach an image through the rank table and the sprite
 * atlases, and that a lookup that finds nothing leaves the present sprite in place. The fixture
 * installs a single rank row, the fake atlases and one image. The test then runs the setters on
 * that image one after another, so each expectation depends on the sprite left by the step before.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Core/GameObject.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/FakeAtlas.h"

namespace App::Runtime::Test {
namespace {

using Common::ItemCfgEx;

class ItemCfgExTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::RankToResCfg> ranks(1);
        ranks[0].Rank = cfg::TypeQuality::UR;
        ranks[0].QualityFrameBG = "frame_ur";
        ranks[0].RankKey1 = "rank_ur";
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"ranktores", cfg::WriteTable(ranks)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        Vell::FakeAssetProvider::Install({Vell::Test::FakeAtlas("QualityFrameAtlas", {"frame_ur"}),
                                          Vell::Test::FakeAtlas("CommonAtlas", {}),
                                          Vell::Test::FakeAtlas("IconItemAtlas", {"sword"})});
        image = Vell::GameObject::Create("Icon")->AddComponent<Vell::Image>();
    }
    // The sprite from an atlas bears the atlas entry's name plus "(Clone)", so frame_ur is
    // expected as frame_ur(Clone); "none" marks an image that has no sprite yet.
    std::string Sprite() const { return image->sprite().IsSet() ? image->sprite()->name() : "none"; }
    Vell::Ref<Vell::Image> image;
};

TEST_F(ItemCfgExTest, DecorationsComeFromTheQualitysRankRowAndMissingOnesKeepTheSprite) {
    cfg::Items::ItemCfg ur;
    ur.Quality = cfg::TypeQuality::UR;
    ur.AltasName = "IconItemAtlas";
    ur.Icon = "sword";
    ItemCfgEx::SetItemFrameBGSprite(ur, image);
    // A frame runs before each check, so a sprite that arrived late would be noticed too.
    Frames(1);
    EXPECT_EQ(Sprite(), "frame_ur(Clone)");
    ItemCfgEx::SetItemRankKey1Sprite(ur, image);  // the atlas lacks the sprite
    Frames(1);
    EXPECT_EQ(Sprite(), "frame_ur(Clone)");
    cfg::Items::ItemCfg sr;
    sr.Quality = cfg::TypeQuality::SR;  // no rank row
    ItemCfgEx::SetItemFrameBGSprite(sr, image);
    Frames(1);
    EXPECT_EQ(Sprite(), "frame_ur(Clone)");
    ItemCfgEx::SetItemIconSprite(ur, image);
    Frames(1);
    EXPECT_EQ(Sprite(), "sword(Clone)");
    ur.Icon = "shield";
    ItemCfgEx::SetItemIconSprite(ur, image);
    Frames(1);
    EXPECT_EQ(Sprite(), "sword(Clone)");
}

}  // namespace
}  // namespace App::Runtime::Test
