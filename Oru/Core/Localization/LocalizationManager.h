#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Oru/Core/EventSystems/CallbackList.h"
#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Platform/Net/SystemLanguage.h"

namespace Oru::Core::Localization::Runtime {

enum class LocalizationFileType { Json = 0, Strings = 1, CSV = 2 };

// The records of a .json language file.
struct LocalizationItem {
    std::string key;
    std::string value;
};
struct LocalizationData {
    std::vector<LocalizationItem> items;
};

// Describes a language file for authoring; nothing reads it at run time.
struct LanguageFile {
    std::string name;
    std::string fileName;
};

// The texts of the language in force, loaded from one file per language.
class LocalizationManager final : public Oru::Singleton::MonoSingleton<LocalizationManager> {
public:
    using Table = std::map<std::string, std::string>;

    static constexpr const char* _MISSING_TEXT = "<Missing>";

    void OnSingletonInit() override;

    void ChangeLanguage(Vell::SystemLanguage language);
    // Visits the configured languages in order, wrapping round.
    void SwitchLanguage();
    std::int32_t Indexof(Vell::SystemLanguage language) const;
    bool AreLanguagesContain(Vell::SystemLanguage language) const { return Indexof(language) >= 0; }
    Vell::SystemLanguage CurrentLanguage() const { return _currentLanguage; }

    void AddLanguageChangedListener(Oru::Core::Action<> callback) {
        OnLanguageChanged.Add(std::move(callback));
    }
    void RemoveLanguageChangedListener(const Oru::Core::Action<>& callback) {
        OnLanguageChanged.Remove(callback);
    }

    std::string GetLocalizationValue(const std::string& key) const;

    Table LoadLanguageFile() const;
    static Table LoadJsonFile(const std::filesystem::path& file);
    static Table LoadStringsFile(const std::filesystem::path& file);
    static Table LoadCSVFile(const std::filesystem::path& file);

    // Set by the authors on the manager's object.
    Vell::SystemLanguage defaultLanguage{};
    std::vector<Vell::SystemLanguage> languages;
    // The application's data folder, which holds the language files.
    std::filesystem::path dataPath = ".";

    Oru::Core::CallbackList<> OnLanguageChanged;

private:
    Vell::SystemLanguage _currentLanguage{};
    std::optional<Table> _localizationDatas;
    std::int32_t _languageIndex = -1;
};

}  // namespace Oru::Core::Localization::Runtime
