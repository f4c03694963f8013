#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Assets/Texture2D.h"
#include "Vell/Async/Routine.h"
#include "Vell/Platform/Http/HttpTypes.h"

namespace Oru::Core::Manager {

// Image downloads by URL through two queues, each with a cap on running
// downloads and at most one new start per frame.
class DownloadManager final : public Oru::Singleton::MonoSingleton<DownloadManager> {
public:
    // One finished GET whose body was decoded as an image. Released (emptied)
    // right after the callback returns.
    struct WebImageRequest {
        std::string url;
        Vell::HttpResponse response;
        Vell::Ref<Vell::Texture2D> texture;
        std::string error;  // empty on success
        void Release() {
            response = {};
            texture.Reset();
        }
    };

    class Result {
    public:
        explicit Result(std::shared_ptr<WebImageRequest> request) : _usedRequest(std::move(request)) {}
        const std::shared_ptr<WebImageRequest>& GetUsedRequest() const { return _usedRequest; }
        // Valid only inside onDone.
        Vell::Ref<Vell::Texture2D> CreateTextureFromReceivedData() const { return _usedRequest->texture; }

    private:
        std::shared_ptr<WebImageRequest> _usedRequest;
    };

    struct Request {
        std::string url;
        std::function<void(const Result&)> onDone;
        std::function<void()> onError;
    };

    class AbstractDownloader : public Vell::Behaviour {
    public:
        static constexpr std::int32_t DEFAULT_MAX_CONCURRENT_REQUESTS = 20;

        void Enqueue(std::shared_ptr<Request> request) { queuedRequests.push_back(std::move(request)); }
        std::int32_t MaxConcurrentRequests() const { return _maxConcurrentRequests; }
        void MaxConcurrentRequests(std::int32_t value) { _maxConcurrentRequests = value; }

        const std::vector<std::shared_ptr<Request>>& QueuedRequests() const { return queuedRequests; }
        const std::vector<std::shared_ptr<Request>>& ExecutingRequests() const { return executingRequests; }

    protected:
        void Start() override;
        // Starts the next waiting request, if any.
        virtual void DownloadLogic() = 0;
        void StartDownload(std::shared_ptr<Request> request);

        std::vector<std::shared_ptr<Request>> queuedRequests;
        std::vector<std::shared_ptr<Request>> executingRequests;
        // Seconds of real time the start routine waits while every slot is busy.
        // An engine wait is used up by one await, so what is kept is its length.
        float wait1Sec = 1.0f;

    private:
        Vell::Routine StartLoop();
        Vell::Routine DownloadCoroutine(std::shared_ptr<Request> request);
        std::int32_t _maxConcurrentRequests = 0;
    };

    class FIFODownloader final : public AbstractDownloader {
    protected:
        void DownloadLogic() override;
    };
    class LIFODownloader final : public AbstractDownloader {
    protected:
        void DownloadLogic() override;
    };

    Vell::Ref<FIFODownloader> GetFIFODownloader();
    Vell::Ref<LIFODownloader> GetLIFODownloader();

private:
    Vell::Ref<FIFODownloader> _fifoDownloader;
    Vell::Ref<LIFODownloader> _lifoDownloader;
};

}  // namespace Oru::Core::Manager
