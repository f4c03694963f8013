/*
 * Keeps the text table of the current language and serves lookups from it. Start-up and switching
 * both go through ChangeLanguage, which settles the language, loads its file into the table and
 * then tells the listeners. The loaders turn each file format into the same key-to-text map; a
 * file that cannot be opened is logged and yields an empty map.
 */
#include "Oru/Core/Localization/LocalizationManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Vell/Core/Log.h"
#include "Vell/Lang/StringSplit.h"

namespace Oru::Core::Localization::Runtime {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Lines of a file, without line ends; nothing (and the error) when it is missing.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
    // Binary mode leaves line ends untouched on every platform, so the '\r' of a CRLF file is
    // removed by hand below.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Vell::Log::Error("File not found: " + file.string());
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

void LocalizationManager::OnSingletonInit() {
    MonoSingleton::OnSingletonInit();
    ChangeLanguage(Vell::GetSystemLanguage());
}

void LocalizationManager::ChangeLanguage(Vell::SystemLanguage language) {
    if (language == _currentLanguage) return;
    // A language that is not configured falls back to the default; _languageIndex becomes -1 when
    // the default is not in the list either.
    _currentLanguage = AreLanguagesContain(language) ? language : defaultLanguage;
    _languageIndex = Indexof(_currentLanguage);
    // The table is replaced before the listeners run, because they read their new texts from it.
    _localizationDatas = LoadLanguageFile();
    OnLanguageChanged.Invoke();
}

void LocalizationManager::SwitchLanguage() {
    if (languages.empty()) return;  // nothing configured to switch to
    const auto count = static_cast<std::int32_t>(languages.size());
    // With three languages, index 2 gives 3 % 3 = 0, back to the first; index -1 also gives 0, so
    // switching starts at the head of the list.
    _languageIndex = ((_languageIndex + 1) % count + count) % count;
    ChangeLanguage(languages[static_cast<std::size_t>(_languageIndex)]);
}

std::int32_t LocalizationManager::Indexof(Vell::SystemLanguage language) const {
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == language) return static_cast<std::int32_t>(i);
    return -1;
}

std::string LocalizationManager::GetLocalizationValue(const std::string& key) const {
    if (!_localizationDatas || _localizationDatas->empty()) {
        Vell::Log::Error("Localization data is empty");
        return _MISSING_TEXT;
    }
    const auto it = _localizationDatas->find(key);
    // A key with an empty text counts as missing too.
    if (it == _localizationDatas->end() || it->second.empty()) return _MISSING_TEXT;
    return it->second;
}

LocalizationManager::Table LocalizationManager::LoadLanguageFile() const {
    const std::string name(Vell::SystemLanguageName(_currentLanguage));
    const std::filesystem::path path = dataPath / ("Oru.Core/Localization/Examples/" + name + ".csv");
    const std::string text = path.string();
    if (EndsWith(text, ".json")) return LoadJsonFile(path);
    if (EndsWith(text, ".strings")) return LoadStringsFile(path);
    if (EndsWith(text, ".csv")) return LoadCSVFile(path);
    return {};
}

LocalizationManager::Table LocalizationManager::LoadCSVFile(const std::filesystem::path& file) {
    Table table;
    const auto lines = ReadLines(file);
    if (!lines) return table;
    for (const std::string& line : *lines) {
        const std::vector<std::string> pieces = Vell::Lang::SplitToStrings(line, ',');
        // Lines without a comma are skipped; a repeated key keeps its last text.
        if (pieces.size() < 2) continue;
        table[pieces[0]] = pieces[1];
    }
    return table;
}

LocalizationManager::Table LocalizationManager::LoadStringsFile(const std::filesystem::path& file) {
    Table table;
    const auto lines = ReadLines(file);
    if (!lines) return table;
    for (const std::string& line : *lines) {
        if (line.empty() || line.front() != '"') continue;
        const std::vector<std::string> pieces = Vell::Lang::SplitToStrings(line, '"');
        // Splitting "title" = "Hello"; at the quotes gives an empty piece, title, the equals sign,
        // Hello and the semicolon, so the key is piece 1 and the text piece 3.
        if (pieces.size() < 4) continue;
        table[pieces[1]] = pieces[3];
    }
    return table;
}

void from_json(const nlohmann::json& j, LocalizationItem& item) {
    // A missing field makes at throw, which LoadJsonFile catches and logs.
    j.at("key").get_to(item.key);
    j.at("value").get_to(item.value);
}
void from_json(const nlohmann::json& j, LocalizationData& data) {
    j.at("items").get_to(data.items);
}

LocalizationManager::Table LocalizationManager::LoadJsonFile(const std::filesystem::path& file) {
    Table table;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Vell::Log::Error("File not found: " + file.string());
        return table;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    try {
        // The whole document is converted before the table is filled, so a syntax error or a
        // missing field yields an empty table and not half of one.
        const LocalizationData data = nlohmann::json::parse(whole.str()).get<LocalizationData>();
        for (const LocalizationItem& item : data.items) table[item.key] = item.value;
    } catch (const nlohmann::json::exception& e) {
        Vell::Log::Error("Localization file " + file.string() + " is not valid: " + e.what());
        return {};
    }
    return table;
}

}  // namespace Oru::Core::Localization::Runtime
