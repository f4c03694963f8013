#pragma once
#include <string>
#include <vector>

namespace cfg {
class Tables;
}

namespace cfg::Rules {

// The data rules the readers rely on but the load does not enforce. Each
// problem is logged as a warning and returned; none fails the load, since
// every rule above falls back safely on it.
std::vector<std::string> CheckRuleData(const Tables& tables);

}  // namespace cfg::Rules
