/*
 * Turns a property value into text by picking the overload for the type the variant currently
 * holds.
 */
#include "Oru/App/Stats/StatsValue.h"

#include "Vell/Lang/NumberFormat.h"

namespace Oru::App::Stats {

std::string ToText(const StatsValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        // std::to_string would write a bool as 1 or 0.
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(float v) const { return Vell::Lang::NumberFormat::ToString(v); }
        std::string operator()(double v) const { return Vell::Lang::NumberFormat::ToString(v); }
        std::string operator()(const std::vector<std::string>& v) const {
            std::string out;
            for (std::size_t i = 0; i < v.size(); ++i) {
                // A comma goes before every item but the first: "a" and "b" give "a,b", and an
                // empty list gives empty text. Commas inside items are not escaped, so the single
                // item "a,b" reads the same.
                if (i) out += ',';
                out += v[i];
            }
            return out;
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Oru::App::Stats
