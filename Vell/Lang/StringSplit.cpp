/*
 * Cuts text at a one-character separator, first as views and then, for callers that must outlive
 * the source, as copies.
 */
#include "Vell/Lang/StringSplit.h"

namespace Vell::Lang {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        // After a trailing separator start equals the text's size, which substr accepts, so "a,"
        // yields "a" and an empty piece.
        start = at + 1;
    }
}

std::vector<std::string> SplitToStrings(std::string_view text, char separator) {
    const std::vector<std::string_view> views = Split(text, separator);
    return {views.begin(), views.end()};
}

}  // namespace Vell::Lang
