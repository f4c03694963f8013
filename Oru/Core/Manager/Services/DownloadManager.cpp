/*
 * Runs queued image downloads as routines. Each downloader's endless loop looks for a free slot
 * and lets DownloadLogic pick the next request from its end of the queue; the download then
 * fetches the URL, decodes the body into a texture and reports through the request's callbacks.
 * The two downloaders differ only in which end they take from.
 */
#include "Oru/Core/Manager/Services/DownloadManager.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <span>

#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Vell/Async/Waits.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Image/ImageDecoder.h"

namespace Oru::Core::Manager {

namespace {

// Decoded rows run top down; textures keep theirs bottom up.
Vell::Ref<Vell::Texture2D> ToTexture(const Vell::PixelBuffer& pixels) {
    // Four bytes per RGBA pixel. With height 3, source row 0 is copied to row 2 and row 1 stays in
    // place.
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
    std::vector<std::uint8_t> rgba(pixels.rgba.size());
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(pixels.height - 1 - y) * row,
                    pixels.rgba.data() + static_cast<std::size_t>(y) * row, row);
    return Vell::MakeRef<Vell::Texture2D>(pixels.width, pixels.height, std::move(rgba));
}

}  // namespace

void DownloadManager::AbstractDownloader::Start() {
    StartRoutine(StartLoop());
}

Vell::Routine DownloadManager::AbstractDownloader::StartLoop() {
    // Zero means no cap was set; one set before Start is kept.
    if (_maxConcurrentRequests == 0) _maxConcurrentRequests = DEFAULT_MAX_CONCURRENT_REQUESTS;
    for (;;) {
        // The cap is read again on each pass, so a change takes effect while the loop runs.
        if (static_cast<std::int32_t>(executingRequests.size()) < _maxConcurrentRequests) {
            DownloadLogic();
            co_await Vell::NextFrame();
        } else {
            co_await Vell::DelayRealtime(wait1Sec);
        }
    }
}

void DownloadManager::AbstractDownloader::StartDownload(std::shared_ptr<Request> request) {
    StartRoutine(DownloadCoroutine(std::move(request)));
}

Vell::Routine DownloadManager::AbstractDownloader::DownloadCoroutine(std::shared_ptr<Request> request) {
    // The slot is taken before the first await, so the loop already counts this download on its
    // next pass.
    executingRequests.push_back(request);
    auto used = std::make_shared<WebImageRequest>();
    used->url = request->url;

    // A throwing callback, or the downloader going away mid-download, must
    // still free the slot and the web request.
    struct Finish {
        // Weak, so that this guard does not itself keep the downloader alive.
        std::weak_ptr<AbstractDownloader> owner;
        std::shared_ptr<Request> request;
        std::shared_ptr<WebImageRequest> used;
        ~Finish() {
            used->Release();
            if (const std::shared_ptr<AbstractDownloader> d = owner.lock())
                std::erase(d->executingRequests, request);
        }
    } finish{std::static_pointer_cast<AbstractDownloader>(shared_from_this()), request, used};

    Vell::HttpRequest get;
    get.url = request->url;
    used->response = co_await Vell::Http::SendAsync(std::move(get));
    used->error = used->response.error;
    if (used->response.IsSuccess()) {
        try {
            const std::string& body = used->response.body;
            used->texture = ToTexture(Vell::ImageDecoder::Decode(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(body.data()), body.size())));
        } catch (const std::exception& e) {
            // A body that cannot be decoded is turned into an error, so the request ends in
            // onError.
            used->error = e.what();
        }
    }
    if (used->error.empty()) {
        if (request->onDone) request->onDone(Result(used));
    } else if (request->onError) {
        request->onError();
    }
}

void DownloadManager::FIFODownloader::DownloadLogic() {
    if (queuedRequests.empty()) return;
    // The move leaves an empty pointer at the front, so that element is erased before the download
    // starts.
    std::shared_ptr<Request> next = std::move(queuedRequests.front());
    queuedRequests.erase(queuedRequests.begin());
    StartDownload(std::move(next));
}

// Takes the newest request, so older ones wait as long as newer ones keep arriving.
void DownloadManager::LIFODownloader::DownloadLogic() {
    if (queuedRequests.empty()) return;
    std::shared_ptr<Request> next = std::move(queuedRequests.back());
    queuedRequests.pop_back();
    StartDownload(std::move(next));
}

Vell::Ref<DownloadManager::FIFODownloader> DownloadManager::GetFIFODownloader() {
    // The component is found or added on the manager's own object at first use, and again if it
    // has been destroyed.
    if (!_fifoDownloader.IsAlive())
        _fifoDownloader =
            Oru::Core::Extensions::GameObjectExtension::GetOrAddComponent<FIFODownloader>(gameObject());
    return _fifoDownloader;
}

Vell::Ref<DownloadManager::LIFODownloader> DownloadManager::GetLIFODownloader() {
    if (!_lifoDownloader.IsAlive())
        _lifoDownloader =
            Oru::Core::Extensions::GameObjectExtension::GetOrAddComponent<LIFODownloader>(gameObject());
    return _lifoDownloader;
}

}  // namespace Oru::Core::Manager
