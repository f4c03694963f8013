#pragma once
#include <optional>
#include <string_view>

namespace Vell {

// Human languages the device may report. Each name is also the name of the
// game's language file, so members are never renamed or reordered.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

std::string_view SystemLanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// From the POSIX locale variables (LC_ALL, then LC_MESSAGES, then LANG):
// "zh_CN.UTF-8" is ChineseSimplified, "zh_TW" ChineseTraditional, "C" or an
// unknown code Unknown. Tests may pin it; ResetForTest unpins.
SystemLanguage GetSystemLanguage();
void SetSystemLanguageForTest(std::optional<SystemLanguage> language);
// The mapping itself, for a given locale text.
SystemLanguage LanguageOfLocale(std::string_view locale);

}  // namespace Vell
