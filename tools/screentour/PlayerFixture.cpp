#include "tools/screentour/PlayerFixture.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tools/playserver/PlayerStore.h"

namespace ScreenTour {

PlayerFixture PlayerFixture::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw std::runtime_error(file.string() + ": not a JSON object");
    PlayerFixture fixture;
    for (const auto& [key, value] : doc.items()) {
        if (key == "comment") continue;
        if (key != "items") throw std::runtime_error(file.string() + ": unknown key \"" + key + "\"");
        if (!value.is_array()) throw std::runtime_error(file.string() + ": \"items\" is not a list");
        for (const nlohmann::json& row : value) {
            const auto id = row.find("id");
            const auto count = row.find("count");
            if (!row.is_object() || id == row.end() || count == row.end() || !id->is_number_integer() ||
                !count->is_number_integer())
                throw std::runtime_error(file.string() +
                                         ": an item needs a whole \"id\" and \"count\": " + row.dump());
            const auto n = count->get<std::int64_t>();
            const auto i = id->get<std::int64_t>();
            if (n <= 0 || i <= 0 || i > std::numeric_limits<std::int32_t>::max())
                throw std::runtime_error(file.string() +
                                         ": item id and count must be positive: " + row.dump());
            fixture.items.emplace_back(static_cast<std::int32_t>(i), n);
        }
    }
    return fixture;
}

void PlayerFixture::ApplyTo(PlayServer::PlayerStore& store, std::int64_t userId) const {
    if (!items.empty()) store.Grant(userId, items);
}

}  // namespace ScreenTour
