#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text is stored as UTF-8, but the game counts, indexes and cuts it in UTF-16
// code units, as its texts were written for. These helpers do that arithmetic.
namespace Vell::Text {

// Invalid UTF-8 sequences become U+FFFD, one per offending byte.
std::u16string ToUtf16(std::string_view utf8);
// Into `out`, reusing its storage.
void ToUtf16(std::string_view utf8, std::u16string& out);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

// Length in UTF-16 code units.
int Utf16Length(std::string_view utf8);
// The UTF-16 index of a byte offset into utf8 (offset clamped to the text).
int Utf16Index(std::string_view utf8, std::size_t byteOffset);

// The byte offset where the code unit at index starts; an index inside a
// surrogate pair maps past its character. index must be in [0, length].
std::size_t ByteOffset(std::string_view utf8, int index);

// Ordinal search in code units; -1 when absent. An empty value is found at
// startIndex. Throws ArgumentOutOfRangeError when startIndex is outside
// [0, length].
int IndexOf(std::string_view text, std::string_view value, int startIndex = 0);
int LastIndexOf(std::string_view text, std::string_view value);

// Cuts by code units; half of a surrogate pair comes out as U+FFFD. Throws
// ArgumentOutOfRangeError when the range leaves the text.
std::string Substring(std::string_view text, int startIndex);
std::string Substring(std::string_view text, int startIndex, int length);

// The code unit at index; throws ArgumentOutOfRangeError outside the text.
char16_t CharAt(std::string_view text, int index);

}  // namespace Vell::Text
