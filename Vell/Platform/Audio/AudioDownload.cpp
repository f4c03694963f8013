/*
 * Checks the address, awaits the request, then builds a clip from the body, turning a decoding
 * failure into a logged, empty result instead of an exception.
 */
#include "Vell/Platform/Audio/AudioDownload.h"

#include "Vell/Core/Log.h"
#include "Vell/Platform/Http/Http.h"

namespace Vell {

Task<AudioClipDownload> DownloadAudioClip(std::string url, CancellationToken token) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Error("Audio clip refused: \"" + url + "\" is not an http or https address");
        co_return AudioClipDownload{};
    }
    HttpRequest request;
    request.url = url;
    request.connectTimeout = 10.0;
    request.timeout = 60.0;
    const HttpResponse response = co_await Http::SendAsync(std::move(request), token);
    // Only network errors end here; any other response goes on to the decoder, which judges the
    // body.
    if (response.errorKind == HttpErrorKind::Network) co_return AudioClipDownload{{}, response.error};
    // Takes everything after the last slash, query included: "/sfx/hit.ogg?v=2" gives
    // "hit.ogg?v=2".
    const std::string name = url.substr(url.rfind('/') + 1);
    try {
        co_return AudioClipDownload{
            AudioClip::FromEncoded(name,
                                   std::vector<std::uint8_t>(response.body.begin(), response.body.end())),
            {}};
    } catch (const std::exception& e) {
        Log::Error(e.what());
        co_return AudioClipDownload{};
    }
}

}  // namespace Vell
