#include "Vell/Platform/Net/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

constexpr std::string_view kNames[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};
static_assert(std::size(kNames) == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

struct Code {
    std::string_view code;
    SystemLanguage language;
};
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::optional<SystemLanguage>& Pinned() {
    static std::optional<SystemLanguage> pinned;
    static const bool hooked = (Engine::AddResetHook([] { pinned.reset(); }), true);
    (void)hooked;
    return pinned;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    const auto i = static_cast<std::size_t>(language);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view head = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t sep = head.find_first_of("_-");
    std::string language(head.substr(0, sep));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language == "zh") {
        const std::string_view rest =
            sep == std::string_view::npos ? std::string_view() : head.substr(sep + 1);
        const std::string_view modifier = locale.find('@') == std::string_view::npos
                                              ? std::string_view()
                                              : locale.substr(locale.find('@') + 1);
        if (rest == "TW" || rest == "HK" || rest == "MO" || rest == "Hant" || modifier == "Hant")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    for (const Code& c : kCodes)
        if (c.code == language) return c.language;
    return SystemLanguage::Unknown;
}

SystemLanguage GetSystemLanguage() {
    if (const auto& pinned = Pinned()) return *pinned;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageOfLocale(value);
    }
    return SystemLanguage::Unknown;
}

void SetSystemLanguageForTest(std::optional<SystemLanguage> language) {
    Pinned() = language;
}

}  // namespace Vell
