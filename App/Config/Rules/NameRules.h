#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Rules {

// The word list names are checked against and masked with; the client and
// the play server read the same list, so a name one refuses the other does.
class ProfanityFilter {
public:
    // Appends the list's lines in order. A line that is blank once its
    // blanks are gone, or only "*", is left out: the first would match every
    // text and the second its own mask for ever.
    static void Init(std::string_view words);
    // True when no word (or its blank-free form) occurs, ignoring case.
    static bool Test(std::string_view text);
    // Masks every occurrence of each word with "*"; true when anything was masked.
    static bool Filter(std::string& censoredText);

    static const std::vector<std::string>& Words();

    // The case mapping the comparison folds each character with. This layer
    // knows ASCII only; the game installs the full Unicode mapping.
    using CharFold = char32_t (*)(char32_t);
    static void SetCharFold(CharFold fold);
};

// A player name's length against `PlayerNameLength`: its UTF-8 bytes less
// one for each ideograph of U+4E00..U+9FA5, so such an ideograph counts 2,
// ASCII 1 and any other character its UTF-8 length.
std::int32_t CountedNameLength(std::string_view utf8);
// The ideographs of U+4E00..U+9FA5 in the name.
std::int32_t IdeographCount(std::string_view utf8);

}  // namespace cfg::Rules
