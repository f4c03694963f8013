#include "Oru/Core/Extensions/BigNumberExtension.h"

#include <cmath>
#include <map>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Lang/NumberParse.h"
#include "Vell/Math/Mathf.h"

namespace Oru::Extension {
namespace {

struct Units {
    std::map<std::int64_t, std::string> exponentToNumberUnit;
    std::map<std::string, std::int64_t, std::less<>> numberUnitToExponent;

    Units() {
        std::int64_t e = 3;
        for (const char* s : {"K", "M", "B", "T"}) Add(e, s), e += 3;
        // Twelve runs of 26: suffix length, then how many leading letters are upper case.
        const int forms[12][2] = {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2},
                                  {3, 3}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
        for (const auto& form : forms)
            for (int k = 0; k < 26; ++k, e += 3) {
                std::string unit;
                for (int i = 0; i < form[0]; ++i)
                    unit.push_back(static_cast<char>((i < form[1] ? 'A' : 'a') + k));
                Add(e, unit);
            }
    }
    void Add(std::int64_t e, std::string unit) {
        exponentToNumberUnit.emplace(e, unit);
        numberUnitToExponent.emplace(std::move(unit), e);
    }
};

const Units& Table() {
    static const Units units;
    return units;
}

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\n\r\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

std::string BigNumberExtension::ToHumanReadable(const BigNumber& num) {
    double m = num.mantissa;
    const std::int64_t e = num.exponent;
    const std::int64_t rem = e % 3;
    const std::int64_t base = (e / 3) * 3;
    if (rem >= 1) m = std::pow(10.0, static_cast<double>(rem)) * m;
    const auto& units = Table().exponentToNumberUnit;
    const auto it = units.find(base);
    if (it == units.end()) return num.ToString();
    const float frac = static_cast<float>(m - static_cast<double>(static_cast<std::int32_t>(m)));
    const bool whole = Vell::Mathf::Approximately(frac, 0.0f);
    return Vell::Lang::NumberFormat::Format(m, whole ? "F0" : "F2") + it->second;
}

BigNumber BigNumberExtension::ToBigNumber(std::string_view str) {
    const std::string text(Trim(str));
    std::string unit, digits;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') continue;
        unit.push_back(c);
    }
    const auto& units = Table().numberUnitToExponent;
    if (auto it = units.find(unit); it != units.end()) {
        for (char c : text)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) digits.push_back(c);
        return BigNumber(Vell::Lang::NumberParse::ParseDouble(digits), it->second);
    }
    try {
        return BigNumber(Vell::Lang::NumberParse::ParseDouble(text));
    } catch (const Vell::Exception& e) {
        Vell::Log::Error(text + " -> " + e.what());
        return BigNumber();
    }
}

}  // namespace Oru::Extension
