#pragma once
#include "Oru/Core/Utils/StringConvert/StringConverter.h"

namespace Oru::Utils::StringConvert::StringConverterExtension {

// False, with `result` untouched, for a type that has no converter.
template <class T>
bool TryConvert(InputText self, T& result) {
    const StringConverter<T>* converter = StringConverter<>::Get<T>();
    return converter != nullptr && converter->TryConvert(self, result);
}

}  // namespace Oru::Utils::StringConvert::StringConverterExtension
