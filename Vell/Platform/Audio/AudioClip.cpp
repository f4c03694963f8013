/*
 * Finds the length, sample rate and channel count of encoded audio by reading its container
 * headers, without decoding any sound. FromEncoded tries the Ogg reader, then the WAV reader, and
 * hands the untouched bytes to the new clip. Both readers check bounds before each read and return
 * false for input they cannot use.
 */
#include "Vell/Platform/Audio/AudioClip.h"

#include <cstring>

#include "Vell/Core/Exception.h"

namespace Vell {
namespace {

// Assembles the value byte by byte, so it works on unaligned data and on hosts of either byte
// order. The caller guarantees four readable bytes.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint64_t Le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(Le32(p)) | static_cast<std::uint64_t>(Le32(p + 4)) << 32;
}

// Sample rate and channels from the Vorbis identification header, length from
// the granule position of the last page.
bool ReadOgg(const std::vector<std::uint8_t>& b, float& length, int& rate, int& channels) {
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
    const std::size_t segments = b[26];
    // The page header is 27 bytes plus a table with one byte per segment, so the first packet
    // starts at 28 when there is one segment.
    const std::size_t body = 27 + segments;
    if (b.size() < body + 16 || b[body] != 1 || std::memcmp(&b[body + 1], "vorbis", 6) != 0) return false;
    channels = b[body + 11];
    rate = static_cast<int>(Le32(&b[body + 12]));
    if (rate <= 0 || channels <= 0) return false;
    std::uint64_t granule = 0;
    // Scans backwards for the last page. The first i tested is size - 27, the last place a whole
    // page header fits, which keeps the granule read in bounds; the size test at the top prevents
    // the subtraction from wrapping.
    for (std::size_t i = b.size() - 27 + 1; i-- > 0;) {
        if (std::memcmp(&b[i], "OggS", 4) == 0) {
            granule = Le64(&b[i + 6]);
            break;
        }
    }
    // All ones marks a page on which no packet ends, so it holds no position and the length
    // becomes 0.
    if (granule == ~std::uint64_t{0}) granule = 0;
    // The granule counts samples per channel: 88200 at a rate of 44100 is 2 seconds.
    length = static_cast<float>(static_cast<double>(granule) / rate);
    return true;
}

bool ReadWav(const std::vector<std::uint8_t>& b, float& length, int& rate, int& channels) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0)
        return false;
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint32_t size = Le32(&b[pos + 4]);
        const std::size_t data = pos + 8;
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16 && data + 16 <= b.size()) {
            channels = Le16(&b[data + 2]);
            rate = static_cast<int>(Le32(&b[data + 4]));
            byteRate = Le32(&b[data + 8]);
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            // A zero byteRate means no usable format chunk came before the data, and it would be
            // the divisor below.
            if (byteRate == 0 || rate <= 0 || channels <= 0) return false;
            // Counts only bytes really present, so a cut-off file or an oversized header value
            // does not inflate the length.
            const std::size_t available = b.size() - data;
            length =
                static_cast<float>(static_cast<double>(std::min<std::size_t>(size, available)) / byteRate);
            return true;
        }
        // Rejects a chunk that runs past the end before pos is advanced by its size.
        if (size > b.size() - data) return false;
        // Chunks are padded to an even size: one of 5 bytes with data at 20 puts the next header
        // at 26.
        pos = data + size + (size & 1);
    }
    return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, float length, int frequency, int channels,
                     std::vector<std::uint8_t> encoded)
    : length_(length), frequency_(frequency), channels_(channels), encoded_(std::move(encoded)) {
    // Qualified because the parameter hides the inherited name function.
    Object::name(std::move(name));
}

Ref<AudioClip> AudioClip::FromEncoded(std::string name, std::vector<std::uint8_t> bytes) {
    float length = 0;
    int rate = 0, channels = 0;
    if (!ReadOgg(bytes, length, rate, channels) && !ReadWav(bytes, length, rate, channels))
        throw FormatError("The audio clip \"" + name + "\" is neither Ogg Vorbis nor WAV");
    return MakeRef<AudioClip>(std::move(name), length, rate, channels, std::move(bytes));
}

}  // namespace Vell
