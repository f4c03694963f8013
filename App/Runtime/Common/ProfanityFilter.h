#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace App::Runtime {

// The word list names are checked against and masked with.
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
};

}  // namespace App::Runtime
