#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace PlayServer::Services {

// One stream of a player's random draws. Block i of a stream is the SHA-256
// of the player's secret seed, the stream's name and i, read as four draws:
// without the seed no reply tells the next draw, and a seed and a count of
// draws taken give the same draws on every build and standard library.
class Draws {
public:
    Draws(std::string seed, std::string stream, std::uint64_t taken = 0);

    std::uint64_t Next();
    // Uniform in [0, n), 0 when n is 0; the draws below 2^64 mod n are
    // rejected, so that no value is favoured.
    std::uint64_t Below(std::uint64_t n);
    // Uniform from lo to hi, both included, in either order.
    std::int64_t Between(std::int64_t lo, std::int64_t hi);
    // Uniform in [0, 1), in steps of 2^-53.
    double Unit();

    // The draws taken so far: what the store keeps to go on from.
    std::uint64_t Taken() const { return taken_; }

private:
    std::string seed_;
    std::string stream_;
    std::uint64_t taken_ = 0;
    std::array<std::uint64_t, 4> block_{};
    bool blockRead_ = false;  // block_ holds the block of taken_
};

}  // namespace PlayServer::Services
