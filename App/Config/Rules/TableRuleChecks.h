#pragma once
#include <string>
#include <vector>

namespace cfg {
class Tables;
}

namespace cfg::Rules {

// Growth, stage and activity data the rules rely on: lists longer than the
// 32-bit masks that index them, mask positions out of range, divisors and
// time lists the rules guard against, and ids the readers use without a
// test (sold packages, chapter bosses and elites, start skills). Each problem is logged as a warning
// and returned; none fails the load.
std::vector<std::string> CheckTableRules(const Tables& tables);

}  // namespace cfg::Rules
