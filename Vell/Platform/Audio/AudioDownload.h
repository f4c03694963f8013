#pragma once
#include <string>

#include "Vell/Async/Task.h"
#include "Vell/Platform/Audio/AudioClip.h"

namespace Vell {

// Fetches an Ogg Vorbis (or WAV) clip by http(s). Ends with an empty handle,
// and an error logged, when the address is not http(s), the request fails or
// the bytes are not a clip.
Task<Ref<AudioClip>> DownloadAudioClip(std::string url, CancellationToken token = {});

}  // namespace Vell
