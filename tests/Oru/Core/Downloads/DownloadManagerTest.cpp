/*
 * Checks the image download queue against a fake HTTP client, so that no network is used and the
 * test decides when a response arrives. Requests are enqueued on a FIFO or LIFO downloader, frames
 * are stepped to let it send them, and CompleteOldest answers the one waiting longest. More frames
 * then let the callbacks run, which record their URL in the fixture's lists. Enqueuing or
 * completing alone is not enough: the checks rely on the frames stepped in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oru/Core/Manager/Services/DownloadManager.h"
#include "Vell/Platform/Http/FakeHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {

using Oru::Core::Manager::DownloadManager;

// A 2x1 RGBA image: red, then blue.
constexpr char kPngBytes[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\xff\x01\x0f"
    "\xf9\x03\xfd\x85\x11\x99\x76\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
// The length is passed because the bytes contain zeros, at which a string built from the pointer
// alone would end. The -1 leaves out the terminator that the literal adds.
const std::string kPng(kPngBytes, sizeof kPngBytes - 1);

Vell::HttpResponse Ok(std::string body) {
    Vell::HttpResponse r;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

class DownloadManagerTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<Vell::FakeHttpClient>();
        // The raw pointer is kept because ownership moves to Http on the next line. It is good for
        // as long as that client stays installed.
        http = owned.get();
        Vell::Http::SetClient(std::move(owned));
        manager = DownloadManager::Instance();
    }
    // Queues a request whose callbacks record the outcome. They copy the URL instead of capturing
    // the request: a request holding a callback that holds the request would never be freed. The
    // request is returned so that a test can still change it before the next frame.
    std::shared_ptr<DownloadManager::Request> Enqueue(DownloadManager::AbstractDownloader& d,
                                                      std::string url) {
        auto r = std::make_shared<DownloadManager::Request>();
        r->url = std::move(url);
        r->onDone = [this, u = r->url](const DownloadManager::Result& result) {
            done.push_back(u);
            textures.push_back(result.CreateTextureFromReceivedData());
        };
        r->onError = [this, u = r->url] { failed.push_back(u); };
        d.Enqueue(r);
        return r;
    }
    // Lists what was sent so far, in sending order. Completed requests stay in the list, so its
    // size counts starts and not open requests.
    std::vector<std::string> SentUrls() const {
        std::vector<std::string> out;
        for (const auto& s : http->Requests()) out.push_back(s.request.url);
        return out;
    }

    Vell::FakeHttpClient* http = nullptr;
    Vell::Ref<DownloadManager> manager;
    std::vector<std::string> done, failed;
    std::vector<Vell::Ref<Vell::Texture2D>> textures;
};

TEST_F(DownloadManagerTest, OneStartPerFrameInQueueOrder) {
    struct Case {
        bool lifo;
        std::vector<std::string> order;
    };
    // All five requests are queued before the first frame, so the LIFO case starts with u4. No
    // response is given, so seeing all five sent also requires the default limit to be at least
    // five.
    for (const Case& c :
         {Case{false, {"u0", "u1", "u2", "u3", "u4"}}, Case{true, {"u4", "u3", "u2", "u1", "u0"}}}) {
        // Resets the engine between the two cases. This is the base version, so the fake client
        // has to be installed again, and the downloader is taken from a fresh Instance() call
        // because the manager member still refers to the earlier one.
        EngineTest::SetUp();
        auto owned = std::make_unique<Vell::FakeHttpClient>();
        http = owned.get();
        Vell::Http::SetClient(std::move(owned));
        Vell::Ref<DownloadManager::AbstractDownloader> d;
        if (c.lifo)
            d = DownloadManager::Instance()->GetLIFODownloader();
        else
            d = DownloadManager::Instance()->GetFIFODownloader();
        for (int i = 0; i < 5; ++i) Enqueue(*d, "u" + std::to_string(i));

        Frames(1);
        EXPECT_EQ(SentUrls().size(), 1u) << "lifo " << c.lifo;
        Frames(4);
        EXPECT_EQ(SentUrls(), c.order) << "lifo " << c.lifo;
        EXPECT_EQ(d->MaxConcurrentRequests(),
                  DownloadManager::AbstractDownloader::DEFAULT_MAX_CONCURRENT_REQUESTS);
    }
}

TEST_F(DownloadManagerTest, AFullQueueIsLookedAtAgainAfterASecond) {
    auto d = manager->GetFIFODownloader();
    d->MaxConcurrentRequests(2);
    for (int i = 0; i < 3; ++i) Enqueue(*d, "u" + std::to_string(i));
    // Four frames would be enough for all three requests at one start per frame; the limit of 2 is
    // what holds the third back.
    Frames(4);
    ASSERT_EQ(SentUrls().size(), 2u);

    ASSERT_TRUE(http->CompleteOldest(Ok(kPng)));
    // A finished download does not wake the queue. Two frames at 60 a second are far less than the
    // one-second wait, while the 70 below go past it.
    Frames(2);
    EXPECT_EQ(SentUrls().size(), 2u);  // still inside the one-second wait
    Frames(70);
    EXPECT_EQ(SentUrls().size(), 3u);

    // A limit of 0 stops new starts altogether, even over 200 frames, which is more than three
    // seconds.
    d->MaxConcurrentRequests(0);
    Enqueue(*d, "late");
    Frames(200);
    EXPECT_EQ(SentUrls().size(), 3u);
}

TEST_F(DownloadManagerTest, SuccessHandsOverTheImageAndFailuresCallOnErrorOnce) {
    auto d = manager->GetFIFODownloader();
    Enqueue(*d, "good");
    Enqueue(*d, "missing");
    Enqueue(*d, "not-an-image");
    Frames(3);
    Vell::HttpResponse notFound;
    notFound.status = 404;
    notFound.error = "HTTP 404";
    notFound.errorKind = Vell::HttpErrorKind::Http;
    // Answers are given in sending order, so they belong to "good", "missing" and "not-an-image".
    // The last one succeeds as a transfer, but its body cannot be read as an image, which counts
    // as a failure too.
    ASSERT_TRUE(http->CompleteOldest(Ok(kPng)));
    ASSERT_TRUE(http->CompleteOldest(notFound));
    ASSERT_TRUE(http->CompleteOldest(Ok("plain text")));
    Frames(2);

    EXPECT_EQ(done, std::vector<std::string>{"good"});
    EXPECT_EQ(failed, (std::vector<std::string>{"missing", "not-an-image"}));
    // at() throws on an empty list, so a missing callback gives a failure here instead of an
    // invalid read.
    ASSERT_TRUE(textures.at(0).IsSet());
    EXPECT_EQ(textures[0]->width(), 2);
    EXPECT_EQ(textures[0]->height(), 1);
    EXPECT_EQ(textures[0]->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(textures[0]->GetPixel(1, 0).b, 1.0f);
    EXPECT_TRUE(d->ExecutingRequests().empty());
}

TEST_F(DownloadManagerTest, AThrowingCallbackStillFreesItsSlotAndReleasesTheRequest) {
    auto d = manager->GetFIFODownloader();
    d->MaxConcurrentRequests(1);
    auto first = Enqueue(*d, "boom");
    std::shared_ptr<DownloadManager::WebImageRequest> used;
    // Replaces the callback after queuing, which works because no frame has run yet and the queue
    // shares the same request object. Keeping the used request lets the test look at it after the
    // downloader has finished with it.
    first->onDone = [&used](const DownloadManager::Result& r) {
        used = r.GetUsedRequest();
        throw std::runtime_error("callback failed");
    };
    Enqueue(*d, "next");
    Frames(2);
    ASSERT_TRUE(http->CompleteOldest(Ok(kPng)));
    Frames(2);

    ASSERT_NE(used, nullptr);
    // The texture must be let go even though the callback threw before returning.
    EXPECT_FALSE(used->texture.IsSet());
    EXPECT_TRUE(d->ExecutingRequests().empty());
    // With a limit of 1, "next" can start only if the failed request gave up its slot; 70 frames
    // cover the one-second wait of a full queue.
    Frames(70);
    EXPECT_EQ(SentUrls(), (std::vector<std::string>{"boom", "next"}));
}

}  // namespace Oru::Test
