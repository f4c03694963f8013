#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Vell/Lang/OrderedMap.h"

namespace Oru::App::Stats {

// A property value: whatever a sender puts into an event. Objects are passed
// as their text form, which is all a provider ever reads of them.
using StatsValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool, float, double,
                                std::vector<std::string>>;

// Insertion-ordered, since some back ends send values by position.
using StatsProperties = Vell::Lang::OrderedMap<std::string, StatsValue>;

// The value's text form as the runtime writes it ("True"/"False", shortest
// round-trip numbers); empty for no value. An array is written as its
// comma-joined items.
std::string ToText(const StatsValue& value);

}  // namespace Oru::App::Stats
