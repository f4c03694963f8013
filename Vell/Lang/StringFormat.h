#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "Vell/Lang/DateTime.h"
#include "Vell/Lang/TimeSpan.h"

namespace Vell::Lang {

// One argument of a composite format, held by value or by view for the
// duration of the call.
class FormatArg {
public:
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T value)
        : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), bits_(sizeof(T) * 8) {
        if constexpr (std::is_signed_v<T>)
            signed_ = value;
        else
            unsigned_ = value;
    }
    FormatArg(float value) : kind_(Kind::Single), single_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(bool value) : kind_(Kind::Bool), bool_(value) {}
    FormatArg(char value) : kind_(Kind::Char), char_(value) {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
    FormatArg(const DateTime& value) : kind_(Kind::Date), date_(&value) {}
    FormatArg(const TimeSpan& value) : kind_(Kind::Span), span_(&value) {}

    // The argument's text for one format item (format may be empty).
    std::string Text(std::string_view format) const;

private:
    enum class Kind { Signed, Unsigned, Single, Double, Bool, Char, Text, Date, Span };
    Kind kind_;
    int bits_ = 64;
    union {
        std::int64_t signed_;
        std::uint64_t unsigned_;
        float single_;
        double double_;
        bool bool_;
        char char_;
        const DateTime* date_;
        const TimeSpan* span_;
    };
    std::string_view text_;
};

// Composite formatting as the runtime's String.Format does it with the
// invariant culture: "{index[,alignment][:format]}" items, "{{" and "}}" for
// braces. A malformed pattern or an index beyond the arguments raises
// FormatError with the runtime's text.
class StringFormat {
public:
    static std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

    template <typename... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        return FormatList(pattern, {FormatArg(args)...});
    }
};

}  // namespace Vell::Lang
