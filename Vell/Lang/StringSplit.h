#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Vell::Lang {

// As String.Split(char): every piece between separators, empty ones
// included, so n separators always give n + 1 pieces. The views point into
// `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
// The same pieces as owned texts.
std::vector<std::string> SplitToStrings(std::string_view text, char separator);

}  // namespace Vell::Lang
