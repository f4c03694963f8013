/*
 * Runs the same checks over two equipment grids, each loaded from its own prefab file. SetUp loads
 * the design data, installs the prefab and fake atlases, registers the model and a recorder for
 * tips, then feeds the model a server response with three pieces. Tests hand pieces from the model
 * to the grid with Show and read the cells' widgets back. A press on a cell ends in the recorder
 * instead of a real tip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/BattleScreens/BattleEquipGrid.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/FakeAtlas.h"
#include "tests/Support/ScreenWidgets.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

using Equipment::EquipItemPtr;
using Equipment::EquipModel;

// Falls back to the working directory, so without ORU_ROOT the tests have to be started from the
// repository's root for the prefab files to be found.
std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

struct TipCall {
    std::int64_t uid;
    bool isCompare, showBtn1, showBtn2;
};

// Keeps the calls in order with their arguments, so a test can check both how often a tip was
// asked for and how.
class RecordingTips : public Common::IEquipTips {
public:
    void ShowEquipItemTipByUid(std::int64_t uid, bool isCompare, bool showBtn1, bool showBtn2) override {
        calls.push_back({uid, isCompare, showBtn1, showBtn2});
    }
    std::vector<TipCall> calls;
};

// Both grids as shipped, over the shipped design data's equipment: 1001 is
// an SR sword, 1002 an R helmet; cid 999 has no row.
class BattleEquipGridTest : public Vell::Test::EngineTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::RecyclingListView::bindAllMode(true);
        auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
        // Without tables there is nothing to look a cid up in; a fatal failure in SetUp also keeps
        // the test body from running.
        ASSERT_TRUE(tables);
        Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
        Vell::FakeAssetProvider::Item grid;
        grid.key = GetParam();
        grid.kind = "prefab";
        // A file that cannot be opened leaves the stream without input, and the parse then throws,
        // so a wrong path fails here and not later as an empty grid.
        grid.object = Vell::PrefabLoader::Load(
            nlohmann::json::parse(
                std::ifstream(RepoRoot() / "assets/ui" / (std::string(GetParam()) + ".json"))),
            GetParam());
        prefab = grid.object.As<Vell::GameObject>();
        Vell::FakeAssetProvider::Install(
            {grid, Vell::Test::FakeAtlas("EquipIconAtlas", {"Equip_Sword", "Equip_Helmet"}),
             Vell::Test::FakeAtlas("CommonAtlas", {"CubeBg_SR", "CubeBg_R"})});
        // The local share ends with SetUp, and the plain pointer kept in the fixture then relies
        // on the architecture holding the registered model.
        auto made = std::make_shared<EquipModel>();
        GameArchitecture::Interface().RegisterModel(made);
        GameArchitecture::Interface().RegisterUtility<Common::IEquipTips>(tips);
        made->Init();
        model = made.get();
        ::Server::GetPlayerEquipDataResponse data;
        Piece(data, 7, 1001, 3, true);
        Piece(data, 8, 1002, 0, false);
        Piece(data, 9, 999, 5, false);
        // The star belongs to the equipment part, not to the piece. Part 0 has awake level 3, so
        // the sword's cell shows 3, and no other part is given one, so the helmet shows no star.
        auto* weapon = data.add_equippartinfodatas();
        weapon->set_parttype(0);
        weapon->set_awakelevel(3);
        model->InitPlayerEquipData(data);

        canvas = Vell::GameObject::Create<Vell::RectTransform>("Canvas");
        canvas->AddComponent<Vell::Canvas>();
        block = Vell::GameObject::Instantiate(prefab, canvas->transform());
    }
    static void Piece(::Server::GetPlayerEquipDataResponse& data, std::int64_t uid, std::int32_t cid,
                      std::int32_t level, bool lock) {
        ::App::EquipInfoData* p = data.add_equipdatas();
        p->set_uid(uid);
        p->set_cid(cid);
        p->set_level(level);
        p->set_islock(lock);
    }
    void Show(std::vector<EquipItemPtr> items) {
        // The parameter decides which adapter the prefab carries. The two are separate types, so
        // the block is asked for the first and, if that is not set, taken to hold the second.
        if (auto g = block->GetComponent<BattleEquipGridAdapter>(); g.IsSet())
            g->SetItems(std::move(items));
        else
            block->GetComponent<BattleCheatsGridAdapter>()->SetItems(std::move(items));
        // Lets the list rebuild its cells before the caller reads them.
        Frames(2);
    }
    Vell::RecyclingListView& Grid() const { return *block->GetComponent<Vell::RecyclingListView>(); }
    Vell::Ref<Vell::Transform> Cell(int index) const {
        auto* holder = Grid().GetHolderIfVisible(index);
        return holder ? Vell::Ref<Vell::Transform>(holder->root) : Vell::Ref<Vell::Transform>();
    }
    std::string Sprite(int index, const std::string& path) const {
        const auto image = Oru::Test::FindWidget(Cell(index), path)->GetComponent<Vell::Image>();
        // An image without a sprite gives a word that no atlas sprite here has as its name, so an
        // empty icon can be expected like any other value.
        return image->sprite().IsSet() ? image->sprite()->name() : "none";
    }

    std::shared_ptr<RecordingTips> tips = std::make_shared<RecordingTips>();
    EquipModel* model = nullptr;
    Vell::Ref<Vell::GameObject> prefab, canvas, block;
};

// Cells follow the order in which SetUp added the pieces: uid 7, 8, then 9. The last has no design
// row and so neither icon nor quality, but its level comes from the server data and still shows as
// +5.
TEST_P(BattleEquipGridTest, ACellShowsItsPiecesIconQualityLevelStarAndLock) {
    Show(model->GetAllEquipData());
    ASSERT_EQ(Grid().itemsCount(), 3);
    struct Case {
        int index;
        const char *icon, *quality, *level;
        bool star, lock;
        const char* starText;
    };
    for (const Case& c : {Case{0, "Equip_Sword(Clone)", "CubeBg_SR(Clone)", "+3", true, true, "3"},
                          // No star on its part: no star mark or count, the level still shows.
                          Case{1, "Equip_Helmet(Clone)", "CubeBg_R(Clone)", "+0", false, false, nullptr},
                          Case{2, "none", "none", "+5", false, false, nullptr}}) {
        SCOPED_TRACE(c.index);
        const auto cell = Cell(c.index);
        ASSERT_TRUE(cell.IsSet());
        EXPECT_EQ(Sprite(c.index, "Views/Icon"), c.icon);
        EXPECT_EQ(Sprite(c.index, "Views/IconQuatilyBG"), c.quality);
        EXPECT_EQ(Oru::Test::WidgetText(cell, "Views/LevelTxt"), c.level);
        EXPECT_EQ(Oru::Test::WidgetShown(cell, "Views/StarImg"), c.star);
        EXPECT_EQ(Oru::Test::WidgetShown(cell, "Views/StarTxt"), c.star);
        // A null text marks a case without a star, where there is no count to compare.
        if (c.starText) {
            EXPECT_EQ(Oru::Test::WidgetText(cell, "Views/StarTxt"), c.starText);
        }
        EXPECT_EQ(Oru::Test::WidgetShown(cell, "Views/Lock"), c.lock);
    }
}

// A cell refilled with another piece keeps nothing of the last one.
TEST_P(BattleEquipGridTest, SetItemsReplacesTheListAndARefilledCellForgetsTheLastPiece) {
    // Piece 7 sets all the marks: icon, star and lock. Piece 9, which has none of them, comes next
    // in the first cell, so anything left over would show.
    Show({model->GetEquipItemData(7)});
    Show({model->GetEquipItemData(9), model->GetEquipItemData(8)});
    ASSERT_EQ(Grid().itemsCount(), 2);
    const auto first = Cell(0);
    EXPECT_EQ(Oru::Test::WidgetText(first, "Views/LevelTxt"), "+5");
    EXPECT_FALSE(Oru::Test::WidgetShown(first, "Views/StarImg"));
    EXPECT_FALSE(Oru::Test::WidgetShown(first, "Views/Lock"));
    EXPECT_EQ(Sprite(0, "Views/Icon"), "none");
    // An empty list must clear the grid, not leave the last pieces standing.
    Show({});
    EXPECT_EQ(Grid().itemsCount(), 0);
}

TEST_P(BattleEquipGridTest, PressingACellOpensItsTipInCompareModeWithoutButtons) {
    Show(model->GetAllEquipData());
    Oru::Test::FindWidget(Cell(1), "Views")->GetComponent<Vell::Button>()->onClick.Invoke();
    // Exactly one call: a handler added again when the cell is refilled would be seen here as a
    // second one.
    ASSERT_EQ(tips->calls.size(), 1u);
    EXPECT_EQ(tips->calls[0].uid, 8);
    EXPECT_TRUE(tips->calls[0].isCompare);
    EXPECT_FALSE(tips->calls[0].showBtn1);
    EXPECT_FALSE(tips->calls[0].showBtn2);
}

// Each name serves as the asset key, as the prefab's file name under assets/ui and as the prefab's
// name, so it must match the file exactly.
INSTANTIATE_TEST_SUITE_P(BothGrids, BattleEquipGridTest,
                         testing::Values("BattleEquipGridAdapter", "BattleCheatsGridAdapter"));

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
