/*
 * Decides when finished guide groups are saved: Complete records a group in both lists, tests it
 * with PrebigstepMet, then either keeps the pending ids for a later call or hands them all over.
 */
#include "App/Config/Rules/GuideRules.h"

#include <algorithm>

namespace cfg::Rules {

bool PrebigstepMet(const GuideGroup& group, const std::vector<std::int32_t>& completed) {
    const auto& pre = group.Prebigstep;
    if (!pre.empty() && pre.front() == -1) return false;
    return std::all_of(pre.begin(), pre.end(), [&completed](std::int32_t id) {
        return std::find(completed.begin(), completed.end(), id) != completed.end();
    });
}

std::vector<std::int32_t> GuideSaves::Complete(const GuideGroup& group) {
    if (std::find(completed_.begin(), completed_.end(), group.Id) == completed_.end())
        completed_.push_back(group.Id);
    if (std::find(pending_.begin(), pending_.end(), group.Id) == pending_.end()) pending_.push_back(group.Id);
    // completed_ already holds this group, so a Prebigstep that names the group itself is met.
    if (!PrebigstepMet(group, completed_)) return {};
    std::vector<std::int32_t> saved;
    saved.swap(pending_);
    return saved;
}

}  // namespace cfg::Rules
