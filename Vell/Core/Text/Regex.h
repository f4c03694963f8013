#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

enum class RegexOptions : std::uint32_t {
    None = 0,
    IgnoreCase = 1 << 0,
    Multiline = 1 << 1,
    Singleline = 1 << 2,
    IgnorePatternWhitespace = 1 << 3,
    ExplicitCapture = 1 << 4,   // only named groups capture
    Compiled = 1 << 5,          // JIT-compiled, for patterns used often
    CultureInvariant = 1 << 6,  // case folding is culture-free already
};
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// Positions are in UTF-16 code units of the input, as the game counts text.
struct RegexGroup {
    bool success = false;
    int index = 0;
    int length = 0;
    std::string value;
};

struct RegexPattern;

struct RegexMatch : RegexGroup {
    // groups[0] is the whole match.
    std::vector<RegexGroup> groups;

    // An unknown number or name gives a failed, empty group.
    const RegexGroup& Group(int number) const;
    const RegexGroup& Group(std::string_view name) const;

    // Byte range in the input, for the wrapper's own replacing and splitting.
    std::size_t byteStart = 0;
    std::size_t byteEnd = 0;
    // The pattern's group names live with the pattern, not in every match.
    std::shared_ptr<const RegexPattern> pattern;
};

// A compiled pattern with Unicode-aware \w \d \s \b, look-around and the
// dialect's usual syntax. Compiled patterns are cached by text and options, so
// constructing the same Regex again is cheap.
class Regex {
public:
    // Throws ArgumentError naming the pattern and the position of the fault.
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);

    bool IsMatch(std::string_view input) const;
    // startIndex is in code units; a failed match has success false.
    RegexMatch Match(std::string_view input, int startIndex = 0) const;
    std::vector<RegexMatch> Matches(std::string_view input) const;
    // Replacement understands $1, ${name}, $0, $&, $`, $', $+, $_ and $$; any
    // other $ stays as written.
    std::string Replace(std::string_view input, std::string_view replacement) const;
    std::string Replace(std::string_view input,
                        const std::function<std::string(const RegexMatch&)>& evaluator) const;
    // Captured groups are part of the result, between the pieces they split.
    std::vector<std::string> Split(std::string_view input) const;

    static bool IsMatch(std::string_view input, std::string_view pattern,
                        RegexOptions options = RegexOptions::None);
    static RegexMatch Match(std::string_view input, std::string_view pattern,
                            RegexOptions options = RegexOptions::None);
    static std::string Replace(std::string_view input, std::string_view pattern, std::string_view replacement,
                               RegexOptions options = RegexOptions::None);
    static std::vector<std::string> Split(std::string_view input, std::string_view pattern,
                                          RegexOptions options = RegexOptions::None);

private:
    RegexMatch MatchAt(std::string_view input, std::size_t byteOffset) const;
    std::shared_ptr<const RegexPattern> compiled_;
};

}  // namespace Vell
