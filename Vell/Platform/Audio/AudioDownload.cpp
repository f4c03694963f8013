#include "Vell/Platform/Audio/AudioDownload.h"

#include "Vell/Core/Log.h"
#include "Vell/Platform/Http/Http.h"

namespace Vell {

Task<Ref<AudioClip>> DownloadAudioClip(std::string url, CancellationToken token) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Error("Audio clip refused: \"" + url + "\" is not an http or https address");
        co_return Ref<AudioClip>{};
    }
    HttpRequest request;
    request.url = url;
    request.connectTimeout = 10.0;
    request.timeout = 60.0;
    const HttpResponse response = co_await Http::SendAsync(std::move(request), token);
    if (!response.IsSuccess()) {
        Log::Error("Audio clip download failed: " + response.error);
        co_return Ref<AudioClip>{};
    }
    const std::string name = url.substr(url.rfind('/') + 1);
    try {
        co_return AudioClip::FromEncoded(
            name, std::vector<std::uint8_t>(response.body.begin(), response.body.end()));
    } catch (const std::exception& e) {
        Log::Error(e.what());
        co_return Ref<AudioClip>{};
    }
}

}  // namespace Vell
