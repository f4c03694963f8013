#include "tests/Runtime/Build/CoAwaitOperands.h"

#include <algorithm>
#include <set>

namespace SourceCheck {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsIdent(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The identifier-like token that ends just before `end`, with `'` and `.` kept
// so that a number with digit separators reads as one token.
std::size_t TokenStart(std::string_view s, std::size_t end) {
    std::size_t i = end;
    while (i > 0 && (IsIdent(s[i - 1]) || s[i - 1] == '\'' || s[i - 1] == '.')) --i;
    return i;
}

bool IsRawStringQuote(std::string_view s, std::size_t quote) {
    if (quote == 0 || s[quote - 1] != 'R') return false;
    std::size_t start = quote - 1;
    while (start > 0 && IsIdent(s[start - 1])) --start;
    const std::string_view prefix = s.substr(start, quote - start);
    return prefix == "R" || prefix == "LR" || prefix == "uR" || prefix == "UR" || prefix == "u8R";
}

void Blank(std::string& out, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < out.size(); ++k)
        if (out[k] != '\n') out[k] = ' ';
}

// The end (one past the closing quote) of a quoted literal starting at `open`.
std::size_t QuotedEnd(std::string_view s, std::size_t open) {
    const char quote = s[open];
    std::size_t j = open + 1;
    while (j < s.size() && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
    return std::min(j + 1, s.size());
}

// The matching closer of the bracket at `open`, counting every kind of bracket.
std::size_t Match(std::string_view s, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) return i;
        }
    }
    return npos;
}

std::size_t PrevSignificant(std::string_view s, std::size_t at) {
    std::size_t i = at;
    while (i > 0 && IsSpace(s[i - 1])) --i;
    return i == 0 ? npos : i - 1;
}

// Whether the word before `at` (whitespace skipped) is `word`.
bool PrecededByWord(std::string_view s, std::size_t at, std::string_view word) {
    const std::size_t p = PrevSignificant(s, at);
    if (p == npos || !IsIdent(s[p])) return false;
    std::size_t start = p;
    while (start > 0 && IsIdent(s[start - 1])) --start;
    return s.substr(start, p + 1 - start) == word;
}

// A `[` opens a lambda only where an expression starts; after a name, a
// closing bracket or a literal it is a subscript.
bool OpensExpression(std::string_view s, std::size_t bracket) {
    const std::size_t p = PrevSignificant(s, bracket);
    if (p == npos) return true;
    const char c = s[p];
    if (c == ')' || c == ']' || c == '}' || c == '"' || c == '\'') return false;
    if (!IsIdent(c)) return true;
    for (std::string_view word : {"co_await", "co_yield", "co_return", "return", "throw"})
        if (PrecededByWord(s, bracket, word)) return true;
    return false;
}

// The `{` of a lambda's body, given the position after its capture, or npos
// when what follows is not a lambda's declarator.
std::size_t LambdaBody(std::string_view s, std::size_t i) {
    while (i < s.size()) {
        const char c = s[i];
        if (c == '{') return i;
        if (IsSpace(c) || IsIdent(c) || c == '<' || c == '>' || c == ':' || c == ',' || c == '*' ||
            c == '&' || c == '-') {
            ++i;
        } else if (c == '(') {
            const std::size_t close = Match(s, i);
            if (close == npos) return npos;
            i = close + 1;
        } else {
            return npos;
        }
    }
    return npos;
}

int LineOf(std::string_view s, std::size_t at) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

bool BlankCapture(std::string_view capture) {
    return std::all_of(capture.begin(), capture.end(), IsSpace);
}

// Records each offending form of the operand that starts at `i`; `seen` keeps
// an operand nested in another from reporting a form twice.
void ScanOperand(std::string_view s, std::size_t i, std::set<std::size_t>& seen,
                 std::vector<CoAwaitFinding>& out) {
    auto report = [&](std::size_t at, const char* form) {
        if (seen.insert(at).second) out.push_back({LineOf(s, at), form});
    };
    int depth = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ';') return;
        if (c == ',' && depth == 0) return;
        if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) return;
            --depth;
        } else if (c == '(') {
            ++depth;
        } else if (c == '[') {
            if (OpensExpression(s, i)) {
                const std::size_t close = Match(s, i);
                if (close == npos) return;
                const std::size_t body = LambdaBody(s, close + 1);
                if (body != npos) {
                    if (!BlankCapture(s.substr(i + 1, close - i - 1))) report(i, "capturing lambda");
                    const std::size_t end = Match(s, body);
                    if (end == npos) return;
                    i = end;
                    continue;
                }
            }
            ++depth;
        } else if (c == '{') {
            report(i, "braced temporary");
            const std::size_t end = Match(s, i);
            if (end == npos) return;
            i = end;
        }
    }
}

}  // namespace

std::string BlankCommentsAndLiterals(std::string_view s) {
    std::string out(s);
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (c == '/' && next == '/') {
            std::size_t end = s.find('\n', i);
            if (end == npos) end = s.size();
            Blank(out, i, end);
            i = end;
        } else if (c == '/' && next == '*') {
            std::size_t end = s.find("*/", i + 2);
            end = end == npos ? s.size() : end + 2;
            Blank(out, i, end);
            i = end;
        } else if (c == '"' && IsRawStringQuote(s, i)) {
            const std::size_t paren = s.find('(', i);
            if (paren == npos) return out;
            const std::string close = ")" + std::string(s.substr(i + 1, paren - i - 1)) + "\"";
            std::size_t end = s.find(close, paren);
            end = end == npos ? s.size() : end + close.size();
            Blank(out, i + 1, end - 1);
            i = end;
        } else if (c == '"' || (c == '\'' && !(TokenStart(s, i) < i && s[TokenStart(s, i)] >= '0' &&
                                               s[TokenStart(s, i)] <= '9'))) {
            // Quotes stay, so that what follows a literal is not taken for an
            // expression's start; a `'` inside a number is a digit separator.
            const std::size_t end = QuotedEnd(s, i);
            Blank(out, i + 1, end - 1);
            i = end;
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<CoAwaitFinding> FindCoAwaitTemporaries(std::string_view source) {
    const std::string s = BlankCommentsAndLiterals(source);
    constexpr std::string_view keyword = "co_await";
    std::vector<CoAwaitFinding> out;
    std::set<std::size_t> seen;
    for (std::size_t at = s.find(keyword); at != npos; at = s.find(keyword, at + keyword.size())) {
        const std::size_t after = at + keyword.size();
        if ((at > 0 && IsIdent(s[at - 1])) || (after < s.size() && IsIdent(s[after]))) continue;
        if (PrecededByWord(s, at, "operator")) continue;  // `operator co_await()` declares, awaits nothing
        ScanOperand(s, after, seen, out);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CoAwaitFinding& a, const CoAwaitFinding& b) { return a.line < b.line; });
    return out;
}

}  // namespace SourceCheck
