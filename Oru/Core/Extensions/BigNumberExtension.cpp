/*
 * Converts big numbers to short suffixed text and back, through two constant maps built from the
 * same generated suffix list, one for each direction. Numbers outside the suffix range fall back
 * to BigNumber's own text, and text without a known suffix is parsed as a plain number.
 */
#include "Oru/Core/Extensions/BigNumberExtension.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Text/WhiteSpace.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Lang/NumberParse.h"
#include "Vell/Math/Mathf.h"

namespace Oru::Extension {
namespace {

// The 316 suffixes in exponent order: K, M, B, T, then twelve runs of 26 letters.
std::vector<std::pair<std::int64_t, std::string>> Units() {
    std::vector<std::pair<std::int64_t, std::string>> units;
    std::int64_t e = 3;
    for (const char* s : {"K", "M", "B", "T"}) units.emplace_back(e, s), e += 3;
    // Suffix length, then how many leading letters are upper case.
    const int forms[12][2] = {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2},
                              {3, 3}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    // Each suffix repeats one letter, so {2, 1} gives Aa, Bb and on to Zz. The exponents continue
    // from T at 12: aa is 15, zz 90, Aa 93 and the last, ZZZZ, 948.
    for (const auto& form : forms)
        for (int k = 0; k < 26; ++k, e += 3) {
            std::string unit;
            for (int i = 0; i < form[0]; ++i)
                unit.push_back(static_cast<char>((i < form[1] ? 'A' : 'a') + k));
            units.emplace_back(e, std::move(unit));
        }
    return units;
}

}  // namespace

const std::map<std::int64_t, std::string> BigNumberExtension::_exponentToNumberUnit = [] {
    std::map<std::int64_t, std::string> m;
    for (auto& [e, unit] : Units()) m.emplace(e, std::move(unit));
    return m;
}();

// Lookup is case-sensitive, as it must be: aa is 15, Aa 93 and AA 171.
const std::map<std::string, std::int64_t, std::less<>> BigNumberExtension::_numberUnitToExponent = [] {
    std::map<std::string, std::int64_t, std::less<>> m;
    for (auto& [e, unit] : Units()) m.emplace(std::move(unit), e);
    return m;
}();

std::string BigNumberExtension::ToHumanReadable(const BigNumber& num) {
    double m = num.mantissa;
    const std::int64_t e = num.exponent;
    // Moves the exponent down to a multiple of 3 and the rest into the mantissa: 1.2345 with
    // exponent 5 has rem 2 and base 3, giving 123.45K.
    const std::int64_t rem = e % 3;
    const std::int64_t base = (e / 3) * 3;
    if (rem >= 1) m = std::pow(10.0, static_cast<double>(rem)) * m;
    const auto& units = _exponentToNumberUnit;
    const auto it = units.find(base);
    // Taken for exponents below 3, negative ones included, and from 951 up.
    if (it == units.end()) return num.ToString();
    // A normalised mantissa is below 1000 in magnitude after the scaling, so it fits the 32-bit
    // cast. Whole values drop their decimals: 3aa, not 3.00aa.
    const float frac = static_cast<float>(m - static_cast<double>(static_cast<std::int32_t>(m)));
    const bool whole = Vell::Mathf::Approximately(frac, 0.0f);
    return Vell::Lang::NumberFormat::Format(m, whole ? "F0" : "F2") + it->second;
}

BigNumber BigNumberExtension::ToBigNumber(std::string_view str) {
    const std::string text = Vell::Text::Trim(str);
    std::string unit, digits;
    // Whatever is not a digit or a point counts as the unit: 12.35M gives M, and then 12.35 with
    // exponent 6, which the constructor turns into 1.235 with exponent 7.
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.') continue;
        unit.push_back(c);
    }
    const auto& units = _numberUnitToExponent;
    if (auto it = units.find(unit); it != units.end()) {
        for (char c : text)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) digits.push_back(c);
        return BigNumber(Vell::Lang::NumberParse::ParseDouble(digits), it->second);
    }
    // Only this path turns a parse failure into a logged error and zero; in the branch above it
    // reaches the caller.
    try {
        return BigNumber(Vell::Lang::NumberParse::ParseDouble(text));
    } catch (const Vell::Exception& e) {
        Vell::Log::Error(text + " -> " + e.what());
        return BigNumber();
    }
}

}  // namespace Oru::Extension
