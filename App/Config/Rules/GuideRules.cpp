#include "App/Config/Rules/GuideRules.h"

#include <algorithm>

namespace cfg::Rules {

std::vector<std::int32_t> GuideSaves::Complete(const GuideGroup& group) {
    if (std::find(completed_.begin(), completed_.end(), group.Id) == completed_.end())
        completed_.push_back(group.Id);
    if (std::find(pending_.begin(), pending_.end(), group.Id) == pending_.end()) pending_.push_back(group.Id);
    const auto& pre = group.Prebigstep;
    if (!pre.empty() && pre.front() == -1) return {};
    const bool ready = std::all_of(pre.begin(), pre.end(), [this](std::int32_t id) {
        return std::find(completed_.begin(), completed_.end(), id) != completed_.end();
    });
    if (!ready) return {};
    std::vector<std::int32_t> saved;
    saved.swap(pending_);
    return saved;
}

}  // namespace cfg::Rules
