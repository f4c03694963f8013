/*
 * Checks the key-value store behind Prefs: typed reads, saving and reopening, and what happens to
 * a file that can't be read or written. Values change in memory and reach the disk on Save; Open
 * reads them back, or moves a corrupt file aside and starts empty. Most tests use a folder of
 * their own on the real disk, while one swaps in MemoryFileSystem to see the exact operations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Prefs.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's name is part of the folder name, so tests of this suite don't share files.
        dir_ = fs::temp_directory_path() /
               ("vell-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.json";
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the text is on disk when Write returns.
    void Write(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsTest, ValuesSurviveAReopen) {
    {
        auto p = Prefs::Open(file_);
        p->SetInt("level", 42);
        p->SetFloat("volume", 0.1f);
        // The escapes are the UTF-8 bytes of one character beyond ASCII, which must come back
        // unchanged.
        p->SetString("name", "Hero \xE5\x90\x8D");
        p->SetInt("gone", 1);
        p->DeleteKey("gone");
        EXPECT_TRUE(p->Save());
    }
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
    auto q = Prefs::Open(file_);
    EXPECT_EQ(q->GetInt("level"), 42);
    EXPECT_EQ(q->GetFloat("volume"), 0.1f);  // the same float, bit for bit
    EXPECT_EQ(q->GetString("name"), "Hero \xE5\x90\x8D");
    EXPECT_FALSE(q->HasKey("gone"));

    q->DeleteAll();
    // DeleteAll empties the store in memory; it takes this Save for the file to lose its keys as
    // well.
    EXPECT_TRUE(q->Save());
    EXPECT_FALSE(Prefs::Open(file_)->HasKey("level"));
}

TEST_F(PrefsTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    auto p = Prefs::InMemory();
    p->SetFloat("k", 2.5f);
    // There is no conversion between types: the stored 2.5 is not cut to 2, and the caller's 7
    // comes back.
    EXPECT_EQ(p->GetInt("k", 7), 7);
    EXPECT_EQ(p->GetString("k", "d"), "d");
    EXPECT_EQ(p->GetFloat("k"), 2.5f);
    p->SetInt("k", 3);  // the type follows the last write
    EXPECT_EQ(p->GetInt("k"), 3);
    EXPECT_EQ(p->GetFloat("k", -1.0f), -1.0f);
    EXPECT_TRUE(p->Save());  // no file: nothing to write, nothing failed
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideReportedAndTheStoreStartsEmpty) {
    // Each text fails at a different stage: parsing, overall shape, format number, entry type,
    // missing value or number range. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits;
    // -2147483649 is one below the smallest int; 1e300 is far above the largest float, about
    // 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{\"format\":1,\"entries\":{"},
        {"wrong shape", "[1,2,3]"},
        {"unknown format", "{\"format\":9,\"entries\":{}}"},
        {"bad entry", "{\"format\":1,\"entries\":{\"a\":{\"type\":\"int\",\"value\":\"x\"}}}"},
        {"missing value", "{\"format\":1,\"entries\":{\"a\":{\"type\":\"float\"}}}"},
        {"int past 32 bits", "{\"format\":1,\"entries\":{\"a\":{\"type\":\"int\",\"value\":4294967297}}}"},
        {"int under 32 bits", "{\"format\":1,\"entries\":{\"a\":{\"type\":\"int\",\"value\":-2147483649}}}"},
        {"float past its range", "{\"format\":1,\"entries\":{\"a\":{\"type\":\"float\",\"value\":1e300}}}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Without a fresh folder, the copy kept from the previous case would take the name
        // prefs.json.corrupt, and this case's text would land under another name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::ClearEntries();
        Write(text);
        auto p = Prefs::Open(file_);
        EXPECT_FALSE(p->HasKey("a"));
        // The bad file is moved, not copied, so its old name is free for the next save.
        EXPECT_FALSE(fs::exists(file_));
        std::ifstream aside(dir_ / "prefs.json.corrupt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "is corrupt"));
        // The store works on: a new file replaces nothing that was kept aside.
        p->SetInt("a", 1);
        EXPECT_TRUE(p->Save());
        EXPECT_EQ(Prefs::Open(file_)->GetInt("a"), 1);
    }
}

TEST_F(PrefsTest, AnEarlierCorruptCopyIsNotOverwritten) {
    std::ofstream(dir_ / "prefs.json.corrupt") << "first";
    Write("second");
    // Opening alone moves the file aside; no save is needed, so the returned store is dropped.
    Prefs::Open(file_);
    std::ifstream first(dir_ / "prefs.json.corrupt");
    // When the plain name is taken, a number is added to it, and the older copy stays as it was.
    std::ifstream second(dir_ / "prefs.json.corrupt.1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "first");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), "second");
}

TEST_F(PrefsTest, AFailedSaveKeepsTheValuesAndTheOldFile) {
    {
        auto p = Prefs::Open(file_);
        p->SetInt("a", 1);
        ASSERT_TRUE(p->Save());
    }
    auto p = Prefs::Open(file_);
    p->SetInt("a", 2);
    // A folder where the temporary file must go makes the write fail.
    fs::create_directories(dir_ / "prefs.json.tmp");
    // The failure is returned and logged, not thrown; memory holds 2 while the file still holds 1.
    EXPECT_FALSE(p->Save());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Could not write"));
    EXPECT_EQ(p->GetInt("a"), 2);
    EXPECT_EQ(Prefs::Open(file_)->GetInt("a"), 1);
    fs::remove_all(dir_ / "prefs.json.tmp");
    // No value is set again before this retry: a failed save must leave the change pending, or the
    // 2 would never reach the file.
    EXPECT_TRUE(p->Save());
    EXPECT_EQ(Prefs::Open(file_)->GetInt("a"), 2);
}

TEST_F(PrefsTest, WritesGoThroughTheFileSystemInUse) {
    auto memory = std::make_unique<MemoryFileSystem>();
    // Taken before the move gives the file system away. Inside this test the name hides the fs
    // namespace alias.
    MemoryFileSystem& fs = *memory;
    Files::SetSystem(std::move(memory));
    fs.files["/data/prefs.json"] = "garbage";
    auto p = Prefs::Open("/data/prefs.json");
    p->SetInt("a", 1);
    // Makes writes to this path fail, while the rename done by Open has already gone through.
    fs.failWritesEndingWith = "prefs.json";
    EXPECT_FALSE(p->Save());
    fs.failWritesEndingWith.clear();
    EXPECT_TRUE(p->Save());
    // Two operations in all: the rename from Open and the write that succeeded. The refused write
    // is not listed.
    EXPECT_EQ(fs.operations, (std::vector<std::string>{"rename /data/prefs.json /data/prefs.json.corrupt",
                                                       "write /data/prefs.json"}));
    EXPECT_EQ(fs.files["/data/prefs.json.corrupt"], "garbage");
}

TEST_F(PrefsTest, TheGameStoreLivesInTheDataFolder) {
    Files::SetPersistentDataPath(dir_);
    Prefs::SetInstance(Prefs::Open(Files::persistentDataPath() / "prefs.json"));
    Prefs::Instance().SetString("s", "v");
    EXPECT_TRUE(Prefs::Instance().Save());
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json"));
}

}  // namespace
}  // namespace Vell
