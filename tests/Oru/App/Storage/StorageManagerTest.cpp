/*
 * Runs StorageManager against prepared save files and checks the bytes left on disk as well as the
 * models in memory. Helpers build an enciphered save, put it at the main, tmp or bak path and
 * decode what a run left there. The fixtures then start the manager, change a model, ask for a
 * save and step frames until writing stops. StorageTest covers the local files, including
 * simulated crashes, and CloudStorageTest adds a loopback server and a stored account. Settings
 * with the key have to be installed before anything is enciphered, and an engine reset calls for
 * installing them again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oru/App/Storage/StorageManager.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Files.h"
#include "tests/Oru/App/Net/TransportFixture.h"
#include "tests/Oru/App/Startup/StartupFixture.h"

namespace Oru::App::Storage {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Oru::App::Test::Reply;
using Oru::App::Test::Sent;
using Vell::Test::ScriptedReply;

struct GuideProgress {
    std::vector<int> completed;
    int last = 0;
};
// The macro has to stand in the namespace of its type, since the JSON library finds the generated
// functions by argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GuideProgress, completed, last)

struct Wallet {
    std::int64_t charge = 0;
    // Free text, so that a test can give it bytes that are not UTF-8 and make a save fail.
    std::string note;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Wallet, charge, note)

struct Unmarked {
    int x = 0;
};

// Written as "assembly" in each entry. The JSON literals below spell the same text out, so a
// change here has to be made there too.
constexpr const char* kModule = "Oru.Tests";
constexpr const char* kKey = "test-only save password 01234567";

// The settings with the save's key, and the stored account (none: nullopt).
void Install(std::optional<::Oru::AuthSource> account) {
    nlohmann::json prefs = Oru::App::Test::TestPreferences();
    prefs["security"]["encryptionKey"] = kKey;
    Oru::App::Test::InstallPreferences(prefs);
    // Without an account nothing is stored or cleared here, so a caller that wants a player
    // without one must come from a fresh engine state.
    if (account) {
        Systems::UserInfo info;
        info.userId = 7;
        info.authSource = *account;
        Systems::LoginSystem::SaveLoaderInfo(info);
    }
}

void RegisterModels() {
    // The static runs the registration once per process, although each SetUp and Restart calls
    // this. The tests therefore rely on registrations outliving Engine::ResetForTest.
    static const bool once = [] {
        // The first-start test compares the whole JSON text, which lists Wallet before
        // GuideProgress, the order used here.
        RegisterStorageModel<Wallet>(kModule, "Oru.Tests.Wallet");
        RegisterStorageModel<GuideProgress>(kModule, "Oru.Tests.GuideProgress");
        // Known to the type registry but not registered as a storage model, which separates an
        // unmarked class from an unknown one.
        Core::Extensions::TypeRegistry::Register<Unmarked>(kModule, "Oru.Tests.Unmarked");
        return true;
    }();
    (void)once;
}

ArchiveObject WalletObject(std::int64_t charge) {
    auto w = std::make_shared<Wallet>();
    w->charge = charge;
    return {w, Core::Extensions::TypeRegistry::Of<Wallet>(), kModule, "Oru.Tests.Wallet"};
}

// Encodes a container directly, without Startup, so progress and user id can take values a running
// manager would not write. The save holds a Wallet entry and nothing for GuideProgress.
Bytes SaveOf(std::int32_t progress, std::int64_t userId, std::int64_t charge) {
    ArchiveContainer c;
    c.progress = progress;
    c.userId = userId;
    c.archiveObjects.push_back(WalletObject(charge));
    return StorageManager::EncodeData(c);
}

// Takes raw text, so a test can put malformed JSON under a valid cipher and know that the refusal
// comes from the content.
Bytes Enciphered(const std::string& json) {
    return SaveCipher(StorageManager::ENCRYPTION_KEY()).EncodeBinary(Bytes(json.begin(), json.end()));
}

std::string Text(const Bytes& b) {
    return {b.begin(), b.end()};
}

std::filesystem::path Main() {
    return StorageManager::GetFullPath("save");
}
std::filesystem::path Tmp() {
    return StorageManager::GetFullPath("save.tmp");
}
std::filesystem::path Bak() {
    return StorageManager::GetFullPath("save.bak");
}

void ClearSave() {
    // Includes save.corrupt, the name an unreadable main file is moved to. Tests that loop over
    // cases need this, because files outlive a Restart.
    for (const auto& p : {Main(), Tmp(), Bak(), StorageManager::GetFullPath("save.corrupt")})
        Vell::Files::Delete(p);
}

void Put(const std::filesystem::path& path, const Bytes& bytes) {
    // A fatal assertion returns from this helper alone; the calling test carries on, though it is
    // marked as failed.
    ASSERT_TRUE(Vell::Files::System().WriteAtomic(path, Text(bytes)));
}

// Gives nullopt both for a file that cannot be read and for one that does not decode.
std::optional<ArchiveContainer> Stored(const std::filesystem::path& path) {
    const std::optional<Bytes> bytes = StorageManager::ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return StorageManager::DecodeData(*bytes);
}

std::int64_t StoredCharge(const std::filesystem::path& path) {
    const std::optional<ArchiveContainer> c = Stored(path);
    // The negative results tell failures apart: -1 means no readable save, -2 a save without a
    // Wallet entry. The charges used by these tests are zero or more, so neither can be mistaken
    // for one.
    if (!c) return -1;
    // The entry's data carries no static type, so the name has to match before the cast to Wallet
    // is valid.
    for (const ArchiveObject& o : c->archiveObjects)
        if (o.type == "Oru.Tests.Wallet") return static_cast<const Wallet*>(o.data.get())->charge;
    return -2;
}

std::int64_t Charge() {
    const Wallet* w = StorageManager::GetStorageModel<Wallet>();
    // The model is null as long as no save has been loaded, which shows here as -1.
    return w ? w->charge : -1;
}

// Files in memory that stop changing at a chosen change, as when the process
// dies there: that change and every later one do nothing and fail. A torn
// crash leaves the first half of the write it stopped in.
class CrashingFileSystem final : public Vell::FileSystem {
public:
    explicit CrashingFileSystem(std::shared_ptr<std::map<std::string, std::string>> f)
        : files(std::move(f)) {}

    // Shared with the test, so a second file system built on the same map sees what the first one
    // left, like a disk after a restart.
    std::shared_ptr<std::map<std::string, std::string>> files;
    int changesBeforeCrash = INT_MAX;
    bool torn = false;

    // Reads and existence checks do not count as changes, and they go on working after the crash.
    bool Exists(const std::filesystem::path& file) const override { return files->count(file.string()) > 0; }
    std::optional<std::string> Read(const std::filesystem::path& file) const override {
        const auto it = files->find(file.string());
        if (it == files->end()) return std::nullopt;
        return it->second;
    }
    bool WriteAtomic(const std::filesystem::path& file, std::string_view text) override {
        if (Crashed()) {
            // The counter is -1 just for the change that hit the crash: starting from 0, the test
            // in Crashed() passes and lowers it to -1. The next change lowers it to -2, so one
            // write at most is torn.
            if (torn && changesBeforeCrash == -1)
                (*files)[file.string()] = std::string(text.substr(0, text.size() / 2));
            return false;
        }
        (*files)[file.string()] = std::string(text);
        return true;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // Crashed() comes first, so a rename whose source is missing still uses up one change.
        if (Crashed() || !Exists(from)) return false;
        (*files)[to.string()] = std::move((*files)[from.string()]);
        files->erase(from.string());
        return true;
    }
    bool Remove(const std::filesystem::path& file) override {
        return !Crashed() && files->erase(file.string()) > 0;
    }

private:
    // Counts down on each call. With 2, the first two changes go through (2, then 1) and the third
    // finds 0 and fails, as do those after it.
    bool Crashed() { return changesBeforeCrash-- <= 0; }
};

class StorageTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Wire();
    }
    // Shared by SetUp and Restart, since a reset engine needs its settings and dialogs again. The
    // recorder is new each time, so alerts from before a restart are not counted after it.
    void Wire() {
        RegisterModels();
        Install(std::nullopt);
        dialogs = std::make_shared<RecordingAppDialogs>();
        AppDialogs::Set(dialogs);
    }
    // A process start: everything but the files is new.
    void Restart() {
        Vell::Engine::ResetForTest();
        Wire();
    }
    // Starts and lets the first write go out.
    void Start(std::int64_t userId = 7, bool sync = false) {
        Vell::Task<void> task = StorageManager::Startup("save", userId, sync);
        ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return task.IsCompleted(); }));
        // Result throws if the start faulted, so the test fails here and not at some later
        // expectation.
        task.Result();
        Settle();
    }
    static void Settle() {
        // A requested write may not have begun yet, so checking IsSaving at once could pass too
        // early. Each round gives the loop a frame and then waits, and the repeats take in a write
        // that was asked for during another.
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            ASSERT_TRUE(Vell::Test::StepFramesUntil([] { return !StorageManager::IsSaving(); }));
        }
    }
    static void Save(bool uploadNow = false) {
        StorageManager::SaveData(uploadNow);
        Settle();
    }

    std::shared_ptr<RecordingAppDialogs> dialogs;
};

TEST_F(StorageTest, StartupRefusesABlankNameOrAUserIdBelowOne) {
    struct Case {
        const char* filename;
        std::int64_t userId;
        const char* message;
    } cases[] = {
        {"   ", 7, "请提供有效的 filename"},
        {"", 7, "请提供有效的 filename"},
        {"save", 0, "请提供有效的 userId (Parameter 'userId')"},
        {"save", -3, "请提供有效的 userId (Parameter 'userId')"},
        {"save", 7, "The save's key is not configured (security.encryptionKey)"},
    };
    for (const Case& c : cases) {
        // Clears the key for the blank names as well. They still expect the filename message, so
        // the name is checked before the key. No later row puts the key back, which shows the same
        // for the user id.
        if (c.userId == 7)
            Oru::App::Test::InstallPreferences(Oru::App::Test::TestPreferences())
                .security.encryptionKey.clear();
        Vell::Task<void> task = StorageManager::Startup(c.filename, c.userId, false);
        // No frame has been stepped, so the refusal has to come within the call itself.
        ASSERT_TRUE(task.IsFaulted()) << c.filename << c.userId;
        try {
            task.Result();
        } catch (const Vell::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Gives a save loop that was started in spite of the refusal time to write a file.
    Frames(3);
    EXPECT_FALSE(StorageManager::FileExists("save"));
}

TEST_F(StorageTest, FirstStartWritesDefaultsAndLaterWritesKeepThePreviousFileAsBackup) {
    // Cut to 32 signed bits this id would become -1294967296, so both the JSON text and the second
    // start would show a narrowed field.
    const std::int64_t bigUser = 3000000000;  // above 2^31
    Start(bigUser);
    ASSERT_NE(StorageManager::GetStorageModel<GuideProgress>(), nullptr);
    EXPECT_EQ(StorageManager::Progress(), 1);
    // Kept as raw bytes, to compare with the backup after the next save.
    const Bytes first = *StorageManager::ReadAllBytes(Main());
    const std::string json = Text(SaveCipher(StorageManager::ENCRYPTION_KEY()).DecodeBinary(first));
    // Compares the exact text, which fixes field names, field order and the default values of each
    // model.
    EXPECT_EQ(
        json,
        R"({"progress":1,"userId":3000000000,"archiveObjects":[)"
        R"({"data":{"charge":0,"note":""},"assembly":"Oru.Tests","type":"Oru.Tests.Wallet"},)"
        R"({"data":{"completed":[],"last":0},"assembly":"Oru.Tests","type":"Oru.Tests.GuideProgress"}]})");

    StorageManager::GetStorageModel<Wallet>()->charge = 1999;
    Save();
    EXPECT_EQ(Stored(Main())->progress, 2);
    EXPECT_EQ(StoredCharge(Main()), 1999);
    EXPECT_EQ(*StorageManager::ReadAllBytes(Bak()), first);
    // The tmp file stays behind after a finished save and equals the main file, so it can serve as
    // the first fallback.
    EXPECT_EQ(StorageManager::ReadAllBytes(Tmp()), StorageManager::ReadAllBytes(Main()));

    Restart();
    Start(bigUser);
    EXPECT_EQ(Charge(), 1999);
    // The start loads progress 2 and its own first write raises it to 3.
    EXPECT_EQ(StorageManager::Progress(), 3);
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(StorageTest, AnUnreadableMainFileFallsBackToTmpThenBak) {
    // The charge identifies the file a load came from: 40 is the older save, 50 the newer.
    const Bytes older = SaveOf(4, 7, 40), newer = SaveOf(5, 7, 50);
    Bytes cut(older.begin(), older.begin() + 40), tampered = older;
    // XOR with a nonzero value changes the byte whatever it held. The index needs a save longer
    // than 100 bytes.
    tampered[100] ^= 0x5A;
    struct Case {
        const char* name;
        // A nullopt leaves that file absent, which differs from a file that is present but
        // unreadable.
        std::optional<Bytes> main, tmp, bak;
        std::int64_t charge;
        bool movedAside;
    } cases[] = {
        {"main deleted", std::nullopt, std::nullopt, older, 40, false},
        {"main cut to 40 bytes", cut, std::nullopt, older, 40, true},
        {"main tampered", tampered, std::nullopt, older, 40, true},
        {"write stopped before its last rename", std::nullopt, newer, older, 50, false},
        {"torn tmp", std::nullopt, Bytes(newer.begin(), newer.begin() + 70), older, 40, false},
        {"nothing readable", cut, cut, cut, 0, true},
    };
    for (const Case& c : cases) {
        Restart();
        ClearSave();
        if (c.main) Put(Main(), *c.main);
        if (c.tmp) Put(Tmp(), *c.tmp);
        if (c.bak) Put(Bak(), *c.bak);
        // Charge 50 exists just in the newer save, which a row can hold only as tmp; the other
        // restored rows come from bak.
        const std::optional<Bytes> used = c.charge == 50 ? c.tmp : c.bak;

        // Calls Startup directly, because Start() would let the first write go out and replace the
        // restored main file before it is compared.
        Vell::Task<void> task = StorageManager::Startup("save", 7, false);
        ASSERT_TRUE(task.IsCompleted()) << c.name;
        EXPECT_EQ(Charge(), c.charge) << c.name;
        if (c.charge != 0) {
            EXPECT_EQ(StorageManager::ReadAllBytes(Main()), used) << c.name << ": restored byte for byte";
        }
        const std::optional<Bytes> aside =
            StorageManager::ReadAllBytes(StorageManager::GetFullPath("save.corrupt"));
        // Only an unreadable main file is set aside. The torn tmp row has a bad tmp and no main
        // file, and expects no save.corrupt.
        EXPECT_EQ(aside.has_value(), c.movedAside) << c.name;
        if (c.movedAside) {
            EXPECT_EQ(*aside, *c.main) << c.name;
        }
    }
}

TEST_F(StorageTest, AnotherUsersSaveShowsTheCheatAlertAndNeverLoads) {
    // The save belongs to user 8 while the start below is for user 7.
    Put(Main(), SaveOf(3, 8, 10));
    const Bytes before = *StorageManager::ReadAllBytes(Main());
    Vell::Task<void> task = StorageManager::Startup("save", 7, false);
    Frames(30);
    // The start stays pending instead of faulting, so nothing that waits for it can go on with the
    // other user's data.
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    const AlertParam& alert = dialogs->alerts[0];
    EXPECT_EQ(alert.content, "检测到您的存档数据存在作弊行为！");
    EXPECT_EQ(alert.btnConfirmText, "退出游戏");
    EXPECT_TRUE(alert.onlyOneButton);
    EXPECT_TRUE(alert.dontCloseOnConfirm);
    EXPECT_EQ(StorageManager::GetStorageModel<Wallet>(), nullptr);
    // Neither the loop, a hide nor quitting writes over the other user's file.
    StorageManager::SaveData(true);
    // Losing focus starts a write at once after a normal load, so it is the quickest way to
    // overwrite the file by mistake.
    Vell::Application::SetFocus(false);
    Frames(5);
    alert.btnConfirmCallback();
    EXPECT_TRUE(Vell::Application::isQuitting());
    EXPECT_EQ(*StorageManager::ReadAllBytes(Main()), before);
}

TEST_F(StorageTest, EntriesOfUnknownOrUnmarkedClassesAreLoggedAndDropped) {
    // In order: an unknown module, an unknown type in a known module, a registered but unmarked
    // type, a marked type with a field of the wrong kind, an entry that is no object, and one good
    // entry. Placing the good one last shows that loading goes on past each failure.
    Put(Main(),
        Enciphered(
            R"({"progress":9,"userId":7,"archiveObjects":[)"
            R"({"data":{},"assembly":"Evil.Module","type":"Evil.Payload"},)"
            R"({"data":{},"assembly":"Oru.Tests","type":"Oru.Tests.Missing"},)"
            R"({"data":{"x":1},"assembly":"Oru.Tests","type":"Oru.Tests.Unmarked"},)"
            R"({"data":{"completed":"many"},"assembly":"Oru.Tests","type":"Oru.Tests.GuideProgress"},)"
            R"(7,)"
            R"({"data":{"charge":12,"note":"n"},"assembly":"Oru.Tests","type":"Oru.Tests.Wallet"}]})"));
    Start();
    EXPECT_EQ(Charge(), 12);
    EXPECT_EQ(StorageManager::Progress(), 10);
    // The bare 7 has no type name to log, so it is missing from this list.
    for (const char* logged :
         {"Evil.Payload存档数据存在错误：", "Oru.Tests.Missing存档数据存在错误：",
          "Oru.Tests.Unmarked存档数据存在错误：", "Oru.Tests.GuideProgress存档数据存在错误："})
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, logged)) << logged;
    std::vector<std::string> types;
    const std::optional<ArchiveContainer> written = Stored(Main());
    for (const ArchiveObject& o : written->archiveObjects) types.push_back(o.type);
    // The first write drops the refused entries from the file. GuideProgress is back as a model
    // with default values, because its own entry was refused.
    EXPECT_EQ(types, (std::vector<std::string>{"Oru.Tests.Wallet", "Oru.Tests.GuideProgress"}));

    EXPECT_EQ(StorageManager::GetStorageModel<Unmarked>(), nullptr);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "存档数据类型需 'StorageModelAttribute' 特性进行标记"));
}

TEST(StorageContainerTest, MalformedRootsGiveNothingWithoutALog) {
    Vell::Engine::ResetForTest();
    RegisterModels();
    Install(std::nullopt);
    // Beyond text that is no object at all, the rows cover a missing field, wrong kinds and
    // numbers out of range. 4294967296 is 2^32 and would turn into 0 if cut to 32 bits;
    // 18446744073709551615 would turn into -1 as a signed 64-bit id.
    const std::vector<std::string> bad = {
        "not json",
        "[1,2]",
        R"({"userId":7,"archiveObjects":[]})",
        R"({"progress":"1","userId":7,"archiveObjects":[]})",
        R"({"progress":1.5,"userId":7,"archiveObjects":[]})",
        R"({"progress":4294967296,"userId":7,"archiveObjects":[]})",
        R"({"progress":1,"userId":18446744073709551615,"archiveObjects":[]})",
        R"({"progress":1,"userId":7,"archiveObjects":{}})",
    };
    for (const std::string& text : bad) {
        // Emptied for each text, so the check below sees just what this conversion logged.
        Vell::Log::ClearEntries();
        EXPECT_FALSE(StorageManager::ConvertToArchiveContainer(Bytes(text.begin(), text.end()))) << text;
        EXPECT_TRUE(Vell::Log::Entries().empty()) << text;
        EXPECT_FALSE(StorageManager::DecodeData(Enciphered(text))) << text;
    }
    EXPECT_FALSE(StorageManager::ConvertToArchiveContainer({}));
    EXPECT_FALSE(StorageManager::DecodeData(Bytes(95, 1)));
    EXPECT_FALSE(StorageManager::DecodeData(SaveCipher("other password").EncodeBinary(SaveOf(1, 7, 1))));
    // Negative numbers that fit their fields decode as they are; the rule that a user id starts at
    // 1 belongs to Startup.
    const std::optional<ArchiveContainer> ok = StorageManager::DecodeData(SaveOf(-2, -5, 3));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->progress, -2);
    EXPECT_EQ(ok->userId, -5);
    Vell::Engine::ResetForTest();
}

// A number the model's integer fields cannot hold refuses its entry with the
// field named, before any cast; the save's other entries read as stored.
TEST(StorageContainerTest, NumbersNoIntegerFieldHoldsRefuseTheirEntry) {
    Vell::Engine::ResetForTest();
    RegisterModels();
    Install(std::nullopt);
    struct Case {
        const char* wallet;
        const char* guide;
        const char* logged;
    };
    // 90000000000000000009 is above the largest unsigned 64-bit value, so the JSON library holds
    // it as a floating-point number, and casting that to an integer field would be undefined. 2.5
    // is in range but has a fraction. The last row expects the index of the bad list element in
    // the log.
    const std::vector<Case> cases = {
        {R"({"charge":90000000000000000009,"note":"n"})", R"({"completed":[1],"last":2})", "data.charge"},
        {R"({"charge":-1e30,"note":"n"})", R"({"completed":[1],"last":2})", "data.charge"},
        {R"({"charge":2.5,"note":"n"})", R"({"completed":[1],"last":2})", "data.charge"},
        {R"({"charge":5,"note":"n"})", R"({"completed":[1,90000000000000000009],"last":2})",
         "data.completed[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Vell::Log::ClearEntries();
        // Each text pairs one refused entry with one good entry, so exactly one has to be left.
        const std::string text = std::string(R"({"progress":1,"userId":7,"archiveObjects":[{"data":)") +
                                 c.wallet + R"(,"assembly":"Oru.Tests","type":"Oru.Tests.Wallet"},{"data":)" +
                                 c.guide + R"(,"assembly":"Oru.Tests","type":"Oru.Tests.GuideProgress"}]})";
        const std::optional<ArchiveContainer> read =
            StorageManager::ConvertToArchiveContainer(Bytes(text.begin(), text.end()));
        ASSERT_TRUE(read);
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, c.logged));
        ASSERT_EQ(read->archiveObjects.size(), 1u);
        const ArchiveObject& kept = read->archiveObjects[0];
        // Wallet survives in the last row alone; in the others the guide entry is the one kept.
        if (kept.type == "Oru.Tests.Wallet") {
            EXPECT_EQ(static_cast<const Wallet*>(kept.data.get())->charge, 5);
        } else {
            const auto* guide = static_cast<const GuideProgress*>(kept.data.get());
            EXPECT_EQ(guide->completed, std::vector<int>{1});
            EXPECT_EQ(guide->last, 2);
        }
    }
    Vell::Engine::ResetForTest();
}

// The process dies before the k-th change of a save's file sequence (write
// the new copy, copy the main file over the backup, copy the new one over the
// main file): the next start loads the newest save or the one before it,
// never nothing.
TEST_F(StorageTest, ACrashAtEachStepOfASaveLeavesTheNewestOrThePreviousSave) {
    // Torn at 0 or 1, the half-written file is tmp or bak and the main file still holds charge 1.
    // Untorn at 2, the main file has not been touched, so 1 loads although tmp is newer. Torn at
    // 2, the main file is unreadable and the complete tmp gives 2. At 3 all changes went through.
    struct Case {
        int changesBeforeCrash;
        bool torn;
        std::int64_t loaded;
    } cases[] = {
        {0, false, 1}, {0, true, 1}, {1, false, 1}, {1, true, 1}, {2, false, 1}, {2, true, 2}, {3, false, 2},
    };
    for (const Case& c : cases) {
        Restart();
        auto files = std::make_shared<std::map<std::string, std::string>>();
        auto fs = std::make_unique<CrashingFileSystem>(files);
        // Ownership moves to Vell::Files on the next line. The raw pointer is used only until the
        // restart below, before another system is installed.
        CrashingFileSystem* crashing = fs.get();
        Vell::Files::SetSystem(std::move(fs));
        Start();
        StorageManager::GetStorageModel<Wallet>()->charge = 1;
        Save();
        ASSERT_EQ(StoredCharge(Main()), 1);

        StorageManager::GetStorageModel<Wallet>()->charge = 2;
        // Set after the first two writes, so the countdown covers just the save under test.
        crashing->changesBeforeCrash = c.changesBeforeCrash;
        crashing->torn = c.torn;
        Save();

        Restart();
        // The same files under a new system whose crash limit is back at its default, so the
        // restarted process can write.
        Vell::Files::SetSystem(std::make_unique<CrashingFileSystem>(files));
        Start();
        EXPECT_EQ(Charge(), c.loaded)
            << "crash before change " << c.changesBeforeCrash << (c.torn ? " torn" : "");
        EXPECT_TRUE(dialogs->alerts.empty());
    }
}

TEST_F(StorageTest, AFailingWriteKeepsTheLoopAndTheFilesAlive) {
    Start();
    const Bytes before = *StorageManager::ReadAllBytes(Main());
    // The byte 0xff cannot occur in UTF-8, so this note cannot be turned into valid JSON text.
    StorageManager::GetStorageModel<Wallet>()->note = "\xff\xfe not UTF-8";
    Save();
    // A flag left set by the failure would make each later Settle wait in vain.
    EXPECT_FALSE(StorageManager::IsSaving());
    EXPECT_EQ(*StorageManager::ReadAllBytes(Main()), before);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Exception, "Save failed"));

    StorageManager::GetStorageModel<Wallet>()->note = "fine";
    StorageManager::GetStorageModel<Wallet>()->charge = 5;
    // This write succeeds only if the loop survived the exception.
    Save();
    EXPECT_EQ(StoredCharge(Main()), 5);
}

TEST_F(StorageTest, LosingFocusWritesAtOnce) {
    Start();
    StorageManager::GetStorageModel<Wallet>()->charge = 77;
    Vell::Application::SetFocus(false);
    // Started by the notice itself, not at the loop's next turn.
    EXPECT_TRUE(StorageManager::IsSaving());
    ASSERT_TRUE(Vell::Test::StepFramesUntil([] { return !StorageManager::IsSaving(); }));
    EXPECT_EQ(StoredCharge(Main()), 77);
}

// The cloud side, against the archive endpoint on a loopback server.
class CloudStorageTest : public Oru::App::Test::TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        RegisterModels();
        Install(auth);
        // The throttling test counts its 600 s windows from this time.
        Core::Utils::TimeUtil::SetServerTime(1000);
        // Progress 0 stands for no save in the cloud.
        ScriptInfo(0);
        server.On("POST", "/api/v1/archive/UploadArchive", ScriptedReply::Ok(Reply(0)));
    }
    // Scripts the description and the archive together, with the hash taken from the same body, so
    // the two agree unless a test replaces the blob afterwards.
    void ScriptInfo(std::int32_t progress, int errCode = 0, std::string body = "") {
        server.On("GET", "/archive/blob", ScriptedReply::Ok(body));
        server.On("POST", "/api/v1/archive/GetArchiveInfo",
                  ScriptedReply::Ok(Reply(errCode, 0, [&](::Server::ServerMessage& sm) {
                      auto* info = sm.mutable_getarchiveinforeply();
                      info->set_progress(progress);
                      info->set_url(server.Url("/archive/blob"));
                      info->set_hash(Vell::Md5::Hex(std::string_view(body)));
                  })));
    }
    std::size_t Count(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path == path;
        return n;
    }
    std::size_t Uploads() const { return Count("/api/v1/archive/UploadArchive"); }
    // Separate from Start, so a test can look at a start that is still waiting.
    Vell::Task<void> Begin() { return StorageManager::Startup("save", 7, true); }
    void Start() {
        Vell::Task<void> task = Begin();
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
        task.Result();
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            ASSERT_TRUE(Until([] { return !StorageManager::IsSaving(); }));
        }
    }
    void Save(bool uploadNow) {
        StorageManager::SaveData(uploadNow);
        Settle();
    }

    // Read by SetUp, so a test that changes it has to run TearDown and SetUp again for it to
    // count.
    std::optional<::Oru::AuthSource> auth = ::Oru::AuthSource_TapTap;
};

TEST_F(CloudStorageTest, TheNewerOfTheLocalAndTheCloudSaveIsUsed) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> local;
        std::int32_t cloud;
        std::int64_t charge;
    } cases[] = {
        {"local 5, cloud 7", 5, 7, 700},
        {"local 7, cloud 5", 7, 5, 7},
        {"no local save, cloud 5", std::nullopt, 5, 500},
        {"local 5, no cloud save", 5, 0, 5},
    };
    for (const Case& c : cases) {
        // Run by hand for each row, to give it a fresh fixture state; the framework's own pair
        // still encloses the whole loop.
        TearDown();
        SetUp();
        ClearSave();
        // The local charge equals its progress and the cloud charge is 100 times its progress, so
        // the loaded charge tells which side won.
        if (c.local) Put(Main(), SaveOf(*c.local, 7, *c.local));
        ScriptInfo(c.cloud, 0, Text(SaveOf(c.cloud, 7, c.cloud * 100)));
        Start();
        EXPECT_EQ(Charge(), c.charge) << c.name;
        // A save taken from the cloud also has to end up in the main file.
        EXPECT_EQ(StoredCharge(Main()), c.charge) << c.name;
    }
}

TEST_F(CloudStorageTest, AFailedDownloadAlertsAndRetriesUntilItPasses) {
    const std::string good = Text(SaveOf(6, 7, 600));
    struct Case {
        const char* name;
        int infoErrCode;
        std::string body;
    } cases[] = {
        {"description request refused", 1, good},
        {"archive does not match its hash", 0, "not the archive"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ClearSave();
        ScriptInfo(6, c.infoErrCode, good);
        if (c.infoErrCode == 0)  // the body served differs from the one hashed
            server.On("GET", "/archive/blob", ScriptedReply::Ok(c.body));
        Vell::Task<void> task = Begin();
        ASSERT_TRUE(Until([&] { return !dialogs->alerts.empty(); })) << c.name;
        // A few more frames show that the start goes on waiting until the button is pressed.
        Frames(5);
        EXPECT_FALSE(task.IsCompleted()) << c.name;
        EXPECT_EQ(dialogs->alerts[0].content, "存档下载失败，请检查网络连接是否正常！");
        EXPECT_EQ(dialogs->alerts[0].btnConfirmText, "重试");
        EXPECT_TRUE(dialogs->alerts[0].onlyOneButton);
        // Nothing is written while the load waits.
        Vell::Application::SetFocus(false);
        EXPECT_FALSE(Vell::Files::Exists(Main())) << c.name;

        // The server has to answer correctly before the callback runs, since that starts the
        // retry. The task from the first attempt is the one that then completes.
        ScriptInfo(6, 0, good);
        dialogs->alerts[0].btnConfirmCallback();
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); })) << c.name;
        task.Result();
        EXPECT_EQ(Charge(), 600) << c.name;
    }
}

TEST_F(CloudStorageTest, UploadsAreThrottledAndEveryAttemptStartsTheWindow) {
    Start();  // the first write uploads at once
    EXPECT_EQ(Uploads(), 1u);
    const auto sent = Sent(server.Requests().back()).uploadarchivereq();
    EXPECT_EQ(sent.progress(), 1);
    EXPECT_EQ(sent.userid(), 7);
    EXPECT_EQ(StorageManager::DecodeData(Bytes(sent.data().begin(), sent.data().end()))->progress, 1);

    // Exactly 600 s after the upload at 1000, which still counts as inside the window.
    Core::Utils::TimeUtil::SetServerTime(1600);
    Save(false);
    EXPECT_EQ(Uploads(), 1u) << "within 600 s of the last upload";
    Save(true);
    EXPECT_EQ(Uploads(), 2u) << "an immediate upload ignores the window";

    const std::string describe = "/api/v1/archive/GetArchiveInfo";
    // The immediate upload at 1600 started a new window, so 2201 is the first whole second past
    // it. The description is refused and no upload follows.
    Core::Utils::TimeUtil::SetServerTime(2201);
    ScriptInfo(0, 1);
    Save(false);
    EXPECT_EQ(Uploads(), 2u);
    const std::size_t described = Count(describe);
    ScriptInfo(0);
    Core::Utils::TimeUtil::SetServerTime(2202);
    Save(false);
    // One second after the refused description not even a new description is requested, so the
    // window is checked before the server is asked.
    EXPECT_EQ(Count(describe), described) << "the failed description started the window";
    EXPECT_EQ(Uploads(), 2u);

    server.On("POST", "/api/v1/archive/UploadArchive", ScriptedReply::Ok(Reply(3)));
    // 601 s after the attempt at 2201. The upload is sent and refused, and it counts as a request
    // all the same.
    Core::Utils::TimeUtil::SetServerTime(2802);
    Save(false);
    EXPECT_EQ(Uploads(), 3u);
    server.On("POST", "/api/v1/archive/UploadArchive", ScriptedReply::Ok(Reply(0)));
    Core::Utils::TimeUtil::SetServerTime(2803);
    Save(false);
    EXPECT_EQ(Uploads(), 3u) << "the failed upload started the window too";

    // The next save raises the local progress by one, which makes it equal to the cloud's, and an
    // equal cloud save is not replaced.
    ScriptInfo(StorageManager::Progress() + 1);
    Save(true);
    EXPECT_EQ(Uploads(), 3u) << "the cloud is as new as the local save";
    EXPECT_EQ(Stored(Main())->progress, StorageManager::Progress());
}

TEST_F(CloudStorageTest, VisitorsAndPlayersWithoutAnAccountNeverUpload) {
    for (std::optional<::Oru::AuthSource> who :
         {std::optional(::Oru::AuthSource_Visitor), std::optional<::Oru::AuthSource>()}) {
        auth = who;
        TearDown();
        SetUp();
        ClearSave();
        Start();
        Save(true);
        EXPECT_EQ(Uploads(), 0u);
        // Local saving goes on without uploads: the start writes progress 1 and the requested save
        // 2.
        EXPECT_EQ(Stored(Main())->progress, 2);
    }
}

TEST_F(CloudStorageTest, RequestsDuringAWriteCostExactlyOneMoreWrite) {
    Start();
    const std::int32_t start = StorageManager::Progress();
    // The description request stays unanswered, which keeps the write in progress while more
    // requests come in.
    server.On("POST", "/api/v1/archive/GetArchiveInfo", ScriptedReply::Hold());
    StorageManager::SaveData(true);
    ASSERT_TRUE(Until([] { return StorageManager::IsSaving(); }));
    for (int i = 0; i < 3; ++i) StorageManager::SaveData(false);
    // Replaces the held answer before the release, so a later description request would not hang.
    ScriptInfo(0);
    server.Release();
    Settle();
    // Leaves room for a surplus third write to show up in the progress.
    Frames(10);
    // One step for the held write and one for the three requests made during it, which are merged.
    EXPECT_EQ(StorageManager::Progress(), start + 2);
    EXPECT_EQ(Stored(Main())->progress, start + 2);
}

}  // namespace
}  // namespace Oru::App::Storage
