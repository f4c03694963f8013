/*
 * Builds the surroundings that the screen tests run in. SetUp loads the design data, turns prefab
 * and skeleton files from the repository into assets held in memory, and installs them together
 * with a fake ad provider. Click and Hold then drive a test through that state: one presses a
 * button in an open view, the other fills the bag using the installed tables, so both need SetUp
 * to have run.
 */
#include "tests/Runtime/BattleScreens/ScreensFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/Selectable.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

// Without ORU_ROOT the tests must be started from the repository root, or the asset folders below
// are not found.
std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

}  // namespace

void ScreensFixture::SetUp() {
    EngineTest::SetUp();
    Vell::Screen::SetSize(1080, 2160);
    auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
    // A failure leaves this SetUp at once, before any table or asset is installed.
    ASSERT_TRUE(tables);
    Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
    std::vector<Vell::FakeAssetProvider::Item> items;
    // The iterator does not enter subfolders, which is why the Progression prefab is loaded
    // separately below.
    for (const auto& file : std::filesystem::directory_iterator(RepoRoot() / "assets/ui")) {
        const std::string name = file.path().stem().string();
        // The file name without its extension is both the filter and the asset key. A screen whose
        // name fits none of these needs an entry here or in extraAssets.
        if (!name.starts_with("Battle") && !name.starts_with("Hurt") && !name.starts_with("EliteBox") &&
            name != "UIMask" && name != "UIToast" && name != "WaitingView" && name != "UIPopupText")
            continue;
        Vell::FakeAssetProvider::Item item;
        item.key = name;
        // The parser throws on malformed JSON, so a broken prefab stops the setup instead of being
        // left out.
        item.object = Vell::PrefabLoader::Load(nlohmann::json::parse(std::ifstream(file.path())), name);
        item.kind = "prefab";
        items.push_back(item);
    }
    // The elite auto-play settings, opened from the battle screen.
    {
        const auto file = RepoRoot() / "assets/ui/Progression/EliteChapterAutoTouchPrepareView.json";
        Vell::FakeAssetProvider::Item item;
        item.key = file.stem().string();
        item.object = Vell::PrefabLoader::Load(nlohmann::json::parse(std::ifstream(file)), item.key);
        item.kind = "prefab";
        items.push_back(item);
    }
    // The battle screens' own animations.
    for (const auto& file : std::filesystem::directory_iterator(RepoRoot() / "assets/skeletons")) {
        const std::string name = file.path().stem().string();
        if (!name.starts_with("fx_XinFaBox") && !name.starts_with("PGFX_") && name != "BattleResultSpine")
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of a vector.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        Vell::FakeAssetProvider::Item item;
        item.key = name;
        item.object = Vell::SkeletonDataAsset::FromJson(bytes, name);
        item.kind = "skeleton";
        items.push_back(item);
    }
    Vell::FakeAssetProvider::Item grey;
    grey.key = "UIGreyMat";
    grey.object = Vell::MakeRef<Vell::Material>();
    grey.kind = "material";
    items.push_back(grey);
    // Read only here, so assets added to extraAssets after SetUp have no effect.
    items.insert(items.end(), extraAssets.begin(), extraAssets.end());
    assets = Vell::FakeAssetProvider::Install(std::move(items));
    // The fixture keeps its own pointer to the provider, so a test can change the advert's outcome
    // between clicks.
    GameArchitecture::Interface().RegisterUtility<Oru::App::Ads::IAd>(ad);
}

// Invokes the click event directly and does not check that the button is visible, so a test can
// also press a hidden one. A missing node fails the test but only leaves this function; the caller
// carries on.
void ScreensFixture::Click(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
    const auto node = Find(view, path);
    ASSERT_TRUE(node.IsSet()) << path;
    node->GetComponent<Vell::Button>()->onClick.Invoke();
    Frames(30);
}

// Takes the first table item with the flag and passes it to the item manager as a server response
// with one entry. A flag that matches no item fails the test.
void ScreensFixture::Hold(const std::string& flag, std::int64_t count) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    for (const auto* item : t->Item()->DataList())
        if (item->Flag == flag) {
            ::Server::GetItemInfoDataListResponse list;
            ::App::ItemInfoData* r = list.add_iteminfodatalist();
            r->set_id(item->ID);
            r->set_num(count);
            r->set_flag(flag);
            Common::ItemManager::Instance()->OnItemInfoDataList(list);
            return;
        }
    FAIL() << "no item with flag " << flag;
}

}  // namespace App::Runtime::BattleScreens::Test
