#pragma once
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace PlayServer {
class PlayerStore;
}

namespace ScreenTour {

// The prepared player the tour shows every screen over.
struct PlayerFixture {
    std::vector<std::pair<std::int32_t, std::int64_t>> items;

    // Throws std::runtime_error naming the file and what is wrong with it.
    static PlayerFixture Load(const std::filesystem::path& file);
    void ApplyTo(PlayServer::PlayerStore& store, std::int64_t userId) const;
};

}  // namespace ScreenTour
