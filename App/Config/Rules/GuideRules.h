#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"

namespace cfg::Rules {

// Whether a group's Prebigstep lets it save: empty, or every id it names among
// `completed`; a first entry -1 never does.
bool PrebigstepMet(const GuideGroup& group, const std::vector<std::int32_t>& completed);

// The guide groups completed since the client started and not saved yet.
// Completing a group saves it with every pending one once the groups its
// Prebigstep names are among those completed; a first entry -1 never saves
// at that group.
class GuideSaves {
public:
    // The group ids to save now, in completion order; empty when the group waits.
    std::vector<std::int32_t> Complete(const GuideGroup& group);
    const std::vector<std::int32_t>& Pending() const { return pending_; }
    // Every group completed since the start, saved or not, in completion order.
    const std::vector<std::int32_t>& Completed() const { return completed_; }

private:
    std::vector<std::int32_t> pending_;
    std::vector<std::int32_t> completed_;
};

}  // namespace cfg::Rules
