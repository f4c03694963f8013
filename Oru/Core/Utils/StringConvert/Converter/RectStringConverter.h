#pragma once
#include "Oru/Core/Utils/StringConvert/StringConverter.h"
#include "Vell/Math/Rect.h"

namespace Oru::Utils::StringConvert::Converter {

class RectStringConverter final : public StringConverter<Vell::Rect> {
public:
    std::string ConvertToString(const Vell::Rect& t) const override;
    // "x,y,width,height"; parts after the fourth are ignored.
    bool TryConvert(InputText self, Vell::Rect& result) const override;
};

}  // namespace Oru::Utils::StringConvert::Converter
