#pragma once
#include "Oru/Core/Utils/StringConvert/StringConverter.h"

namespace Oru::Utils::StringConvert::Converter {

class BooleanStringConverter final : public StringConverter<bool> {
public:
    std::string ConvertToString(const bool& t) const override;
    // "true" or "false" in any letter case, white space around allowed.
    bool TryConvert(InputText self, bool& result) const override;
};

}  // namespace Oru::Utils::StringConvert::Converter
