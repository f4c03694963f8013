#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The pieces DateTime and TimeSpan custom formats share.
namespace Vell::Lang::CustomFormat {

[[noreturn]] void BadFormat();
// How often the character at `at` repeats from there.
int RepeatCount(std::string_view format, std::size_t at);
// The decimal value, zero-padded to at least `width` digits.
void AppendPadded(std::string& out, std::int64_t value, int width);
// The first `count` (1 to 7) digits of a fraction of a second given in
// ticks; with `trimZeros` (the "F" form) trailing zeros are dropped.
std::string FractionDigits(std::int64_t fractionTicks, int count, bool trimZeros);
// A quoted literal, an escaped character or a '%' prefix at `at`: appends
// what it prints, moves `at` past it and returns true; false when the
// character at `at` is none of these. A malformed one is a FormatError.
bool AppendLiteral(std::string_view format, std::size_t& at, std::string& out);

}  // namespace Vell::Lang::CustomFormat
