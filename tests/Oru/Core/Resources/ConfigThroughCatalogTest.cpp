/*
 * Runs the configuration start against a fake catalog that holds the compiled design data.
 * ThroughResManager is installed as the loader, so the bytes Init waits for come through
 * ResManager and their key is booked there. Two Init calls follow each other, one that succeeds
 * after a delay and one that is made to fail, and the registry pointer is compared across them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "App/Config/ConfigManager.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/TextAsset.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Core::Manager {
namespace {

using Oru::App::Config::ConfigManager;

// The scene start's loader: the container is a text asset of the catalog,
// loaded through the resource manager and kept loaded.
Vell::Task<cfg::SharedBytes> ThroughResManager(std::string address) {
    Vell::Ref<Vell::TextAsset> asset = co_await ResManager::LoadAssetAsync<Vell::TextAsset>(address);
    // Throwing here is what turns a failed load into a faulted Init task, instead of passing an
    // empty buffer on to the reader.
    if (!asset.IsSet()) throw Vell::Exception("The design data \"" + address + "\" could not be loaded");
    co_return std::make_shared<cfg::Bytes>(asset->bytes().begin(), asset->bytes().end());
}

class ConfigThroughCatalogTest : public Vell::Test::EngineTest {};

TEST_F(ConfigThroughCatalogTest, InitAwaitsTheCatalogAndKeepsThePreviousRegistryOnFailure) {
    std::ifstream in(std::string(ORU_BUILD_ASSETS) + "/AllConfigData.bytes", std::ios::binary);
    ASSERT_TRUE(in) << "the compiled design data is part of the build";
    // The parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Vell::FakeAssetProvider::Item item;
    item.key = "AllConfigData";
    item.object = Vell::MakeRef<Vell::TextAsset>(bytes);
    item.mode = Vell::FakeAssetProvider::Mode::AfterFrames;
    // The one-frame delay keeps the first Init pending, so the checks before Frames can see it
    // unfinished and the registry still null.
    item.frames = 1;
    auto fake = Vell::FakeAssetProvider::Install({item});
    ConfigManager::SetAsyncAssetLoader(ThroughResManager);

    Vell::Task<void> init = ConfigManager::Init();
    EXPECT_FALSE(init.IsCompleted());
    EXPECT_EQ(ConfigManager::Tables(), nullptr);
    Frames(2);
    ASSERT_TRUE(init.IsSucceeded());
    cfg::Tables* first = ConfigManager::Tables();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ResManager::IsLoaded("AllConfigData"));  // the asset stays loaded

    // A container that cannot be read leaves the installed registry.
    ResManager::Unload("AllConfigData");
    Frames(1);
    // The key had to be unloaded first: a loaded key is answered from the books, and the failing
    // catalog would never be asked.
    fake->SetMode("AllConfigData", Vell::FakeAssetProvider::Mode::Fail);
    Vell::Task<void> again = ConfigManager::Init();
    Frames(2);
    EXPECT_TRUE(again.IsFaulted());
    EXPECT_EQ(ConfigManager::Tables(), first);
}

}  // namespace
}  // namespace Oru::Core::Manager
