// Wraps PCRE2 for UTF-8 text while reporting positions in UTF-16 code units. A Regex holds a
// shared, immutable compiled pattern taken from a process-wide cache, and every search that builds
// a result goes through MatchAt, which copies the groups out of PCRE2's offset vector. Matches
// repeats MatchAt over the input, and Replace and Split are built on its list, cutting the input
// by the byte ranges that each match keeps beside its UTF-16 index. The width macro must stand
// before pcre2.h is included, because it makes the generic pcre2 names mean the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "Vell/Core/Text/Regex.h"

#include <pcre2.h>

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Text/Utf16.h"

namespace Vell {

// Owns the PCRE2 code, so copying is deleted: two copies would free the same code twice. It is
// filled in completely before it enters the cache and is only reached as const afterwards, which
// lets threads match with it at the same time.
struct RegexPattern {
    pcre2_code* code = nullptr;
    // Highest capture number, not counting group 0, so the arrays of groups are one longer.
    std::uint32_t groupCount = 0;
    std::vector<std::pair<std::string, int>> names;

    RegexPattern() = default;
    RegexPattern(const RegexPattern&) = delete;
    RegexPattern& operator=(const RegexPattern&) = delete;
    // Freeing null does nothing, so this also holds when compilation failed and Compile throws.
    ~RegexPattern() { pcre2_code_free(code); }
};

namespace {

// Patterns come from code and design data and are few; the bound only keeps a
// runaway caller from growing the cache without limit.
constexpr std::size_t kCacheLimit = 256;

// Looks the pattern up under the lock, compiles without it, then locks again to store the result.
// A slow compilation therefore never holds up other threads, at the price that two threads may
// compile the same pattern at once.
std::shared_ptr<const RegexPattern> Compile(std::string_view pattern, RegexOptions options) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::uint32_t>, std::shared_ptr<const RegexPattern>, std::less<>>
        cache;
    const auto flags = static_cast<std::uint32_t>(options);
    // The raw flags are part of the key, so the same text with other options is a separate entry.
    std::pair<std::string, std::uint32_t> key{std::string(pattern), flags};
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }

    // UTF makes PCRE2 read characters instead of bytes, UCP gives \w, \d and \b their Unicode
    // meaning, and the last flag lets input with malformed UTF-8 be searched where it would
    // otherwise be an error.
    std::uint32_t pcreOptions = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (flags & static_cast<std::uint32_t>(RegexOptions::IgnoreCase)) pcreOptions |= PCRE2_CASELESS;
    if (flags & static_cast<std::uint32_t>(RegexOptions::Multiline)) pcreOptions |= PCRE2_MULTILINE;
    // Singleline lets the dot match line breaks. It is independent of Multiline, which changes ^
    // and $, so both may be set.
    if (flags & static_cast<std::uint32_t>(RegexOptions::Singleline)) pcreOptions |= PCRE2_DOTALL;
    if (flags & static_cast<std::uint32_t>(RegexOptions::IgnorePatternWhitespace))
        pcreOptions |= PCRE2_EXTENDED;
    if (flags & static_cast<std::uint32_t>(RegexOptions::ExplicitCapture))
        pcreOptions |= PCRE2_NO_AUTO_CAPTURE;

    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    auto compiled = std::make_shared<RegexPattern>();
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), pcreOptions,
                                   &error, &errorOffset, nullptr);
    if (!compiled->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        // PCRE2 reports the offset in bytes; it is converted so that the message counts like the
        // other positions callers see.
        throw ArgumentError("Invalid pattern '" + std::string(pattern) + "' at offset " +
                            std::to_string(Text::Utf16Index(pattern, errorOffset)) + ": " +
                            reinterpret_cast<const char*>(message));
    }
    // Without JIT support the interpreter runs the same pattern, so a failure
    // here only costs speed.
    if (flags & static_cast<std::uint32_t>(RegexOptions::Compiled))
        pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE);
    // Group count and names are read once here, so that matches need no further queries to the
    // pattern.
    pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &compiled->groupCount);
    std::uint32_t nameCount = 0;
    std::uint32_t entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(compiled->code, PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(compiled->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(compiled->code, PCRE2_INFO_NAMETABLE, &table);
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        const PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entrySize;
        // Each table entry is a two-byte group number, high byte first, followed by the
        // zero-terminated name. Bytes 0 and 3 before "year" give (0 << 8) | 3, so "year" is group
        // 3.
        compiled->names.emplace_back(reinterpret_cast<const char*>(entry + 2), (entry[0] << 8) | entry[1]);
    }

    std::lock_guard lock(mutex);
    // Clearing drops only the cache's own references; a Regex or RegexMatch that still holds a
    // pattern keeps it alive.
    if (cache.size() >= kCacheLimit) cache.clear();
    // If another thread stored the same key in the meantime, emplace keeps that entry and the
    // pattern compiled here is discarded, so both callers share one.
    return cache.emplace(std::move(key), std::move(compiled)).first->second;
}

// Turns a caller's code unit index into a byte offset. An index equal to the length is allowed,
// since an empty match can still be found at the end.
std::size_t ByteOffsetOf(std::string_view input, int index) {
    if (index < 0 || index > Text::Utf16Length(input)) throw ArgumentOutOfRangeError::ForParameter("startat");
    return Text::ByteOffset(input, index);
}

// Steps over one character by skipping continuation bytes (10xxxxxx). In "é", stored as C3 A9,
// offset 0 leads to 2. From the end of the input it returns size + 1, which is what ends the loop
// in Matches.
std::size_t NextCharacter(std::string_view input, std::size_t byte) {
    ++byte;
    while (byte < input.size() && (static_cast<unsigned char>(input[byte]) & 0xC0) == 0x80) ++byte;
    return byte;
}

const RegexGroup& FailedGroup() {
    // Static, so the returned reference outlives the call.
    static const RegexGroup failed;
    return failed;
}

}  // namespace

// A known group that took no part in the match is returned from the list, also with success false.
// The reference points into this match and lasts no longer than its groups.
const RegexGroup& RegexMatch::Group(int number) const {
    if (number < 0 || number >= static_cast<int>(groups.size())) return FailedGroup();
    return groups[static_cast<std::size_t>(number)];
}

const RegexGroup& RegexMatch::Group(std::string_view name) const {
    // A failed match has no pattern, so a lookup by name ends in the failed group.
    if (pattern)
        for (const auto& [n, number] : pattern->names)
            if (n == name) return Group(number);
    return FailedGroup();
}

Regex::Regex(std::string_view pattern, RegexOptions options) : compiled_(Compile(pattern, options)) {}

namespace {

struct FreeMatchData {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, FreeMatchData>;

// Sized from the pattern, so the offset vector has room for every group and pcre2_match does not
// return 0 for a vector that is too small. IsMatch relies on this when it tests for a result above
// 0.
MatchData NewMatchData(const pcre2_code* code) {
    MatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
    if (!data) throw std::bad_alloc();
    return data;
}

// Runs the pattern once: the number of groups set, or -1 for no match;
// throws on a failure of the matcher.
int Run(const pcre2_code* code, std::string_view input, std::size_t byteOffset, pcre2_match_data* data) {
    int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), byteOffset, 0, data,
                         nullptr);
    // The JIT's small stack can run out where the interpreter still copes.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), byteOffset,
                         PCRE2_NO_JIT, data, nullptr);
    // The result is the highest group that was set plus one, not a count of the set ones: when
    // (a)|(b) matches "b" it is 3, although group 1 is unset.
    if (rc >= 0) return rc;
    if (rc == PCRE2_ERROR_NOMATCH) return -1;
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(rc, message, sizeof message);
    throw InvalidOperationError(std::string("Pattern match failed: ") +
                                reinterpret_cast<const char*>(message));
}

}  // namespace

// Searches from a byte offset and returns a default match, with success false and no groups, when
// nothing is found. The whole input is passed along with the offset, not cut at it, so look-behind
// and \b still see the text before the start.
RegexMatch Regex::MatchAt(std::string_view input, std::size_t byteOffset) const {
    RegexMatch result;
    if (byteOffset > input.size()) return result;
    const MatchData data = NewMatchData(compiled_->code);
    const int rc = Run(compiled_->code, input, byteOffset, data.get());
    if (rc < 0) return result;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    // Always one entry per group of the pattern, so a group number that is valid for the pattern
    // is a valid index into any successful match.
    result.groups.resize(compiled_->groupCount + 1);
    for (std::uint32_t g = 0; g <= compiled_->groupCount; ++g) {
        const PCRE2_SIZE start = ovector[2 * g];
        const PCRE2_SIZE end = ovector[2 * g + 1];
        // Groups that took no part keep their default state: success false, index 0 and an empty
        // value.
        if (start == PCRE2_UNSET || static_cast<int>(g) >= rc) continue;
        RegexGroup& group = result.groups[g];
        group.success = true;
        group.index = Text::Utf16Index(input, start);
        group.value = std::string(input.substr(start, end - start));
        group.length = Text::Utf16Length(group.value);
    }
    result.byteStart = ovector[0];
    result.byteEnd = ovector[1];
    // Copies group 0 into the base part, so the match itself reads as the whole match.
    static_cast<RegexGroup&>(result) = result.groups[0];
    // Shares ownership, so names can still be looked up after the Regex is gone.
    result.pattern = compiled_;
    return result;
}

bool Regex::IsMatch(std::string_view input) const {
    // No groups are read back, so none are built.
    const MatchData data = NewMatchData(compiled_->code);
    return Run(compiled_->code, input, 0, data.get()) > 0;
}

RegexMatch Regex::Match(std::string_view input, int startIndex) const {
    return MatchAt(input, ByteOffsetOf(input, startIndex));
}

std::vector<RegexMatch> Regex::Matches(std::string_view input) const {
    std::vector<RegexMatch> all;
    std::size_t at = 0;
    // The end of the input is included, so that a pattern able to match nothing also matches
    // there: x* on "ab" gives empty matches at 0, 1 and 2, and the next start, 3, ends the loop.
    while (at <= input.size()) {
        RegexMatch m = MatchAt(input, at);
        if (!m.success) break;
        // After an empty match the next search starts one character further on.
        at = m.byteEnd > m.byteStart ? m.byteEnd : NextCharacter(input, m.byteEnd);
        all.push_back(std::move(m));
    }
    return all;
}

namespace {

void AppendGroupOrLiteral(std::string& out, const RegexMatch& m, int number, std::string_view literal) {
    if (number >= 0 && number < static_cast<int>(m.groups.size()))
        out += m.groups[static_cast<std::size_t>(number)].value;
    else
        out += literal;
}

// Appends the replacement for one match, expanding its $ forms. For a form that can't be resolved
// only the $ is written and the loop goes on behind it, so the rest follows as ordinary text.
// Requires a successful match, since groups and pattern are read directly.
void Substitute(std::string& out, std::string_view input, const RegexMatch& m, std::string_view repl) {
    for (std::size_t i = 0; i < repl.size(); ++i) {
        // A $ in last place has nothing to refer to and is copied as it is.
        if (repl[i] != '$' || i + 1 == repl.size()) {
            out += repl[i];
            continue;
        }
        const char c = repl[i + 1];
        if (c == '$') {
            out += '$';
            ++i;
        } else if (c == '&') {
            out += m.value;
            ++i;
        } else if (c == '`') {
            out += input.substr(0, m.byteStart);
            ++i;
        } else if (c == '\'') {
            out += input.substr(m.byteEnd);
            ++i;
        } else if (c == '_') {
            out += input;
            ++i;
        } else if (c == '+') {
            // The group with the highest number, which adds nothing if it is unset or the pattern
            // has no groups.
            out += m.groups.size() > 1 ? m.groups.back().value : std::string();
            ++i;
        } else if (c >= '0' && c <= '9') {
            // The longest run of digits that still names a group.
            std::size_t j = i + 1;
            int number = -1;
            int candidate = 0;
            std::size_t used = i + 1;
            // The bound stops the number from overflowing an int on a long run of digits.
            while (j < repl.size() && repl[j] >= '0' && repl[j] <= '9' && candidate < 100000) {
                candidate = candidate * 10 + (repl[j] - '0');
                ++j;
                // Remembers the last prefix that was a valid group. With two groups, "$12" accepts
                // 1, rejects 12, and so gives group 1 followed by a literal "2". "$0" is the whole
                // match by the same rule.
                if (candidate < static_cast<int>(m.groups.size())) number = candidate, used = j;
            }
            if (number < 0) {
                out += '$';
                continue;
            }
            AppendGroupOrLiteral(out, m, number, {});
            // The loop's own increment then lands on the first character not used.
            i = used - 1;
        } else if (c == '{') {
            const std::size_t close = repl.find('}', i + 2);
            if (close == std::string_view::npos) {
                out += '$';
                continue;
            }
            const std::string_view name = repl.substr(i + 2, close - i - 2);
            int number = -1;
            // Fewer than six digits always fit an int, so stoi can't throw. Anything else, also an
            // empty name, is looked up among the named groups and stays at -1 if unknown.
            if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos &&
                name.size() < 6)
                number = std::stoi(std::string(name));
            else
                for (const auto& [n, g] : m.pattern->names)
                    if (n == name) number = g;
            if (number < 0 || number >= static_cast<int>(m.groups.size())) {
                out += '$';
                continue;
            }
            out += m.groups[static_cast<std::size_t>(number)].value;
            i = close;
        } else {
            out += '$';
        }
    }
}

}  // namespace

// Copies the stretch before each match, then its expansion, and finally the tail. All matches are
// found in the original input first, so inserted text is never searched again.
std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
    std::string out;
    std::size_t copied = 0;
    for (const RegexMatch& m : Matches(input)) {
        out += input.substr(copied, m.byteStart - copied);
        Substitute(out, input, m, replacement);
        copied = m.byteEnd;
    }
    out += input.substr(copied);
    return out;
}

std::string Regex::Replace(std::string_view input,
                           const std::function<std::string(const RegexMatch&)>& evaluator) const {
    std::string out;
    std::size_t copied = 0;
    for (const RegexMatch& m : Matches(input)) {
        out += input.substr(copied, m.byteStart - copied);
        // The evaluator's text goes in unchanged; a $ in it has no special meaning.
        out += evaluator(m);
        copied = m.byteEnd;
    }
    out += input.substr(copied);
    return out;
}

// Gives at least one piece, the whole input if nothing matches. Splitting "a1b" by (\d) gives "a",
// "1", "b"; a match at the very start or end gives an empty piece there. Groups that took no part
// are left out, so the number of pieces can vary.
std::vector<std::string> Regex::Split(std::string_view input) const {
    std::vector<std::string> pieces;
    std::size_t copied = 0;
    for (const RegexMatch& m : Matches(input)) {
        pieces.emplace_back(input.substr(copied, m.byteStart - copied));
        for (std::size_t g = 1; g < m.groups.size(); ++g)
            if (m.groups[g].success) pieces.push_back(m.groups[g].value);
        copied = m.byteEnd;
    }
    pieces.emplace_back(input.substr(copied));
    return pieces;
}

// The static forms build a short-lived Regex, which is a cache lookup once the pattern has been
// compiled.
bool Regex::IsMatch(std::string_view input, std::string_view pattern, RegexOptions options) {
    return Regex(pattern, options).IsMatch(input);
}
RegexMatch Regex::Match(std::string_view input, std::string_view pattern, RegexOptions options) {
    return Regex(pattern, options).Match(input);
}
std::string Regex::Replace(std::string_view input, std::string_view pattern, std::string_view replacement,
                           RegexOptions options) {
    return Regex(pattern, options).Replace(input, replacement);
}
std::vector<std::string> Regex::Split(std::string_view input, std::string_view pattern,
                                      RegexOptions options) {
    return Regex(pattern, options).Split(input);
}

}  // namespace Vell
