#include <gtest/gtest.h>

#include <fstream>

#include "Oru/App/Storage/KeyValue/PersistentStorage.h"
#include "Oru/App/Storage/KeyValue/PlayerPrefsStorage.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Core/Text/Base64.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Core::Storage {
namespace {

struct Progress {
    int level = 0;
    std::string name;
    std::vector<int> items;
    bool operator==(const Progress&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, level, name, items)

class KeyValueStorageTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(Vell::Files::persistentDataPath() / "UserData");
    }
    // Raw content stored under the name, as the storage keeps it.
    static void Plant(IStorage& storage, const std::string& name, const std::string& text) {
        if (dynamic_cast<PlayerPrefsStorage*>(&storage))
            PlayerPrefs::SetString(name, text);
        else
            std::ofstream(storage.GetFullPath(name), std::ios::binary) << text;
    }

    PersistentStorage files;
    PlayerPrefsStorage prefs;
    std::vector<IStorage*> both{&files, &prefs};
};

TEST_F(KeyValueStorageTest, ObjectsRoundTripAndMissingNamesGiveADefault) {
    const Progress saved{12, "ward", {3, 1, 4}};
    for (IStorage* storage : both) {
        EXPECT_EQ(storage->Deserialize<Progress>("never"), Progress{});
        EXPECT_FALSE(storage->FileExists("p"));
        storage->Serialize("p", saved);
        EXPECT_TRUE(storage->FileExists("p"));
        EXPECT_EQ(storage->Deserialize<Progress>("p"), saved);
        storage->Delete("p");
        storage->Delete("never");
        EXPECT_FALSE(storage->FileExists("p"));
        EXPECT_EQ(storage->Deserialize<Progress>("p"), Progress{});
    }
    EXPECT_TRUE(PlayerPrefs::HasKey("p"));  // the preference stays, emptied
    EXPECT_EQ(prefs.GetFullPath("p"), "");
    EXPECT_EQ(files.GetFullPath("p"), (Vell::Files::persistentDataPath() / "UserData" / "p").string());
}

TEST_F(KeyValueStorageTest, ASmallerObjectLeavesNoBytesOfTheOldOne) {
    files.Serialize("p", Progress{999999, std::string(200, 'x'), {1, 2, 3, 4, 5}});
    files.Serialize("p", Progress{1, "a", {}});
    EXPECT_EQ(*Vell::Files::ReadAllText(files.GetFullPath("p")), R"({"items":[],"level":1,"name":"a"})");
}

TEST_F(KeyValueStorageTest, UnreadableContentFailsCleanly) {
    // Numbers no integer field holds are refused before any cast: a whole
    // number past 64 bits (read as a float) and a fraction.
    const std::vector<std::string> bad = {"not json",
                                          R"({"level":"high","name":"a","items":[]})",
                                          "[1,2]",
                                          R"({"level":90000000000000000009,"name":"a","items":[]})",
                                          R"({"level":2.5,"name":"a","items":[]})",
                                          R"({"level":1,"name":"a","items":[1e300]})"};
    for (IStorage* storage : both)
        for (const std::string& text : bad) {
            const bool isPrefs = storage == &prefs;
            Plant(*storage, "p", isPrefs ? Vell::Base64::Encode(text) : text);
            EXPECT_THROW(storage->Deserialize<Progress>("p"), StorageError) << text;
        }
    PlayerPrefs::SetString("p", "***not base64***");
    EXPECT_THROW(prefs.Deserialize<Progress>("p"), StorageError);
}

TEST_F(KeyValueStorageTest, WriteFailuresReachTheCallerButSchemaFailuresAreLogged) {
    std::filesystem::remove_all(Vell::Files::persistentDataPath() / "UserData");
    EXPECT_THROW(files.Serialize("p", Progress{}), StorageError);

    PlayerPrefs::SetString("p", Vell::Base64::Encode(R"({"items":[],"level":2,"name":"kept"})"));
    EXPECT_NO_THROW(prefs.Serialize("p", Progress{3, "bad \xff utf-8", {}}));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "could not serialise"));
    EXPECT_EQ(prefs.Deserialize<Progress>("p").name, "kept");
}

}  // namespace
}  // namespace Oru::Core::Storage
