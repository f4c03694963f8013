/*
 * Checks how AppPreferences and SceneSetting get their values: from the shipped assets, from JSON
 * given in code, and from defaults where a field is absent. AppPreferences is loaded by Init and
 * then held as one shared instance, which Instance returns and InstallPreferences replaces.
 * Failing input must leave the values already held as they were.
 */
#include <gtest/gtest.h>

#include "Oru/App/Scenes/SceneSetting.h"
#include "Vell/Core/Log.h"
#include "tests/Oru/App/Startup/StartupFixture.h"

namespace Oru::App::Test {
namespace {

using Settings::AppPreferences;

class SettingsTest : public Vell::Test::EngineTest {};

TEST_F(SettingsTest, ShippedAssetsLoadFromTheCatalogWithTheirValues) {
    Vell::Assets::UseDirectory(RepoRoot() / "assets");
    Vell::Resources::SetRoot(RepoRoot() / "assets");
    auto init = AppPreferences::Init();
    // The frames pass no time, so the load has to finish through the stepping alone, within 50
    // frames.
    ASSERT_TRUE(RunUntilDone(init));
    ASSERT_TRUE(init.IsSucceeded());
    const AppPreferences& p = AppPreferences::Instance();
    EXPECT_EQ(p.general.targetFrameRate, 30);
    EXPECT_EQ(p.general.appVersion, "1.0.0");
    EXPECT_EQ(p.security.encryptionKey, "Tq4WmZ8sVd2NxPb7Ke5GrJa9Lh3YcUf6");
    ASSERT_NE(p.Stats(), nullptr);

    auto scene = Scenes::SceneSetting::Instance();
    ASSERT_TRUE(scene.IsSet());
    EXPECT_FLOAT_EQ(scene->splashDuration, 3.0f);
    EXPECT_EQ(scene->entrySceneAddressableName, "Playground");
    EXPECT_EQ(scene->transitionSceneAddressableName, "Transition");
    // A second call gives the same object, so the asset is not built anew for each caller.
    EXPECT_EQ(Scenes::SceneSetting::Instance().get(), scene.get());
}

TEST_F(SettingsTest, AnEmptyAssetHasTheDefaultsAndABadFieldChangesNothing) {
    auto p = Vell::MakeRef<AppPreferences>();
    p->FromJson(nlohmann::json::object());
    EXPECT_EQ(p->general.targetFrameRate, 30);
    EXPECT_TRUE(p->general.runInBackground);
    EXPECT_FALSE(p->general.multiTouchEnabled);
    EXPECT_TRUE(p->server.enableProdServer);
    EXPECT_TRUE(p->server.enableDynamicServer);
    EXPECT_EQ(p->pay.wechatMiniGameZoneId, "1");
    EXPECT_FALSE(p->stats.has_value());
    EXPECT_FALSE(p->ad.toponRewardVideoIdsForAndroid.has_value());
    EXPECT_TRUE(p->security.encryptionKey.empty());

    // Sets a value other than the default of 30, so that the check after the failed call can tell
    // "unchanged" from "reset".
    p->FromJson({{"general", {{"targetFrameRate", 60}}}});
    EXPECT_THROW(
        p->FromJson({{"general", {{"targetFrameRate", 20}}}, {"server", {{"enableProdServer", "yes"}}}}),
        Vell::FormatError);
    // The failing JSON held a valid frame rate of 20 next to the bad server field. It stays at 60,
    // so an asset is taken whole or not at all.
    EXPECT_EQ(p->general.targetFrameRate, 60);

    auto s = Vell::MakeRef<Scenes::SceneSetting>();
    // A number written as a string is refused, not converted.
    EXPECT_THROW(s->FromJson({{"splashDuration", "3"}}), Vell::FormatError);
    EXPECT_FLOAT_EQ(s->splashDuration, 3.0f);
}

TEST_F(SettingsTest, InstanceBeforeInitFailsAndAMissingAssetKeepsTheHeldOne) {
    // The call is caught by hand because its message is checked as well as its type; FAIL is
    // reached only if nothing was thrown.
    try {
        AppPreferences::Instance();
        FAIL();
    } catch (const Vell::Exception& e) {
        EXPECT_STREQ(e.what(), "AppPreferences is null");
    }
    // The provider has no items, so Init finds no asset and its task faults.
    Vell::FakeAssetProvider::Install({});
    auto& held = InstallPreferences(TestPreferences());
    auto init = AppPreferences::Init();
    ASSERT_TRUE(RunUntilDone(init));
    EXPECT_TRUE(init.IsFaulted());
    // Addresses are compared, so even a new object with equal values would fail here.
    EXPECT_EQ(&AppPreferences::Instance(), &held);
}

// A single entry is used whatever its identifier, while among several the identifier must match
// the application's, com.oru.test in the test settings.
TEST_F(SettingsTest, TheAnalyticsEntryIsChosenByApplicationIdentifier) {
    struct Case {
        const char* name;
        nlohmann::json stats;
        const char* wantNumeriApp;  // null: no entry
        const char* wantLog;
    };
    const auto entry = [](const char* id, const char* app) {
        return nlohmann::json{{"appIdentifier", id}, {"stats", {{"numeriAppIdForAndroid", app}}}};
    };
    const Case cases[] = {
        {"absent", nullptr, nullptr, "StatsSettings don't exist"},
        {"one entry of another app", {entry("other", "A")}, "A", nullptr},
        {"match among two", {entry("other", "A"), entry("com.oru.test", "B")}, "B", nullptr},
        {"no match among two",
         {entry("x", "A"), entry("y", "B")},
         nullptr,
         "Not found StatsSettings by: com.oru.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the log so that an error from an earlier case cannot satisfy this one.
        Vell::Log::ClearEntries();
        nlohmann::json j = TestPreferences();
        j["stats"] = c.stats;
        auto& p = InstallPreferences(j);
        const Settings::StatsSettings* got = p.Stats();
        if (c.wantNumeriApp) {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->numeriAppIdForAndroid, c.wantNumeriApp);
        } else {
            EXPECT_EQ(got, nullptr);
        }
        if (c.wantLog) {
            EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, c.wantLog));
        }
    }
    nlohmann::json j = TestPreferences();
    j["stats"] = {entry("com.oru.test", "A"), entry("com.oru.test", "B")};
    // Two entries with the same matching identifier are an error; the first is not quietly
    // preferred.
    EXPECT_THROW(InstallPreferences(j).Stats(), Vell::InvalidOperationError);
}

}  // namespace
}  // namespace Oru::App::Test
