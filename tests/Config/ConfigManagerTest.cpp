/*
 * Tests how ConfigManager fetches a container through its asset loader, builds a registry from it
 * and publishes that through Tables(). Most tests install bytes with Serve, wait for Init through
 * Result(), and then compare registry pointers to tell a replaced registry from a kept one. The
 * manager's state is static, so the order of Serve and Init calls within a test matters, and the
 * first test counts on no tables being published when it starts.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "Vell/Core/Exception.h"
#include "tests/Config/ConfigFixtures.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

using Oru::App::Config::ConfigManager;

namespace {

class ConfigManagerTest : public Vell::Test::EngineTest {
protected:
    // Serves `bytes` as the asset and counts the requests.
    void Serve(cfg::Bytes bytes) {
        auto shared = ConfigTest::Share(std::move(bytes));
        // The loader hands out the same buffer on each request. It also captures the fixture to
        // record addresses, so it must not be called once the fixture is gone.
        ConfigManager::SetAssetLoader([this, shared](const std::string& address) {
            asked.push_back(address);
            return shared;
        });
    }
    std::vector<std::string> asked;
};

cfg::Bytes WithFunction(int id) {
    // Starts from the minimal container because loading needs a block for every table; Set then
    // swaps in the one under test.
    cfg::ContainerWriter c = ConfigTest::MinimalContainer();
    std::vector<cfg::FunctionCfg> rows(1);
    rows[0].ID = id;
    c.Set("function", cfg::WriteTable(rows));
    return c.Build();
}

TEST_F(ConfigManagerTest, InitLoadsTheContainerByItsAddressAndPublishesTheTables) {
    EXPECT_EQ(ConfigManager::Tables(), nullptr);
    Serve(WithFunction(12));
    ConfigManager::Init().Result();
    // The whole list is compared, so a second request would fail this as well as a wrong address.
    EXPECT_EQ(asked, (std::vector<std::string>{"AllConfigData"}));
    ASSERT_NE(ConfigManager::Tables(), nullptr);
    EXPECT_NE(ConfigManager::Tables()->Function()->GetOrDefault(12), nullptr);
    // The served row has ID 12 and this one ID 0. Both numbers fit in one byte, so the two blocks
    // have the same size.
    EXPECT_EQ(ConfigManager::LoadByteBuf("function").Size(),
              static_cast<std::int32_t>(cfg::WriteTable(std::vector<cfg::FunctionCfg>(1)).size()));
    EXPECT_THROW(ConfigManager::LoadByteBuf("nosuchblock"), cfg::TableFormatError);
}

TEST_F(ConfigManagerTest, ASecondInitReplacesTheRegistry) {
    Serve(WithFunction(1));
    ConfigManager::Init().Result();
    const cfg::Tables* first = ConfigManager::Tables();
    Serve(WithFunction(2));
    ConfigManager::Init().Result();
    // The first registry is still allocated after the swap, so its address cannot have been reused
    // and comparing pointers is enough.
    EXPECT_NE(ConfigManager::Tables(), first);
    EXPECT_EQ(ConfigManager::Tables()->Function()->GetOrDefault(1), nullptr);
    EXPECT_NE(ConfigManager::Tables()->Function()->GetOrDefault(2), nullptr);
}

TEST_F(ConfigManagerTest, AFailedLoadLeavesThePreviousRegistryInstalled) {
    Serve(WithFunction(1));
    ConfigManager::Init().Result();
    const cfg::Tables* good = ConfigManager::Tables();

    cfg::ContainerWriter broken = ConfigTest::MinimalContainer();
    broken.Remove("combat_ffbuyskillcost");
    // The container still parses, since a last block that is too long is cut to what remains; the
    // error comes from the table reading past those bytes.
    cfg::Bytes cut = WithFunction(3);
    cut.resize(cut.size() - 1);  // the last block now runs past the end
    std::vector<std::pair<const char*, cfg::Bytes>> failures = {
        {"missing block", broken.Build()},
        {"block past the end", cut},
        {"bad table",
         [] {
             cfg::ContainerWriter c = ConfigTest::MinimalContainer();
             // A count of two with no rows behind it.
             c.Set("vertical", ConfigTest::Hex("02"));
             return c.Build();
         }()},
    };
    // All cases run against the one good registry, so this also shows that repeated failures do
    // not wear it away. The raw blocks behind LoadByteBuf have to survive along with the tables.
    for (auto& [what, bytes] : failures) {
        Serve(bytes);
        EXPECT_THROW(ConfigManager::Init().Result(), cfg::TableFormatError) << what;
        EXPECT_EQ(ConfigManager::Tables(), good) << what;
        EXPECT_NE(ConfigManager::Tables()->Function()->GetOrDefault(1), nullptr) << what;
        EXPECT_NO_THROW(ConfigManager::LoadByteBuf("function")) << what;
    }
    // Here the loader itself fails. Its exception has to come out through Init's result, again
    // without touching the registry.
    ConfigManager::SetAssetLoader(
        [](const std::string&) -> cfg::SharedBytes { throw Vell::Exception("offline"); });
    EXPECT_THROW(ConfigManager::Init().Result(), Vell::Exception);
    EXPECT_EQ(ConfigManager::Tables(), good);
}

// Models, views and battles keep rows across a second load (a content
// update, a new login): a registry swapped out, by Init or SetTables, stays
// readable (the sanitizer tells), and a container unchanged byte for byte
// keeps the registry built from it instead of building another.
TEST_F(ConfigManagerTest, SwappedOutRegistriesStayReadableAndAnUnchangedReloadKeepsTheRegistry) {
    Serve(WithFunction(1));
    ConfigManager::Init().Result();
    const cfg::Tables* first = ConfigManager::Tables();
    // This row pointer is held across all the swaps below and read again at the end.
    const cfg::FunctionCfg* one = first->Function()->GetOrDefault(1);
    ASSERT_NE(one, nullptr);
    ConfigManager::Init().Result();
    EXPECT_EQ(ConfigManager::Tables(), first) << "the same bytes";
    // A new buffer with the same content, so the comparison must be by bytes and not by buffer
    // address.
    Serve(WithFunction(1));
    ConfigManager::Init().Result();
    EXPECT_EQ(ConfigManager::Tables(), first) << "equal bytes";

    Serve(WithFunction(2));
    ConfigManager::Init().Result();
    EXPECT_NE(ConfigManager::Tables(), first);
    const cfg::Tables* second = ConfigManager::Tables();
    // These tables come from no container. The served bytes are still those behind `second`, so
    // the Init below would wrongly change nothing if it compared bytes alone.
    ConfigManager::SetTables(ConfigTest::TablesWithItems({{7, "Gold"}}));
    const cfg::Tables* set = ConfigManager::Tables();
    const auto& gold = set->Item()->Get(7);
    ConfigManager::Init().Result();
    EXPECT_NE(ConfigManager::Tables(), set) << "Init replaces tables set directly";
    EXPECT_NE(ConfigManager::Tables(), second) << "a new registry, not the one set aside";
    EXPECT_NE(ConfigManager::Tables()->Function()->GetOrDefault(2), nullptr);
    EXPECT_EQ(ConfigManager::Tables()->Item()->GetOrDefault(7), nullptr);
    // The workers finish first, so the old rows are read after any jobs left over from the loads.
    ConfigTest::FinishWorkerJobs();
    EXPECT_EQ(gold.Flag, "Gold");
    EXPECT_EQ(one->ID, 1);
    // The old registry must still work as a whole: its lookup finds the same row object as before
    // the swaps.
    EXPECT_EQ(first->Function()->GetOrDefault(1), one);
}

TEST_F(ConfigManagerTest, EveryTableWithAFewRowsLoads) {
    // One-row tables still get a single row. Most of the check is that Init does not throw, which
    // needs the distinct keys RowMaker gives each row; the sizes below are samples.
    Serve(ConfigTest::FilledContainer(21, 3).Build());
    ConfigManager::Init().Result();
    const cfg::Tables& t = *ConfigManager::Tables();
    EXPECT_EQ(t.Item()->DataList().size(), 3u);
    EXPECT_EQ(t.FFSkillAction()->DataList().size(), 3u);
    EXPECT_EQ(t.GiftReward()->DataList().size(), 3u);
}

TEST_F(ConfigManagerTest, FileLoaderReadsOnlyPlainAddresses) {
    // The directory does not exist, so a plain address gets as far as the file and fails there,
    // while the addresses below are refused for their form with ArgumentError.
    auto loader = ConfigManager::FileAssetLoader("/nonexistent");
    EXPECT_THROW(loader("AllConfigData"), Vell::Exception);
    for (const char* address : {"../AllConfigData", "/etc/passwd", "a/b", ""})
        EXPECT_THROW(loader(address), Vell::ArgumentError) << address;
}

TEST_F(ConfigManagerTest, TheShippedConfigurationLoads) {
    // Compiled from assets/config by the build; the default loader finds it.
    ConfigManager::Init().Result();
    ASSERT_NE(ConfigManager::Tables(), nullptr);
    EXPECT_EQ(ConfigManager::Tables()->Item()->Get(100001).Flag, "Gold");
    EXPECT_EQ(ConfigManager::Tables()->FFVertical()->Gravity(), 980);
}

}  // namespace
