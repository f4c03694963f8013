/*
 * Maps tutorial step ids to event names through a fixed table.
 */
#include "Oru/App/Stats/TrackEvent.h"

#include <array>
#include <utility>

namespace Oru::App::Stats {

std::optional<std::string_view> TrackEvent::GuideStep(std::int32_t stepId) {
    // In the order the steps are numbered for reporting, not by id.
    static constexpr std::array<std::pair<std::int32_t, std::string_view>, 13> kSteps = {{
        {1001, "guide_01"},
        {1002, "guide_02"},
        {2001, "guide_03"},
        {3001, "guide_04"},
        {5002, "guide_05"},
        {8001, "guide_06"},
        {4001, "guide_07"},
        {5001, "guide_08"},
        {6002, "guide_09"},
        {7001, "guide_10"},
        {10001, "guide_11"},
        {9001, "guide_12"},
        {9003, "guide_13"},
    }};
    // The whole id must match: 8001 gives "guide_06" and 4001 gives "guide_07", while 9002 has no
    // entry and gives nullopt. The returned view points at a literal, so it may be kept.
    for (const auto& [id, name] : kSteps)
        if (id == stepId) return name;
    return std::nullopt;
}

}  // namespace Oru::App::Stats
