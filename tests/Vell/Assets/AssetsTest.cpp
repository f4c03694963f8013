/*
 * Runs asset operations against an in-memory provider whose entries finish at once, on an explicit
 * Complete call, after a number of frames, or with an error. A test installs its items first,
 * starts operations through the static Assets calls, moves them on with Complete or Frames, and
 * then compares the handles with the provider's load and release counters. Two tests build an
 * AsyncOperation by hand instead, to choose the exact moment at which waiting coroutines resume.
 * The last test stands apart from the fixture and checks which way up pixel rows land in a
 * texture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Vell/Assets/Assets.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/ScriptableAsset.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Async/Routine.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/Audio/AudioClip.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

using Mode = FakeAssetProvider::Mode;

class AssetsTest : public Test::EngineTest {
protected:
    static Ref<TextAsset> Text(const std::string& s) {
        return MakeRef<TextAsset>(std::vector<std::uint8_t>(s.begin(), s.end()));
    }
    // With the defaults an entry finishes immediately and carries no object. The tests here give
    // frames together with AfterFrames, and error together with Fail.
    static FakeAssetProvider::Item Item(std::string key, Ref<Object> object = {}, Mode mode = Mode::Immediate,
                                        int frames = 0, std::string error = {}) {
        FakeAssetProvider::Item item;
        item.key = std::move(key);
        item.object = std::move(object);
        item.mode = mode;
        item.frames = frames;
        item.error = std::move(error);
        return item;
    }
    // Builds on Item's defaults, so the entry has no object: enough for lookups by key, label or
    // guid, but not for reading a result.
    static FakeAssetProvider::Item Labelled(std::string key, std::vector<std::string> labels,
                                            std::string guid = {}) {
        FakeAssetProvider::Item item = Item(std::move(key));
        item.labels = std::move(labels);
        item.guid = std::move(guid);
        return item;
    }
};

TEST_F(AssetsTest, ConcurrentLoadsShareOneReadAndHandlersRunInOrder) {
    // Manual holds the read open, so the second request arrives while the first is still pending.
    auto fake = FakeAssetProvider::Install({Item("Hero", Text("hero"), Mode::Manual)});
    std::vector<std::string> trace;
    auto a = Assets::LoadAssetAsync<TextAsset>("Hero");
    auto b = Assets::LoadAssetAsync<TextAsset>("Hero");
    a.Completed([&](auto) { trace.push_back("a1"); });
    b.Completed([&](auto) { trace.push_back("b1"); });
    a.Completed([&](auto) { trace.push_back("a2"); });
    EXPECT_EQ(fake->Loads("Hero"), 1);
    EXPECT_FALSE(a.IsDone());

    fake->Complete("Hero");
    // Handlers were added as a1, b1, a2 but run as a1, a2, b1: they are grouped by operation, and
    // only within one operation does the order of adding count. The two handles are thus separate
    // operations over one shared read.
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(a.Result()->text(), "hero");

    // A handler added after the end runs inside the call.
    bool late = false;
    a.Completed([&](auto) { late = true; });
    EXPECT_TRUE(late);

    // One release per operation; the asset goes when the last holder lets go.
    a.Release();
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(fake->Releases("Hero"), 0);
    b.Release();
    EXPECT_EQ(fake->Releases("Hero"), 1);
    // Release also invalidates the handle it is called on, so a second call throws instead of
    // lowering the count twice.
    EXPECT_THROW(b.Release(), InvalidOperationError);
}

TEST_F(AssetsTest, FailuresNameTheirCauseAndCanBeRetried) {
    auto fake = FakeAssetProvider::Install({Item("Bag", Text("x"), Mode::Fail, 0, "disk on fire")});
    auto failed = Assets::LoadAssetAsync<TextAsset>("Bag");
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(failed.OperationException(), "disk on fire");
    EXPECT_FALSE(failed.Result().IsSet());

    // A failure is not remembered for the key: after the mode changes, the next request reads
    // again, which makes the load count 2.
    fake->SetMode("Bag", Mode::Immediate);
    auto retried = Assets::LoadAssetAsync<TextAsset>("Bag");
    EXPECT_EQ(retried.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(fake->Loads("Bag"), 2);

    // A key with no entry yields a failed operation that is finished on return, with the key in
    // its message. Nothing is thrown.
    auto missing = Assets::LoadAssetAsync<TextAsset>("NoSuchKey");
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(missing.OperationException().find("NoSuchKey"), std::string::npos);
}

TEST_F(AssetsTest, TypeMismatchFailsWithoutReleasingTheAssetForOthers) {
    auto fake = FakeAssetProvider::Install({Item("Clip", MakeRef<AudioClip>("Clip", 1.5f))});
    auto clip = Assets::LoadAssetAsync<AudioClip>("Clip");
    ASSERT_EQ(clip.Status(), AsyncOperationStatus::Succeeded);
    // The entry is already resident as an AudioClip, so the request fails on the type alone and
    // its message names the type asked for. The first handle keeps its hold, hence no release and
    // one resident asset.
    auto wrong = Assets::LoadAssetAsync<TextAsset>("Clip");
    EXPECT_EQ(wrong.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(wrong.OperationException().find("TextAsset"), std::string::npos);
    EXPECT_EQ(fake->Releases("Clip"), 0);
    EXPECT_TRUE(clip.Result().IsSet());
    EXPECT_EQ(Assets::ResidentCount(), 1);

    // Typed views of an untyped handle check the start type.
    AsyncOperationHandle<> untyped = clip;
    EXPECT_NO_THROW(untyped.Convert<AudioClip>());
    EXPECT_THROW(untyped.Convert<TextAsset>(), InvalidOperationError);
}

TEST_F(AssetsTest, LoadsReleasedBeforeTheyFinishGiveTheirReferenceBack) {
    auto fake = FakeAssetProvider::Install({Item("Slow", Text("s"), Mode::AfterFrames, 2)});
    auto h = Assets::LoadAssetAsync<TextAsset>("Slow");
    h.Release();
    // Three frames outlast the entry's two-frame delay. By then the single load is matched by a
    // single release, though no handle was left to ask for it.
    Frames(3);
    EXPECT_EQ(fake->Loads("Slow"), 1);
    EXPECT_EQ(fake->Releases("Slow"), 1);
    EXPECT_EQ(Assets::ResidentCount(), 0);
}

TEST_F(AssetsTest, CompletedAndChainOperations) {
    auto fake = FakeAssetProvider::Install({Item("Base", Text("12"), Mode::Manual)});
    auto done = Assets::CreateCompletedOperation<int>(7);
    EXPECT_EQ(done.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(done.Result(), 7);
    // A non-empty error text turns the completed operation into a failed one; the value 0 only
    // fills the argument.
    auto failed = Assets::CreateCompletedOperation<int>(0, "nope");
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);

    auto load = Assets::LoadAssetAsync<TextAsset>("Base");
    // The callback runs once the dependency has finished, and the operation it returns supplies
    // the chain's result: the text "12" is parsed to 12 and doubled, giving 24.
    auto chain =
        Assets::CreateChainOperation<int, TextAsset>(load, [](const AsyncOperationHandle<TextAsset>& d) {
            return Assets::CreateCompletedOperation<int>(std::stoi(d.Result()->text()) * 2);
        });
    // An exception thrown by the callback does not escape from Complete; it becomes the chain's
    // failure, with the exception's message as the error.
    auto throwing = Assets::CreateChainOperation<int, TextAsset>(
        load, [](const AsyncOperationHandle<TextAsset>&) -> AsyncOperationHandle<int> {
            throw FormatError("bad number");
        });
    load.Release();  // the chains still hold their dependency
    EXPECT_EQ(fake->Releases("Base"), 0);
    fake->Complete("Base");
    EXPECT_EQ(chain.Result(), 24);
    EXPECT_EQ(throwing.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(throwing.OperationException(), "bad number");
    chain.Release();
    throwing.Release();
    // Both chains depend on the one load, so the provider sees its release only after both have
    // been let go.
    EXPECT_EQ(fake->Releases("Base"), 1);
}

// The key is taken by value because the coroutine frame outlives the call. The output is a plain
// pointer, so its target has to live until the task has resumed and written to it.
Task<void> AwaitLoad(std::string key, std::string* out) {
    auto h = Assets::LoadAssetAsync<TextAsset>(key);
    Ref<TextAsset> t = co_await h;
    *out = t.IsSet() ? t->text() : "<none>";
}

TEST_F(AssetsTest, TasksAwaitOperations) {
    auto fake = FakeAssetProvider::Install({Item("Later", Text("done"), Mode::AfterFrames, 2)});
    std::string got;
    auto task = AwaitLoad("Later", &got);
    Frames(1);
    EXPECT_EQ(got, "");
    // The second frame both finishes the load and resumes the waiting task; no further frame is
    // needed before the text is visible.
    Frames(1);
    EXPECT_EQ(got, "done");
}

// Handle and counter are held by value in the coroutine frame, so both stay valid however long the
// task waits.
Task<void> AwaitCount(AsyncOperationHandle<int> h, std::shared_ptr<int> out) {
    *out = co_await h;
}
// Same wait as AwaitCount, but as a Routine, which can be started under an owner and stopped.
Routine AwaitCountInRoutine(AsyncOperationHandle<int> h, std::shared_ptr<int> out) {
    *out = co_await h;
}

// The stopped routine starts waiting between two live tasks, so the test also shows that dropping
// a waiter from the middle leaves its neighbours in place.
TEST_F(AssetsTest, AStoppedRoutineIsNotResumedByItsOperationAndTheOtherWaitersAre) {
    auto op = std::make_shared<AsyncOperation>(typeid(int), "count");
    const AsyncOperationHandle<int> handle(op);
    auto before = std::make_shared<int>(0);
    auto stopped = std::make_shared<int>(0);
    auto after = std::make_shared<int>(0);
    Task<void> first = AwaitCount(handle, before);
    // The handle goes with the statement, so nothing keeps the routine's control.
    StartRoutine(Owner{}, AwaitCountInRoutine(handle, stopped)).Stop();
    Task<void> last = AwaitCount(handle, after);
    // Waiters are resumed inside this call; the checks follow with no frame between.
    op->CompleteWith<int>(7, true);
    EXPECT_EQ(*before, 7);
    EXPECT_EQ(*stopped, 0);
    EXPECT_EQ(*after, 7);
}

TEST_F(AssetsTest, ATaskEndedByAResetIsNotResumedByItsOperation) {
    auto op = std::make_shared<AsyncOperation>(typeid(int), "count");
    auto got = std::make_shared<int>(0);
    // Forget detaches the task, so the test holds no handle to it. The operation stays alive
    // through op and can still be completed after the reset.
    AwaitCount(AsyncOperationHandle<int>(op), got).Forget();
    Engine::ResetForTest();
    op->CompleteWith<int>(7, true);
    EXPECT_EQ(*got, 0);
}

TEST_F(AssetsTest, ScenesLoadAtThePumpAndUnknownOnesFail) {
    FakeAssetProvider::Install({});
    int built = 0;
    SceneManager::AddScene("Arena", [&] { ++built; });
    auto load = Assets::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    // Even a registered scene is not built inside the call; the builder runs in the next frame.
    EXPECT_FALSE(load.IsDone());
    Frames(1);
    ASSERT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(load.Result().scene.name(), "Arena");
    auto unload = Assets::UnloadSceneAsync(load);
    Frames(1);
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(load.IsValid());  // released with the unload
    // An unknown name fails at once, without waiting for a frame.
    EXPECT_EQ(Assets::LoadSceneAsync("Nowhere").Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetsTest, LabelsAndGuidsLocateEntries) {
    FakeAssetProvider::Install({Labelled("A", {"ui"}, "0123456789abcdef0123456789abcdef"),
                                Labelled("B", {"ui", "battle"}), Item("C")});
    // Reduces locations to their primary keys, so that order and content can be compared in one
    // step.
    auto names = [](const std::vector<ResourceLocation>& ls) {
        std::vector<std::string> out;
        for (const auto& l : ls) out.push_back(l.primaryKey);
        return out;
    };
    EXPECT_EQ(names(Assets::Locate("ui")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(Assets::Locate("0123456789abcdef0123456789abcdef")), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(Assets::Locate("nothing").empty());
    // Keys come entry by entry as address, guid, then labels, each listed once at its first
    // appearance: "ui" stands after A's guid and is not repeated for B.
    const auto& keys = Assets::ResourceLocators().front()->Keys();
    EXPECT_EQ(keys,
              (std::vector<std::string>{"A", "0123456789abcdef0123456789abcdef", "ui", "B", "battle", "C"}));
}

}  // namespace
}  // namespace Vell

#include "Vell/Assets/Texture2D.h"
#include "Vell/Platform/Image/QrCode.h"

namespace Vell {
namespace {

TEST(TextureFromPixelsTest, RowsAreTurnedBottomUpAndQrCodesBecomeTextures) {
    PixelBuffer p;
    p.width = 1;
    p.height = 2;
    // Four bytes per pixel, rows from the top down: the first four bytes are the upper pixel,
    // which GetPixel finds at y = 1, since its y counts from the bottom.
    p.rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red on top, blue below
    Ref<Texture2D> t = Texture2D::FromPixels(p);
    EXPECT_FLOAT_EQ(t->GetPixel(0, 1).r, 1.0f);  // the top row is the last
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).b, 1.0f);

    const PixelBuffer qr = QrCode::Generate("https://example.invalid/pay", 4, QrErrorCorrection::M);
    Ref<Texture2D> code = Texture2D::FromPixels(qr);
    EXPECT_EQ(code->width(), qr.width);
    // A QR code's top-left module is dark; in the texture it is the top row.
    EXPECT_LT(code->GetPixel(0, code->height() - 1).r, 0.5f);
}

}  // namespace
}  // namespace Vell
