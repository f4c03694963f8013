#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Vell/Core/Object.h"

namespace Vell {

// A sound. Headless, only its length matters; the desktop front end plays its
// encoded bytes (Ogg Vorbis or WAV).
class AudioClip : public Object {
public:
    AudioClip(std::string name, float length, int frequency = 44100, int channels = 2,
              std::vector<std::uint8_t> encoded = {});

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return static_cast<int>(static_cast<double>(length_) * frequency_); }
    const std::vector<std::uint8_t>& encoded() const { return encoded_; }

    // Reads the length from an Ogg Vorbis or WAV file; throws FormatError
    // naming `name` for anything else or a damaged header.
    static Ref<AudioClip> FromEncoded(std::string name, std::vector<std::uint8_t> bytes);

private:
    float length_;
    int frequency_;
    int channels_;
    std::vector<std::uint8_t> encoded_;
};

}  // namespace Vell
