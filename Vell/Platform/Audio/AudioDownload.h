#pragma once
#include <optional>
#include <string>

#include "Vell/Async/Task.h"
#include "Vell/Platform/Audio/AudioClip.h"

namespace Vell {

struct AudioClipDownload {
    Ref<AudioClip> clip;
    // The request's error when no complete response arrived. The caller
    // reports it in its own words.
    std::optional<std::string> connectionError;
};

// Fetches an Ogg Vorbis (or WAV) clip by http(s). The clip is empty, with an
// error logged, when the address is not http(s) or what arrived (an error page
// included) is not a clip; it is empty without a log on a connection error.
Task<AudioClipDownload> DownloadAudioClip(std::string url, CancellationToken token = {});

}  // namespace Vell
