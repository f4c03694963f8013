/*
 * Exercises content read from real files: each test writes files and a catalog that lists them,
 * points the engine at the folder, and steps frames until the operations finish. The base fixture
 * supplies the folder, the settings type and the catalog writer; the derived ones add a remote
 * source, the built-in resources and a loopback HTTP server. Files and catalog have to be in place
 * before the folder is put to use. Remote content follows a fixed path: check for a newer catalog,
 * apply the result of that check, download, then load.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Vell/Assets/Assets.h"
#include "Vell/Assets/DirectoryAssetProvider.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Assets/ScriptableAsset.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Platform/Audio/AudioClip.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

namespace fs = std::filesystem;

// Settings type used by the catalogs' "settings" entries.
struct Tuning : ScriptableAsset {
    int speed = 1;
    std::string title = "default";
    // Each key falls back to the member's present value, so {"speed": 5} changes speed and leaves
    // title at "default". A key that is there with the wrong type, such as the text "fast" for
    // speed, makes nlohmann throw.
    void FromJson(const nlohmann::json& j) override {
        speed = j.value("speed", speed);
        title = j.value("title", title);
    }
};

// Replaces any earlier content. The temporary stream is closed at the end of its statement, so the
// bytes can be read back by the next line. Binary mode matters for the WAV data and for files
// compared by size and hash.
void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Builds a silent mono 16-bit PCM file in memory. At two bytes per sample, Wav(8000, 2) has 8000 *
// 2 * 2 = 32000 data bytes, and the RIFF size field holds 36 more, 32036.
std::string Wav(int rate, int seconds) {
    // Writes the low byte first, as WAV requires, by shifting, so the result does not depend on
    // the byte order of the machine.
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t data = static_cast<std::uint32_t>(rate * 2 * seconds);
    return "RIFF" + le32(36 + data) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
           le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data) + std::string(data, '\0');
}

class DirectoryCatalogTest : public Test::EngineTest {
protected:
    // The class name registered here is what a "settings" entry refers to in its "class" field;
    // without it the Tuning entries could not be built.
    void SetUp() override {
        EngineTest::SetUp();
        root = Files::persistentDataPath() / "content";
        ScriptableAssetRegistry::Register<Tuning>("Tuning");
    }
    // Only writes the file; the engine learns of it through a later UseDirectory. nlohmann turns a
    // braced list of string-keyed pairs into an object and other lists into an array, so callers
    // pass a list of such objects.
    void Catalog(const nlohmann::json& entries, const std::string& version = "1") {
        Write(root / "catalog.json", nlohmann::json{{"version", version}, {"entries", entries}}.dump());
    }
    fs::path root;
};

TEST_F(DirectoryCatalogTest, LoadsEachKindAtTheNextPump) {
    Write(root / "text/hello.txt", "hello");
    Write(root / "cfg/tuning.json", R"({"speed": 5})");
    Write(root / "ui/icons.json",
          R"({"sprites": [{"name": "star", "rect": [0, 0, 16, 16], "border": [1, 2, 3, 4]}]})");
    Write(root / "sfx/click.wav", Wav(8000, 2));
    Catalog({{{"address", "Hello"}, {"file", "text/hello.txt"}, {"kind", "text"}},
             {{"address", "Tuning"}, {"file", "cfg/tuning.json"}, {"kind", "settings"}, {"class", "Tuning"}},
             {{"address", "Icons"}, {"file", "ui/icons.json"}, {"kind", "atlas"}},
             {{"address", "Click"}, {"file", "sfx/click.wav"}, {"kind", "audio"}}});
    Assets::UseDirectory(root);

    auto text = Assets::LoadAssetAsync<TextAsset>("Hello");
    auto tuning = Assets::LoadAssetAsync<Tuning>("Tuning");
    auto atlas = Assets::LoadAssetAsync<SpriteAtlas>("Icons");
    auto clip = Assets::LoadAssetAsync<AudioClip>("Click");
    // Reading is left to the next frame, even for a small local file.
    EXPECT_FALSE(text.IsDone());
    Frames(1);
    EXPECT_EQ(text.Result()->text(), "hello");
    EXPECT_EQ(tuning.Result()->speed, 5);
    EXPECT_EQ(tuning.Result()->title, "default");
    // 32000 data bytes at 8000 samples per second and two bytes per sample make 2 seconds.
    EXPECT_FLOAT_EQ(clip.Result()->length(), 2.0f);

    // Every lookup hands out a new sprite object.
    Ref<Sprite> a = atlas.Result()->GetSprite("star"), b = atlas.Result()->GetSprite("star");
    ASSERT_TRUE(a.IsSet());
    EXPECT_NE(a, b);
    // The border array maps to the vector in order, so its fourth number is w.
    EXPECT_FLOAT_EQ(a->border.w, 4.0f);
    // An unknown sprite name gives an unset reference, not an exception.
    EXPECT_FALSE(atlas.Result()->GetSprite("moon").IsSet());
}

// An entry loaded again soon after its release is the object it was, with no
// read of its file; once that object is gone, or the kept ones are dropped,
// the file is read again.
TEST_F(DirectoryCatalogTest, AReleasedEntryIsServedAgainUntilItsObjectGoes) {
    Write(root / "text/hello.txt", "hello");
    Catalog({{{"address", "Hello"}, {"file", "text/hello.txt"}, {"kind", "text"}}});
    Assets::UseDirectory(root);
    // ForgetUnloaded, used further down, belongs to the concrete provider, hence the cast.
    auto* files = dynamic_cast<DirectoryAssetProvider*>(Assets::Provider());
    ASSERT_NE(files, nullptr);
    // Loads and releases in one go, so no handle is open between calls. The result is taken before
    // Release, which invalidates the handle; the returned reference can still be compared although
    // the resident count is back to 0.
    auto load = [this] {
        auto h = Assets::LoadAssetAsync<TextAsset>("Hello");
        Frames(1);
        EXPECT_TRUE(h.IsDone());
        Ref<TextAsset> text = h.Result();
        h.Release();
        EXPECT_EQ(Assets::ResidentCount(), 0);
        return text;
    };
    const Ref<TextAsset> first = load();
    Write(root / "text/hello.txt", "changed");
    const Ref<TextAsset> again = load();
    // The file already says "changed", so getting the same object with the text "hello" shows that
    // it was not read again.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->text(), "hello");

    // Destroying the object ends its reuse even though the test still holds references to it, so
    // the next load has to go to the file.
    Object::DestroyImmediate(again);
    const Ref<TextAsset> reread = load();
    EXPECT_NE(reread, first);
    EXPECT_EQ(reread->text(), "changed");

    Write(root / "text/hello.txt", "third");
    // Without this call the object reading "changed" would still be served, since nothing
    // destroyed it.
    files->ForgetUnloaded();
    EXPECT_EQ(load()->text(), "third");
}

// Past what the provider keeps, the entry released first is the one read
// again; an entry released and loaded again goes where a location hook set
// since then sends it, not where it was found before.
TEST_F(DirectoryCatalogTest, ReleasedEntriesPastTheKeptOnesAndUnderANewHookAreReadAgain) {
    // Eight more than the 32 released entries the provider keeps, so that some are pushed out.
    constexpr int kEntries = 40;
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 0; i < kEntries; ++i) {
        const std::string file = "text/long_file_name_number_" + std::to_string(i) + ".txt";
        Write(root / file, "old");
        entries.push_back({{"address", "Text_" + std::to_string(i)}, {"file", file}, {"kind", "text"}});
    }
    Write(root / "text/moved.txt", "moved");
    Catalog(entries);
    Assets::UseDirectory(root);
    // Each call ends with a release, so the order of the calls is also the order in which entries
    // grow old.
    auto load = [this](int i) {
        auto h = Assets::LoadAssetAsync<TextAsset>("Text_" + std::to_string(i));
        Frames(1);
        EXPECT_TRUE(h.IsDone()) << i;
        Ref<TextAsset> text = h.Result();
        h.Release();
        return text;
    };
    std::vector<Ref<TextAsset>> first;
    for (int i = 0; i < kEntries; ++i) first.push_back(load(i));
    // The last file is left as it was; its entry is checked by object identity and later through
    // the hook. For the others, the text "new" gives away a fresh read.
    for (int i = 0; i < kEntries - 1; ++i) Write(root / entries[i]["file"].get<std::string>(), "new");
    // 0..7 went for the 32 after them; 8 is now the oldest kept.
    EXPECT_EQ(load(kEntries - 1), first.back());
    // Entry 0 has to be read again, and its release pushes out entry 8, the oldest kept. That is
    // why 9 is still the old object below, while 8 comes back as "new".
    EXPECT_EQ(load(0)->text(), "new");
    EXPECT_EQ(load(9), first[9]);
    EXPECT_EQ(load(8)->text(), "new");

    // Redirects a single address and returns every other location's own id unchanged. The
    // redirected entry is one that was still being served from the kept objects above, so the kept
    // object alone would give "old".
    Assets::InternalIdTransformFunc() = [](const ResourceLocation& l) {
        return l.primaryKey == "Text_" + std::to_string(kEntries - 1) ? std::string("text/moved.txt")
                                                                      : l.internalId;
    };
    EXPECT_EQ(load(kEntries - 1)->text(), "moved");
}

TEST_F(DirectoryCatalogTest, BrokenContentFailsWithTheAddress) {
    Write(root / "cfg/bad.json", R"({"speed": "fast"})");
    Write(root / "cfg/ghost.json", "{}");
    Catalog(
        {{{"address", "Bad"}, {"file", "cfg/bad.json"}, {"kind", "settings"}, {"class", "Tuning"}},
         {{"address", "Ghost"}, {"file", "cfg/ghost.json"}, {"kind", "settings"}, {"class", "Unregistered"}},
         {{"address", "Gone"}, {"file", "cfg/missing.json"}, {"kind", "text"}}});
    // The catalog itself is accepted: a wrong value, an unregistered class and an absent file show
    // up only when the entry is loaded.
    Assets::UseDirectory(root);
    auto bad = Assets::LoadAssetAsync<Tuning>("Bad");
    auto ghost = Assets::LoadAssetAsync<Tuning>("Ghost");
    auto gone = Assets::LoadAssetAsync<TextAsset>("Gone");
    Frames(1);
    // The third handle has another result type and cannot join this list; its failure is checked
    // through its message.
    for (auto* h : {&bad, &ghost}) {
        EXPECT_EQ(h->Status(), AsyncOperationStatus::Failed);
    }
    EXPECT_NE(bad.OperationException().find("\"Bad\""), std::string::npos);
    EXPECT_NE(ghost.OperationException().find("Unregistered"), std::string::npos);
    EXPECT_NE(gone.OperationException().find("\"Gone\""), std::string::npos);
}

TEST_F(DirectoryCatalogTest, CatalogsRefuseUnsafeOrBrokenEntries) {
    // Pairs one faulty entry with a fragment its error message must contain. Each entry breaks a
    // single rule, so the fragment shows which check refused it.
    struct Case {
        const char* entry;
        const char* complaint;
    } cases[] = {
        {R"({"address": "A", "file": "../secret", "kind": "text"})", "unsafe file"},
        {R"({"address": "A", "file": "/etc/passwd", "kind": "text"})", "unsafe file"},
        {R"({"address": "A", "file": "a/./b", "kind": "text"})", "unsafe file"},
        {R"({"address": "A", "file": "a", "kind": "script"})", "unknown kind"},
        {R"({"address": "A", "file": "a", "kind": "settings"})", "without a class"},
        {R"({"address": "A", "file": "a", "kind": "text", "remote": true})", "without an MD5 hash"},
        {R"({"file": "a", "kind": "text"})", "no \"address\""},
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"entries": [)") + c.entry + "]}";
        try {
            Vell::Catalog::Parse(json, "test.json");
            // Reached only when Parse accepts the entry. An exception of another type than
            // FormatError is not caught here and fails the test as well.
            ADD_FAILURE() << c.entry;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.complaint), std::string::npos) << e.what();
        }
    }
    // Both entries are valid by themselves; the repeated address is what gets the catalog refused.
    EXPECT_THROW(Vell::Catalog::Parse(R"({"entries": [{"address": "A", "file": "a", "kind": "text"},
                                                       {"address": "A", "file": "b", "kind": "text"}]})",
                                      "dup"),
                 FormatError);
}

// Adds a second folder that plays the remote side, next to the local content at version 1.
class RemoteContentTest : public DirectoryCatalogTest {
protected:
    void SetUp() override {
        DirectoryCatalogTest::SetUp();
        remote = Files::persistentDataPath() / "cdn";
        Catalog({{{"address", "Local"}, {"file", "local.txt"}, {"kind", "text"}}}, "1");
        Write(root / "local.txt", "local");
        Assets::UseDirectory(root);
        RemoteContentSource source;
        source.folder = remote;
        Assets::SetRemoteSource(source);
    }
    // Puts out version "2" of the catalog together with its files, and repeats the local entry so
    // that the new catalog still lists it. Publishing the same files twice gives the same catalog.
    void Publish(const std::vector<std::pair<std::string, std::string>>& files,
                 const char* corrupt = nullptr) {
        nlohmann::json entries =
            nlohmann::json::array({{{"address", "Local"}, {"file", "local.txt"}, {"kind", "text"}}});
        for (const auto& [name, body] : files) {
            // Hash and size are always taken from the proper body; the file named by corrupt gets
            // one extra byte and so no longer matches them. With null, no file is altered.
            Write(remote / (name + ".txt"), corrupt && name == corrupt ? body + "!" : body);
            entries.push_back({{"address", name},
                               {"file", name + ".txt"},
                               {"kind", "text"},
                               {"labels", {"pack"}},
                               {"remote", true},
                               {"hash", Md5::Hex(body)},
                               {"size", body.size()}});
        }
        Write(remote / "catalog.json", nlohmann::json{{"version", "2"}, {"entries", entries}}.dump());
    }
    // Steps at most 20 frames, so an operation that hangs fails the test instead of blocking it. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    template <class H>
    void Finish(const H& h) {
        for (int i = 0; i < 20 && !h.IsDone(); ++i) Frames(1);
        ASSERT_TRUE(h.IsDone());
    }
    fs::path remote;
};

TEST_F(RemoteContentTest, UpdatedCatalogDownloadsNewFilesWithMonotoneProgress) {
    Publish({{"Alpha", std::string(3000, 'a')}, {"Beta", std::string(1000, 'b')}});
    auto check = Assets::CheckForCatalogUpdates();
    Finish(check);
    ASSERT_EQ(check.Result().size(), 1u);
    // The update works from what the check found, so the check must have finished before its
    // result is read.
    auto update = Assets::UpdateCatalogs(check.Result());
    Finish(update);
    ASSERT_EQ(update.Status(), AsyncOperationStatus::Succeeded);

    auto size = Assets::GetDownloadSizeAsync({"pack"});
    Finish(size);
    EXPECT_EQ(size.Result(), 4000);

    // Alpha is matched by its label and by its own address but is fetched once: the total stays
    // 3000 + 1000 = 4000 bytes, not 7000.
    auto download = Assets::DownloadDependenciesAsync({"pack", "Alpha"});
    std::vector<float> progress;
    for (int i = 0; i < 20 && !download.IsDone(); ++i) {
        // Sampled before each frame, and once more after the end, so the sequence covers the start
        // as well as the final 1.0.
        progress.push_back(download.PercentComplete());
        Frames(1);
    }
    ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
    progress.push_back(download.PercentComplete());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(Assets::GetDownloadStatus(download).DownloadedBytes, 4000);

    // Downloaded content loads from the cache; nothing is left to fetch.
    auto beta = Assets::LoadAssetAsync<TextAsset>("Beta");
    auto again = Assets::GetDownloadSizeAsync({"pack"});
    Finish(beta);
    Finish(again);
    EXPECT_EQ(beta.Result()->text(), std::string(1000, 'b'));
    EXPECT_EQ(again.Result(), 0);

    // The same catalog again is no update.
    Publish({{"Alpha", std::string(3000, 'a')}, {"Beta", std::string(1000, 'b')}});
    auto recheck = Assets::CheckForCatalogUpdates();
    Finish(recheck);
    EXPECT_TRUE(recheck.Result().empty());
}

TEST_F(RemoteContentTest, AFileThatDoesNotMatchItsHashIsRefused) {
    // The published file holds "good bytes!" while the catalog lists the hash of "good bytes".
    Publish({{"Alpha", "good bytes"}}, "Alpha");
    auto check = Assets::CheckForCatalogUpdates();
    Finish(check);
    auto update = Assets::UpdateCatalogs(check.Result());
    Finish(update);
    auto download = Assets::DownloadDependenciesAsync({"Alpha"});
    Finish(download);
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(download.OperationException().find("hash"), std::string::npos);
    // The refused body must not stay behind in the cache under the hash it was listed with.
    EXPECT_FALSE(fs::exists(Assets::ContentCacheFolder() / Md5::Hex(std::string("good bytes"))));
}

TEST_F(RemoteContentTest, KeysThatLookLikePathsAreRefused) {
    for (const char* key : {"../Alpha", "a/b", "x\\y"}) {
        auto download = Assets::DownloadDependenciesAsync({key});
        // The download is refused within the call, whereas the size query is stepped through
        // Finish before its status is read.
        EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed) << key;
        auto size = Assets::GetDownloadSizeAsync({key});
        Finish(size);
        EXPECT_EQ(size.Status(), AsyncOperationStatus::Failed) << key;
    }
}

}  // namespace
}  // namespace Vell

namespace Vell {
namespace {

// Reuses the base fixture for its file helper and for the registration of Tuning, which the
// "UISetting" entry names as its class.
class ResourcesTest : public DirectoryCatalogTest {};

TEST_F(ResourcesTest, BuiltInResourcesLoadByPathAndFolder) {
    const fs::path res = Files::persistentDataPath() / "Resources";
    Write(res / "ui.json", R"({"speed": 3})");
    Write(res / "audio/a.wav", Wav(8000, 1));
    Write(res / "audio/b.wav", Wav(8000, 2));
    Write(res / "audio/bad.wav", "nope");
    // Written directly because the Catalog helper only writes under root. This catalog gives no
    // version.
    Write(res / "catalog.json",
          nlohmann::json{
              {"entries",
               {{{"address", "UISetting"}, {"file", "ui.json"}, {"kind", "settings"}, {"class", "Tuning"}},
                {{"address", "Audio/A"}, {"file", "audio/a.wav"}, {"kind", "audio"}},
                {{"address", "Audio/B"}, {"file", "audio/b.wav"}, {"kind", "audio"}},
                {{"address", "Audio/Bad"}, {"file", "audio/bad.wav"}, {"kind", "audio"}}}}}
              .dump());
    Resources::SetRoot(res);
    // Load is synchronous: the object is there on return, with no frame stepped.
    Ref<Tuning> ui = Resources::Load<Tuning>("UISetting");
    ASSERT_TRUE(ui.IsSet());
    EXPECT_EQ(ui->speed, 3);
    EXPECT_EQ(Resources::Load<Tuning>("UISetting"), ui);  // loaded once
    // Asking for the wrong type, like asking for an unknown path below, gives an unset reference
    // and does not throw.
    EXPECT_FALSE(Resources::Load<AudioClip>("UISetting").IsSet());
    EXPECT_FALSE(Resources::Load<Tuning>("Missing").IsSet());

    // The folder is matched against the addresses, "Audio/...", not the file paths, which are
    // spelled with a lower-case "audio".
    std::vector<Ref<AudioClip>> clips = Resources::LoadAll<AudioClip>("Audio");
    ASSERT_EQ(clips.size(), 2u);  // the broken one is skipped with a warning
    // Results follow the catalog's order, so index 1 is the two-second clip B.
    EXPECT_FLOAT_EQ(clips[1]->length(), 2.0f);

    auto async = Resources::LoadAsync<AudioClip>("Audio/A");
    // Although the clip was just loaded, the operation still finishes only at the next frame, and
    // then gives the very object LoadAll returned.
    EXPECT_FALSE(async.IsDone());
    Frames(1);
    EXPECT_EQ(async.Result(), clips[0]);
    Resources::UnloadAsset(ui);
    // After the unload the same path yields a new object, unlike the repeated Load above.
    EXPECT_NE(Resources::Load<Tuning>("UISetting"), ui);
}

}  // namespace
}  // namespace Vell

#include "Vell/Platform/Http/CurlHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace Vell {
namespace {

class RemoteContentOverHttpTest : public DirectoryCatalogTest {};

TEST_F(RemoteContentOverHttpTest, CatalogAndFilesComeFromALoopbackServer) {
    Http::SetClient(std::make_unique<CurlHttpClient>(CurlHttpClient::Options{.loopbackOnly = true}));
    // The local catalog is empty, so "Zed" can only come from the server.
    Catalog(nlohmann::json::array(), "1");
    Assets::UseDirectory(root);
    const std::string body(2048, 'z');
    Vell::Test::LoopbackHttpServer server;
    server.On("GET", "/cdn/catalog.json",
              Vell::Test::ScriptedReply::Ok(nlohmann::json{
                  {"version", "7"},
                  {"entries",
                   {{{"address", "Zed"},
                     {"file", "z.bin"},
                     {"kind", "bytes"},
                     {"remote", true},
                     {"hash", Md5::Hex(body)},
                     {"size", body.size()}}}}}.dump()));
    server.On("GET", "/cdn/z.bin", Vell::Test::ScriptedReply::Ok(body));
    RemoteContentSource source;
    // The base ends in a slash, and the catalog and file names are added to it, which gives the
    // two paths scripted above.
    source.baseUrl = server.Url("/cdn/");
    Assets::SetRemoteSource(source);

    auto check = Assets::CheckForCatalogUpdates();
    // Network replies do not arrive after a fixed number of frames, so the test steps until the
    // operation is done.
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return check.IsDone(); }));
    auto update = Assets::UpdateCatalogs(check.Result());
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return update.IsDone(); }));
    auto download = Assets::DownloadDependenciesAsync({"Zed"});
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return download.IsDone(); }));
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
    // An entry of kind "bytes" is read through TextAsset too.
    auto zed = Assets::LoadAssetAsync<TextAsset>("Zed");
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return zed.IsDone(); }));
    EXPECT_EQ(zed.Result()->text(), body);
    // One request for the catalog and one for the file: applying the update does not fetch the
    // catalog again, and the load is served from what was downloaded.
    EXPECT_EQ(server.RequestCount(), 2u);
}

}  // namespace
}  // namespace Vell
