#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Oru::Utils::StringConvert {

// A text that may be missing, as the converters receive it.
using InputText = std::optional<std::string_view>;

// StringConverter<> is the untyped base and the registry; StringConverter<T>
// the typed base of a parser into T.
template <class T = void>
class StringConverter;

template <>
class StringConverter<void> {
public:
    virtual ~StringConverter() = default;

    // The converter for T, or null when none is registered for T. The registry
    // is fixed when first used: rectangles, texts and booleans.
    template <class T>
    static const StringConverter<T>* Get() {
        return dynamic_cast<const StringConverter<T>*>(Find(typeid(T)));
    }

private:
    static const StringConverter<>* Find(std::type_index type);
};

template <class T>
class StringConverter : public StringConverter<> {
public:
    virtual std::string ConvertToString(const T& t) const = 0;
    virtual bool TryConvert(InputText self, T& result) const = 0;
};

}  // namespace Oru::Utils::StringConvert
