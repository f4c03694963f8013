#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Oru/Core/Extensions/EnumExtension.h"
#include "Vell/Core/Text/Regex.h"

namespace Oru::Core::Extensions {

// A text that callers may leave missing (nullopt), as opposed to empty.
using MaybeText = std::optional<std::string_view>;

// Lengths, indexes and counts are UTF-16 code units throughout.
namespace StringExtension {

const Vell::Regex& VariableRegex();
const Vell::Regex& WebUrlRegex();
const Vell::Regex& HexadecimalRegex();
const Vell::Regex& HtmlRegex();
const std::vector<std::string>& PrivateMemberPrefixes();

// Validators.
bool IsNullOrEmptyOrWhiteSpace(MaybeText self);
bool IsVariableName(MaybeText variableName);
bool IsHexadecimal(MaybeText hexadecimalString);
bool IsWebUrl(MaybeText webUrl);
bool IsEmail(MaybeText emailAddress);
bool IsEmailAddress(MaybeText self);
bool IsValidIPv4(MaybeText self);
bool IsValidGuid(MaybeText self);
bool IsValidGuid(MaybeText self, MaybeText format);
bool IsHTMLModel(MaybeText self);
bool IsValidUrlWithOptionalParams(MaybeText self);

namespace Detail {
bool ParseEnumText(std::string_view text,
                   const std::vector<std::pair<std::string_view, std::uint64_t>>& names, bool isSigned,
                   int bytes, std::uint64_t& bits);
}

// Member names without regard to case, several joined by commas, or a decimal
// number; false and the zero value on any failure.
template <TabledEnum E>
bool TryParseEnum(MaybeText self, E& result) {
    using U = std::underlying_type_t<E>;
    result = static_cast<E>(0);
    if (!self) return false;
    std::vector<std::pair<std::string_view, std::uint64_t>> names;
    for (const auto& m : EnumTable<E>::members)
        names.emplace_back(m.name, static_cast<std::uint64_t>(static_cast<U>(m.value)));
    std::uint64_t bits = 0;
    if (!Detail::ParseEnumText(*self, names, std::is_signed_v<U>, static_cast<int>(sizeof(U)), bits))
        return false;
    result = static_cast<E>(static_cast<U>(bits));
    return true;
}

// Paths, separated by "/".
std::string GetPathElementAt(MaybeText path, int index);
bool ContainsDirectory(MaybeText path, MaybeText directoryName);
void EnsureDirectoryExistence(MaybeText directoryPath);
std::string ToAssetPath(MaybeText fullPathOfAsset);
bool IsPackagePath(MaybeText assetPath);

// Case and display forms.
std::optional<std::string> ToUpperFirstLetter(MaybeText self);
std::string ToDisplayName(MaybeText fieldName);
std::optional<std::string> AddSpacesBeforeCapitals(MaybeText content);
std::optional<std::string> FromAllCapsToReadableFormat(MaybeText content);
std::optional<std::string> FromReadableFormatToAllCaps(MaybeText content);
std::string StripHtmlTags(MaybeText text);
std::optional<std::string> RemoveXMLTags(MaybeText s, char16_t tagStartChar, char16_t tagEndChar);

// Searching and cutting.
int IndexOfNth(MaybeText str, MaybeText subStr, int nth);
int IndexOfNth(MaybeText str, char16_t value, int nth);
std::string Substring(std::string_view self, MaybeText end, bool includeEnd);
std::string Substring(std::string_view self, int startIndex, MaybeText end, bool includeEnd);
std::string Rotate(std::string_view self, int count);
std::string Reverse(std::string_view self);

// Random texts, encodings.
std::string RandomInsecure(int length, std::optional<int> seed = std::nullopt);
std::string GenerateRandomString(int length);
std::string ToBase64String(std::string_view input);
std::string FromBase64String(std::string_view input);
std::vector<std::uint8_t> ToBytes(std::string_view self);

}  // namespace StringExtension

}  // namespace Oru::Core::Extensions
