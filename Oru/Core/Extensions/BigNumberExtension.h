#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Oru/Core/Extensions/BigNumber.h"

namespace Oru::Extension {

// Short display texts for big numbers (1.50K, 12.35M, 3aa) and back.
class BigNumberExtension {
public:
    static std::string ToHumanReadable(const BigNumber& num);
    // A known suffix with no number before it fails with the parser's error.
    static BigNumber ToBigNumber(std::string_view str);

private:
    static const std::map<std::int64_t, std::string> _exponentToNumberUnit;
    static const std::map<std::string, std::int64_t, std::less<>> _numberUnitToExponent;
};

}  // namespace Oru::Extension
