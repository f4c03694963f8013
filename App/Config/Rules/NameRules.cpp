/*
 * Keeps a process-wide word list, tests or masks text against it, and measures names by bytes and
 * ideographs. Init fills the list; Test and Filter walk it in order and hand each word to one
 * shared search, which decodes UTF-8 and compares folded characters. The fold is process-wide
 * state as well, so replacing it changes later searches without touching the stored words. Neither
 * has a lock, so both must be set up before other threads read them.
 */
#include "App/Config/Rules/NameRules.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "Vell/Core/Log.h"

namespace cfg::Rules {
namespace {

// Lives for the process, like the list it stands for.
std::vector<std::string>& List() {
    static std::vector<std::string> list;
    return list;
}

char32_t AsciiFold(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

ProfanityFilter::CharFold& Folder() {
    static ProfanityFilter::CharFold fold = &AsciiFold;
    return fold;
}

// The code point at `i` (a broken sequence reads as its lead byte) and its byte length.
std::pair<char32_t, std::size_t> Decode(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A stray continuation byte, or a sequence cut off by the end of the text, is read as one
    // byte, so callers always move forward and never read past the end.
    if (c < 0x80 || c < 0xC0 || i + len > s.size()) return {c, 1};
    char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return {c, 1};
        // Each continuation byte adds six bits: E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, len};
}

// Ordinal search without regard to case, one character at a time: the byte
// offset of the first match and its length in `text`, whose bytes may differ
// from the word's.
std::pair<std::size_t, std::size_t> Find(std::string_view text, std::string_view word) {
    if (word.empty()) return {0, 0};
    const ProfanityFilter::CharFold fold = Folder();
    for (std::size_t i = 0; i < text.size(); i += Decode(text, i).second) {
        std::size_t t = i;
        std::size_t w = 0;
        while (w < word.size() && t < text.size()) {
            const auto [tc, tl] = Decode(text, t);
            const auto [wc, wl] = Decode(word, w);
            if (fold(tc) != fold(wc)) break;
            t += tl;
            w += wl;
        }
        if (w == word.size()) return {i, t - i};
    }
    return {std::string_view::npos, 0};
}

std::string WithoutBlanks(std::string_view word) {
    std::string out;
    for (char c : word)
        if (c != ' ') out += c;
    return out;
}

// The mask has one "*" per UTF-16 code unit of the word.
std::size_t Utf16Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Four-byte characters are surrogate pairs in UTF-16 and take two stars; a three-byte
        // ideograph takes one.
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

}  // namespace

void ProfanityFilter::Init(std::string_view words) {
    std::size_t start = 0;
    while (start <= words.size()) {
        // For "ab\r\ncd" the pieces are "ab", an empty one between the two break characters, and
        // "cd", so either line ending works.
        const std::size_t end = words.find_first_of("\r\n", start);
        const std::string_view piece =
            words.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty()) {
            const std::string bare = WithoutBlanks(piece);
            if (bare.empty() || std::all_of(piece.begin(), piece.end(), [](char c) { return c == '*'; }))
                Vell::Log::Warning("Profanity list: a blank or mask-only line is left out");
            else
                List().emplace_back(piece);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

bool ProfanityFilter::Test(std::string_view text) {
    for (const std::string& word : List()) {
        if (Find(text, word).first != std::string_view::npos) return false;
        // A listed "a b" thus refuses "ab" as well; the word loses its blanks here, never the
        // text.
        if (Find(text, WithoutBlanks(word)).first != std::string_view::npos) return false;
    }
    return true;
}

bool ProfanityFilter::Filter(std::string& censoredText) {
    bool masked = false;
    for (const std::string& word : List()) {
        const std::string mask(Utf16Length(word), '*');
        // The search starts over after each mask because the text may have changed length. It ends
        // because a listed word holds a character other than "*", so each round leaves fewer of
        // them. Words go in list order: with "ab" before "abc", the text "abc" becomes "**c" and
        // the second word no longer matches.
        for (auto [at, length] = Find(censoredText, word); at != std::string::npos;
             std::tie(at, length) = Find(censoredText, word)) {
            censoredText = censoredText.substr(0, at) + mask + censoredText.substr(at + length);
            masked = true;
        }
    }
    return masked;
}

const std::vector<std::string>& ProfanityFilter::Words() {
    return List();
}

void ProfanityFilter::SetCharFold(CharFold fold) {
    // A null fold brings back the ASCII one, so the search never calls through a null pointer.
    Folder() = fold ? fold : &AsciiFold;
}

std::int32_t IdeographCount(std::string_view utf8) {
    std::int32_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (len == 3 && i + 2 < utf8.size()) {
            const std::uint32_t cp = ((c & 0x0Fu) << 12) |
                                     ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                                     (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            if (cp >= 0x4E00 && cp <= 0x9FA5) ++n;
        }
        i += len;
    }
    return n;
}

std::int32_t CountedNameLength(std::string_view utf8) {
    // For "A中" the bytes are 1 + 3 and one ideograph is taken off, which gives 3.
    return static_cast<std::int32_t>(utf8.size()) - IdeographCount(utf8);
}

}  // namespace cfg::Rules
