/*
 * Pins the table that turns tutorial step ids into guide event names, including ids that must give
 * no event.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Oru/App/Stats/TrackEvent.h"

namespace Oru::App::Stats {
namespace {

// Event numbers do not follow the order of the ids: 5002 gives guide_05 but 5001 gives guide_08,
// and 9002 between two mapped steps gives nothing. The name therefore cannot be computed from the
// id.
TEST(TrackEventTest, TutorialStepsReportTheirNumberedEventAndOthersNothing) {
    const struct {
        std::int32_t stepId;
        std::optional<std::string> event;
    } cases[] = {
        {1001, "guide_01"},    {1002, "guide_02"},   {2001, "guide_03"},  {3001, "guide_04"},
        {5002, "guide_05"},    {8001, "guide_06"},   {4001, "guide_07"},  {5001, "guide_08"},
        {6002, "guide_09"},    {7001, "guide_10"},   {10001, "guide_11"}, {9001, "guide_12"},
        {9003, "guide_13"},    {9002, std::nullopt}, {0, std::nullopt},   {1003, std::nullopt},
        {-1001, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<std::string_view> got = TrackEvent::GuideStep(c.stepId);
        // The view is copied into a string so both sides have the same type; an empty optional
        // matches only an expected nullopt.
        EXPECT_EQ(got ? std::optional<std::string>(std::string(*got)) : std::nullopt, c.event) << c.stepId;
    }
}

}  // namespace
}  // namespace Oru::App::Stats
