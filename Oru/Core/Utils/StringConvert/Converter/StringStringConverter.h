#pragma once
#include "Oru/Core/Utils/StringConvert/StringConverter.h"

namespace Oru::Utils::StringConvert::Converter {

// Texts pass through unchanged, a missing one included.
class StringStringConverter final : public StringConverter<std::optional<std::string>> {
public:
    std::string ConvertToString(const std::optional<std::string>& t) const override;
    bool TryConvert(InputText self, std::optional<std::string>& result) const override;
};

}  // namespace Oru::Utils::StringConvert::Converter
