/*
 * Drives ResManager against a fake catalog whose items complete at once, by hand, after some
 * frames or not at all. The tests follow a key from request through the loading and loaded books
 * to its release, and compare the manager's events and counts with the loads and releases the fake
 * provider saw. Later tests build on that with instances, sprites, label loads, content updates
 * and late-bound atlases. Destruction and label loads need Frames to take effect, while immediate
 * items answer inside the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "Oru/Core/Manager/Services/ResManager.h"

#include <filesystem>
#include <fstream>

#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Core::Manager {
namespace {

using Mode = Vell::FakeAssetProvider::Mode;
using Vell::Ref;

// Items complete inside the load call unless another mode is given. The GUID and labels matter
// only to the label loads.
Vell::FakeAssetProvider::Item Item(std::string key, Ref<Vell::Object> object, Mode mode = Mode::Immediate,
                                   std::string guid = {}, std::vector<std::string> labels = {}) {
    Vell::FakeAssetProvider::Item item;
    item.key = std::move(key);
    item.object = std::move(object);
    item.mode = mode;
    item.guid = std::move(guid);
    item.labels = std::move(labels);
    return item;
}

Ref<Vell::TextAsset> Text(const std::string& s) {
    return Vell::MakeRef<Vell::TextAsset>(std::vector<std::uint8_t>(s.begin(), s.end()));
}

// A component without data, so that the typed calls have something to look for on templates and
// instances.
struct Marker : Vell::Cloneable<Marker> {};

class ResManagerTest : public Vell::Test::EngineTest {
protected:
    std::vector<std::string> trace;
    // Call it before the first load, since earlier events are not recorded. The handlers capture
    // the fixture, so they must not run after it is gone.
    void Watch() {
        ResManager::OnAssetLoaded().Add(Action<const std::string&, const ResManager::Handle&>(
            [this](const std::string& k, const ResManager::Handle&) { trace.push_back("loaded " + k); }));
        ResManager::OnAssetLoadFail().Add(Action<const std::string&, const ResManager::Handle&>(
            [this](const std::string& k, const ResManager::Handle&) { trace.push_back("failed " + k); }));
        ResManager::OnAssetUnloaded().Add(
            Action<const std::string&>([this](const std::string& k) { trace.push_back("unloaded " + k); }));
    }
};

TEST_F(ResManagerTest, OneCatalogLoadPerKeyAndTheBooksAreRightBeforeCallersGoOn) {
    auto fake = Vell::FakeAssetProvider::Install({Item("Atlas", Text("a"), Mode::Manual)});
    Watch();
    std::vector<Ref<Vell::TextAsset>> got;
    ResManager::LoadAssetAsync<Vell::TextAsset>("Atlas", [&](Ref<Vell::TextAsset> t) {
        trace.push_back(ResManager::IsLoaded("Atlas") ? "first sees loaded" : "first sees nothing");
        got.push_back(t);
    });
    // The second request joins the pending one: one key is loading and the catalog is asked once,
    // yet both callbacks get the same asset.
    ResManager::LoadAssetAsync<Vell::TextAsset>("Atlas", [&](Ref<Vell::TextAsset> t) { got.push_back(t); });
    EXPECT_EQ(ResManager::LoadingAssetsCount(), 1);
    EXPECT_EQ(fake->Loads("Atlas"), 1);
    fake->Complete("Atlas");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);
    // The event comes before the caller's callback, and inside that callback IsLoaded already
    // holds. Code that reacts to a finished load may therefore rely on the books.
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded Atlas", "first sees loaded"}));
    EXPECT_EQ(ResManager::LoadedAssetsCount(), 1);

    // A loaded key answers before the call returns, with no new catalog load.
    bool answered = false;
    ResManager::LoadAssetAsync<Vell::TextAsset>("Atlas", [&](Ref<Vell::TextAsset>) { answered = true; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(fake->Loads("Atlas"), 1);
}

TEST_F(ResManagerTest, AskingForAnotherTypeLeavesTheBookedAssetToItsHolders) {
    auto fake = Vell::FakeAssetProvider::Install({Item("Config", Text("c"))});
    Ref<Vell::TextAsset> text;
    // Starts out set, so that a callback delivering nothing can be told from a callback that never
    // ran.
    Ref<Vell::GameObject> asObject = Vell::GameObject::Create("sentinel");
    ResManager::LoadAssetAsync<Vell::TextAsset>("Config", [&](Ref<Vell::TextAsset> t) { text = t; });
    ResManager::LoadAssetAsync<Vell::GameObject>("Config", [&](Ref<Vell::GameObject> g) { asObject = g; });
    EXPECT_FALSE(asObject.IsSet());
    // A request for the wrong type must not release the key, because the text asset is still in
    // use by whoever asked first.
    EXPECT_EQ(fake->Releases("Config"), 0);
    Ref<Vell::TextAsset> again;
    ResManager::LoadAssetAsync<Vell::TextAsset>("Config", [&](Ref<Vell::TextAsset> t) { again = t; });
    EXPECT_EQ(again, text);
}

TEST_F(ResManagerTest, FirstUnloadReleasesForEveryHolderAndASecondOnlyWarns) {
    auto fake = Vell::FakeAssetProvider::Install({Item("Icons", Text("i"))});
    Watch();
    ResManager::LoadAssetAsync<Vell::TextAsset>("Icons", [](Ref<Vell::TextAsset>) {});
    ResManager::LoadAssetAsync<Vell::TextAsset>("Icons", [](Ref<Vell::TextAsset>) {});
    // Loads are not counted per holder: two requests were made, and this one call releases the
    // asset for both.
    ResManager::Unload("Icons");
    EXPECT_EQ(fake->Releases("Icons"), 1);
    ResManager::Unload("Icons");
    EXPECT_EQ(fake->Releases("Icons"), 1);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Warning, "Cannot Unload 'Icons': It is not loading or loaded."));
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded Icons", "unloaded Icons"}));
}

TEST_F(ResManagerTest, AFailedLoadIsForgottenAndTheNextRequestStartsAgain) {
    auto fake = Vell::FakeAssetProvider::Install({Item("Broken", Text("b"), Mode::Fail)});
    Watch();
    Ref<Vell::TextAsset> got = Text("sentinel");
    ResManager::LoadAssetAsync<Vell::TextAsset>("Broken", [&](Ref<Vell::TextAsset> t) { got = t; });
    EXPECT_FALSE(got.IsSet());
    // The key is in neither book after the failure. If it stayed in one, the next request would be
    // answered from there and would not reach the catalog.
    EXPECT_FALSE(ResManager::IsLoaded("Broken") || ResManager::IsLoading("Broken"));
    fake->SetMode("Broken", Mode::Immediate);
    ResManager::LoadAssetAsync<Vell::TextAsset>("Broken", [&](Ref<Vell::TextAsset> t) { got = t; });
    EXPECT_TRUE(got.IsSet());
    EXPECT_EQ(trace, (std::vector<std::string>{"failed Broken", "loaded Broken"}));
}

TEST_F(ResManagerTest, UnloadingAKeyStillLoadingReleasesIt) {
    auto fake = Vell::FakeAssetProvider::Install({Item("Slow", Text("s"), Mode::Manual)});
    Watch();
    ResManager::LoadAssetAsync<Vell::TextAsset>("Slow", [](Ref<Vell::TextAsset>) {});
    // The unload is reported while the load is still pending. The completion that follows must not
    // book the key or raise a loaded event; it only leads to the single release.
    ResManager::Unload("Slow");
    fake->Complete("Slow");
    EXPECT_FALSE(ResManager::IsLoaded("Slow"));
    EXPECT_EQ(fake->Releases("Slow"), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"unloaded Slow"}));
}

TEST_F(ResManagerTest, InstancesAreTrackedAndTheLastOneUnloadsItsKey) {
    Ref<Vell::GameObject> prefab = Vell::GameObject::Create("Enemy");
    prefab->AddComponent<Marker>();
    auto fake = Vell::FakeAssetProvider::Install({Item("Enemy", prefab)});
    Ref<Vell::GameObject> parent = Vell::GameObject::Create("Root");
    std::vector<Ref<Vell::GameObject>> made;
    for (int i = 0; i < 2; ++i)
        ResManager::InstantiateAsync("Enemy", parent->transform(),
                                     [&](Ref<Vell::GameObject> g) { made.push_back(g); });
    ASSERT_EQ(made.size(), 2u);
    // Both callbacks have run by now because the prefab is an immediate item, so no frame is
    // needed before looking at the instances.
    EXPECT_EQ(made[0]->transform()->parent(), parent->transform());
    EXPECT_EQ(ResManager::InstantiatedCount("Enemy"), 2);
    auto tracker = made[0]->GetComponent<Oru::Utils::Tracker::MonoTracker>();
    ASSERT_TRUE(tracker.IsSet());
    // The key is held as a std::any, and the cast throws unless a std::string was stored.
    EXPECT_EQ(std::any_cast<std::string>(tracker->Key), "Enemy");

    // Destroy takes effect as the frame is stepped, so the count is right only after Frames. Two
    // instances less one leaves the key loaded; the second brings the count to zero and unloads
    // it.
    Vell::Object::Destroy(made[0]);
    Frames(1);
    EXPECT_TRUE(ResManager::IsLoaded("Enemy"));
    Vell::Object::Destroy(made[1]);
    Frames(1);
    EXPECT_FALSE(ResManager::IsLoaded("Enemy"));
    EXPECT_EQ(fake->Releases("Enemy"), 1);

    // With auto-release off the key stays loaded with an empty list.
    ResManager::AutoReleaseInstantiatedAssets(false);
    ResManager::InstantiateAsync("Enemy", parent->transform(),
                                 [&](Ref<Vell::GameObject> g) { made.push_back(g); });
    // The last element is the instance just made; the two before it are already destroyed.
    Vell::Object::Destroy(made.back());
    Frames(1);
    EXPECT_TRUE(ResManager::IsInstantiated("Enemy"));
    EXPECT_EQ(ResManager::InstantiatedCount("Enemy"), 0);
    EXPECT_TRUE(ResManager::IsLoaded("Enemy"));
}

// Every reference form checks its key first and then goes the key's way.
TEST_F(ResManagerTest, ReferenceFormsLoadAndInstantiateByTheirRuntimeKey) {
    Ref<Vell::GameObject> prefab = Vell::GameObject::Create("Enemy");
    prefab->AddComponent<Marker>();
    Vell::FakeAssetProvider::Install({Item("Enemy", prefab)});
    Ref<Vell::GameObject> parent = Vell::GameObject::Create("Root");
    const AssetReferenceT<Marker> enemy{{"Enemy"}};
    const AssetReference nowhere{"Nowhere"};

    Ref<Marker> loaded, made;
    ResManager::LoadComponentAsync<Marker>(enemy, [&](Ref<Marker> m) { loaded = m; });
    // Loading gives the component of the template itself, not of a copy, so changing it would
    // change what later instances are made from.
    EXPECT_EQ(loaded, prefab->GetComponent<Marker>());
    auto awaited = ResManager::LoadComponentAsync<Marker>(enemy);
    ASSERT_TRUE(awaited.IsSucceeded());
    EXPECT_EQ(awaited.Result(), loaded);

    ResManager::InstantiateAsync<Marker>(enemy, Vell::Vector3(1, 2, 0), Vell::Quaternion::identity(),
                                         parent->transform(), [&](Ref<Marker> m) { made = m; });
    ASSERT_TRUE(made.IsSet());
    // An instance carries its own Marker, distinct from the template's.
    EXPECT_NE(made, loaded);
    auto typed = ResManager::InstantiateAsync<Marker>(enemy, Vell::Vector3(), Vell::Quaternion::identity(),
                                                      parent->transform());
    auto plain = ResManager::InstantiateAsync(enemy, parent->transform());
    Ref<Vell::GameObject> called;
    ResManager::InstantiateAsync(enemy, parent->transform(), [&](Ref<Vell::GameObject> g) { called = g; });
    ASSERT_TRUE(typed.IsSucceeded() && plain.IsSucceeded() && called.IsSet());
    EXPECT_EQ(plain.Result()->transform()->parent(), parent->transform());
    // The four are made, typed, plain and called; the two component loads before them add no
    // instance.
    EXPECT_EQ(ResManager::InstantiatedCount("Enemy"), 4);

    EXPECT_THROW(ResManager::LoadComponentAsync<Marker>(nowhere, [](Ref<Marker>) {}), Vell::InvalidKeyError);
    // The unknown key throws out of the call itself, before a task is returned, so a caller that
    // only looks at the task's result would miss it.
    EXPECT_THROW((void)ResManager::InstantiateAsync(nowhere, parent->transform()), Vell::InvalidKeyError);
    EXPECT_THROW(ResManager::InstantiateAsync<Marker>(nowhere, Vell::Vector3(), Vell::Quaternion::identity(),
                                                      parent->transform(), [](Ref<Marker>) {}),
                 Vell::InvalidKeyError);
    // The rejected calls left nothing in the books.
    EXPECT_EQ(ResManager::InstantiatedCount("Enemy"), 4);
}

// Result rethrows what the task failed with. It is meant for tasks that are already completed,
// which the caller asserts first.
std::string FailureOf(const Vell::Task<Ref<Vell::GameObject>>& task) {
    try {
        (void)task.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// A load that gives no template leaves nothing to copy: the instance is a
// null-reference failure naming the type.
TEST_F(ResManagerTest, AnInstanceOfAFailedOrWrongLoadIsANullReferenceFailure) {
    auto fake = Vell::FakeAssetProvider::Install(
        {Item("BrokenView", Vell::GameObject::Create("BrokenView"), Mode::Manual),
         Item("Notes", Text("n"), Mode::Manual)});
    // Both requests wait on manual items, so the failure and the wrong type arrive only with the
    // two provider calls below.
    auto broken = ResManager::InstantiateAsync("BrokenView", Ref<Vell::Transform>());
    auto notes = ResManager::InstantiateAsync("Notes", Ref<Vell::Transform>());
    fake->Fail("BrokenView", "prefab 'BrokenView': unknown component type 'Foo'");
    fake->Complete("Notes");
    Frames(1);
    for (const auto* task : {&broken, &notes}) {
        ASSERT_TRUE(task->IsCompleted() && !task->IsSucceeded());
        // A failed load and an asset of the wrong type end in the same text. The reason given to
        // Fail does not appear in it.
        EXPECT_EQ(FailureOf(*task), "Instantiated Object of type 'GameObject' is null.");
    }
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "Cannot instantiate"));
    EXPECT_EQ(ResManager::InstantiatedObjectsCount(), 0);
}

TEST_F(ResManagerTest, SpritesAreCachedByAtlasAndDestroyedWithIt) {
    Vell::SpriteAtlas::Entry coin;
    // Only the name is needed for the lookup, so the atlas gets no texture.
    coin.name = "coin";
    auto atlas =
        Vell::MakeRef<Vell::SpriteAtlas>(Ref<Vell::Texture2D>{}, std::vector<Vell::SpriteAtlas::Entry>{coin});
    auto fake = Vell::FakeAssetProvider::Install({Item("Common", atlas)});
    // The third reference starts out set, so the check below proves that the callback ran and
    // delivered none.
    Ref<Vell::Sprite> a, b, missing = Vell::MakeRef<Vell::Sprite>();
    ResManager::LoadSpriteAsync("Common", "coin", [&](Ref<Vell::Sprite> s) { a = s; });
    ResManager::LoadSpriteAsync("Common", "coin", [&](Ref<Vell::Sprite> s) { b = s; });
    ResManager::LoadSpriteAsync("Common", "gem", [&](Ref<Vell::Sprite> s) { missing = s; });
    EXPECT_TRUE(a.IsSet());
    EXPECT_EQ(a, b);  // the second request is served from the cache
    EXPECT_FALSE(missing.IsSet());
    EXPECT_EQ(ResManager::GetSprite("Common", "gem"), nullptr);
    ResManager::Unload("Common");
    Frames(1);
    // The test still holds a reference, but unloading the atlas destroys the sprites cached for
    // it. Holders have to check IsAlive after an unload.
    EXPECT_FALSE(a.IsAlive());
    EXPECT_EQ(fake->Releases("Common"), 1);
}

TEST_F(ResManagerTest, ComponentViewsOfTemplates) {
    Ref<Vell::GameObject> withMarker = Vell::GameObject::Create("A");
    withMarker->AddComponent<Marker>();
    Ref<Vell::GameObject> plain = Vell::GameObject::Create("B");
    Vell::FakeAssetProvider::Install({Item("A", withMarker), Item("B", plain)});
    Ref<Marker> m, none = Vell::MakeRef<Marker>();
    ResManager::LoadComponentAsync<Marker>("A", [&](Ref<Marker> c) { m = c; });
    ResManager::LoadComponentAsync<Marker>("B", [&](Ref<Marker> c) { none = c; });
    EXPECT_TRUE(m.IsSet());
    EXPECT_FALSE(none.IsSet());  // a missing component is none when the call started the load
    // The same missing component throws once B is loaded, because the answer is then given inside
    // the call. Callers have to expect both outcomes.
    EXPECT_THROW(ResManager::LoadComponentAsync<Marker>("B", [](Ref<Marker>) {}), Vell::Exception);
}

TEST_F(ResManagerTest, ByteToMegabyteTexts) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    } cases[] = {{0, "0.00"},           {10485, "0.01"},   {1000000, "0.95"}, {1572864, "1.50"},
                 {123456789, "117.74"}, {1048576, "1.00"}, {5000, "0.00"}};
    // The divisor is 1048576, rounded to two places: 10485 bytes are 0.99995 hundredths and give
    // 0.01, 1000000 give 0.95, and 5000 round down to 0.00.
    for (const Case& c : cases) EXPECT_EQ(ResManager::ByteToM(c.bytes), c.text) << c.bytes;
}

TEST_F(ResManagerTest, LabelLoadsBookGuidKeysAndUnloadByLabelFindsThem) {
    const std::string g1 = "0123456789abcdef0123456789abcdef", g2 = "fedcba9876543210fedcba9876543210",
                      g3 = "00000000000000000000000000000003";
    auto fake = Vell::FakeAssetProvider::Install({Item("HeroA", Text("a"), Mode::Immediate, g1, {"heroes"}),
                                                  Item("HeroB", Text("b"), Mode::Immediate, g2, {"heroes"}),
                                                  Item("HeroC", Text("c"), Mode::Fail, g3, {"heroes"})});
    Watch();
    auto op = ResManager::LoadAssetsByLabelAsync("heroes");
    Frames(2);
    ASSERT_EQ(op.Status(), Vell::AsyncOperationStatus::Succeeded);
    // HeroC failed, yet the operation succeeds and its list has three entries, so the size does
    // not tell how many assets are usable.
    EXPECT_EQ(op.Result().size(), 3u);
    EXPECT_TRUE(ResManager::IsLoaded(g1) && ResManager::IsLoaded(g2));
    EXPECT_FALSE(ResManager::IsLoaded(g3) || ResManager::IsLoading(g3));  // failed loads are not booked
    // A label load books its assets under their GUIDs, so asking by address finds nothing.
    EXPECT_FALSE(ResManager::IsLoaded("HeroA"));
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded " + g1, "loaded " + g2}));

    // Blank covers more than ASCII: the ideographic space and the no-break space count as empty
    // too.
    for (const char* blank : {"   ", "\u3000", "\u00a0\t"}) {
        // Cleared for each text, or the error logged for the first would satisfy the check for the
        // others.
        Vell::Log::ClearEntries();
        ResManager::UnloadByLabel(blank);
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Label cannot be empty.")) << blank;
    }
    ResManager::UnloadByLabel("heroes");
    Frames(1);
    EXPECT_FALSE(ResManager::IsLoaded(g1) || ResManager::IsLoaded(g2));
}

TEST_F(ResManagerTest, ALabelLoadGivenUpByItsCallerStillLeavesTheLoadingBook) {
    const std::string g1 = "0123456789abcdef0123456789abcdef";
    auto fake = Vell::FakeAssetProvider::Install({Item("HeroA", Text("a"), Mode::Manual, g1, {"heroes"})});
    auto op = ResManager::LoadAssetsByLabelAsync("heroes");
    Frames(1);
    ASSERT_TRUE(ResManager::IsLoading(g1));
    // The caller lets go before the asset arrives. The bookkeeping must not hang on the caller's
    // handle, or the GUID would stay in the loading book for good.
    op.Release();
    fake->Complete("HeroA");
    Frames(1);
    EXPECT_FALSE(ResManager::IsLoading(g1));
    EXPECT_TRUE(ResManager::IsLoaded(g1));
}

// Replaces an existing file. The stream is a temporary that closes at the end of its statement, so
// the content is on disk when this returns.
void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST_F(ResManagerTest, CheckUpdateThenDownloadReportsProgressAndCompletion) {
    const auto root = Vell::Files::persistentDataPath() / "content",
               cdn = Vell::Files::persistentDataPath() / "cdn";
    Write(root / "catalog.json", R"({"version": "1", "entries": []})");
    // One and a half times 1048576 is 1572864 bytes, which is the 1.50 expected further down.
    const std::string body(3 * 1048576 / 2, 'x');
    Write(cdn / "pack.bin", body);
    // The offered catalog has another version than the installed one. Hash and size are computed
    // from the body, so the entry agrees with the file it names.
    Write(cdn / "catalog.json", nlohmann::json{{"version", "2"},
                                               {"entries",
                                                {{{"address", "Pack"},
                                                  {"file", "pack.bin"},
                                                  {"kind", "bytes"},
                                                  {"remote", true},
                                                  {"hash", Vell::Md5::Hex(body)},
                                                  {"size", body.size()}}}}}
                                    .dump());
    Vell::Assets::UseDirectory(root);
    Vell::RemoteContentSource source;
    // The remote source is a local folder, so the test needs no network.
    source.folder = cdn;
    Vell::Assets::SetRemoteSource(source);

    auto check = ResManager::CheckUpdate();
    // Steps at most ten frames, so a check that never completes cannot hang the run.
    for (int i = 0; i < 10 && !check.IsCompleted(); ++i) Frames(1);
    const auto [has, size, keys] = check.Result();
    EXPECT_TRUE(has);
    EXPECT_EQ(size, "1.50");
    std::vector<std::string> texts;
    bool completed = false;
    // Both handlers are set before the download starts, since the first progress text comes at
    // once and would be lost otherwise.
    ResManager::ProgressEvent() = [&](float, std::string t) { texts.push_back(t); };
    ResManager::CompletionEvent() = [&](bool ok) { completed = ok; };
    auto download = ResManager::DownloadAssets(keys);
    for (int i = 0; i < 10 && !download.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(completed);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "0.00MB/1.50MB");  // reported at once, the total taken at the start

    auto again = ResManager::CheckUpdate();
    for (int i = 0; i < 10 && !again.IsCompleted(); ++i) Frames(1);
    // After the download the installed content matches the source, so a second check finds nothing
    // to fetch.
    EXPECT_FALSE(std::get<0>(again.Result()));
}

}  // namespace
}  // namespace Oru::Core::Manager

#include "Oru/Core/Manager/Services/SpriteAtlasBindingManager.h"
#include "Vell/Core/StartupMethods.h"

namespace Oru::Core::Manager {
namespace {

TEST_F(ResManagerTest, LateBoundAtlasRequestsAreAnsweredThroughTheBooks) {
    auto atlas =
        Vell::MakeRef<Vell::SpriteAtlas>(Ref<Vell::Texture2D>{}, std::vector<Vell::SpriteAtlas::Entry>{});
    Vell::FakeAssetProvider::Install({Item("Late", atlas)});
    // Marked to start with the application, before its first scene.
    Vell::StartupMethods::RunBeforeSceneLoad();
    Ref<Vell::SpriteAtlas> got;
    // The test creates no binding manager itself; the startup methods run just before are what put
    // one in place to answer this request.
    Vell::Assets::atlasRequested().Invoke("Late", [&](Ref<Vell::SpriteAtlas> a) { got = a; });
    EXPECT_EQ(got, atlas);
    EXPECT_TRUE(ResManager::IsLoaded("Late"));
    SpriteAtlasBindingManager::Instance()->enabled(false);
    got.Reset();
    Vell::Assets::atlasRequested().Invoke("Late", [&](Ref<Vell::SpriteAtlas> a) { got = a; });
    // Disabling the manager stops the answers, even though the atlas is still loaded from the
    // first request.
    EXPECT_FALSE(got.IsSet());
}

}  // namespace
}  // namespace Oru::Core::Manager
