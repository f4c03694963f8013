/*
 * Covers the language manager from loading tables to updating bound labels. Tables are real files
 * written below a folder that the fixture sets as the manager's data path, one CSV per language,
 * and changing the language is what loads them. The fixture counts change events with its own
 * listener, and failures are read from the error entries in the log. A lookup without a result
 * gives "<Missing>", whether the table or just the key is absent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Oru/Core/Localization/LocalizationManager.h"
#include "Oru/Core/Localization/LocalizationObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "Vell/UI/Text.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {

using Oru::Core::Localization::Runtime::LocalizationManager;
using Vell::SystemLanguage;

class LocalizationTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = Vell::Files::persistentDataPath() / "app";
        Vell::SetSystemLanguageForTest(SystemLanguage::Afrikaans);  // the value already in force
        manager = LocalizationManager::Instance();
        manager->dataPath = folder;
        manager->languages = {SystemLanguage::English, SystemLanguage::French, SystemLanguage::German};
        manager->defaultLanguage = SystemLanguage::English;
        manager->AddLanguageChangedListener([this] { ++changes; });
        // Entries written while the manager was being set up would otherwise show in Errors().
        Vell::Log::ClearEntries();
    }
    // The subfolders must match those the manager looks in below its data path. Binary mode keeps
    // the mixed line ends of the test tables as written.
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        const std::filesystem::path file = folder / "Oru.Core/Localization/Examples" / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level == Vell::LogLevel::Error) out.push_back(e.text);
        return out;
    }

    std::filesystem::path folder;
    Vell::Ref<LocalizationManager> manager;
    int changes = 0;
};

// Creating the manager loads nothing. A lookup at this stage logs an error, unlike an unknown key
// in a loaded table, which stays quiet.
TEST_F(LocalizationTest, NoTableUntilTheLanguageFirstChanges) {
    EXPECT_EQ(manager->GetLocalizationValue("greet"), "<Missing>");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Localization data is empty"});
}

TEST_F(LocalizationTest, CsvTableGivesTextsAndMissingKeysQuietly) {
    // The rows cover the edge cases: a carriage return is not part of the value, a third column is
    // ignored, lines without a comma are skipped, and an empty value reads as "<Missing>".
    Write("English.csv", "greet,Hello\r\nbye,Goodbye,dropped\nno comma here\n\nempty,\n");
    manager->ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(manager->GetLocalizationValue("greet"), "Hello");
    EXPECT_EQ(manager->GetLocalizationValue("bye"), "Goodbye");
    EXPECT_EQ(manager->GetLocalizationValue("empty"), "<Missing>");
    EXPECT_EQ(manager->GetLocalizationValue("absent"), "<Missing>");
    EXPECT_TRUE(Errors().empty());

    manager->ChangeLanguage(SystemLanguage::English);  // in force: no reload, no event
    EXPECT_EQ(changes, 1);
}

// Events by step: French 1, German 2, English 3 after wrapping round the list, then 4 for
// Japanese. Japanese is not configured, so the default is taken, and the event fires although
// English was already in force.
TEST_F(LocalizationTest, SwitchingVisitsConfiguredLanguagesAndFallsBackToTheDefault) {
    manager->ChangeLanguage(SystemLanguage::French);
    manager->SwitchLanguage();
    EXPECT_EQ(manager->CurrentLanguage(), SystemLanguage::German);
    manager->SwitchLanguage();
    EXPECT_EQ(manager->CurrentLanguage(), SystemLanguage::English);
    manager->ChangeLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(manager->CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(changes, 4);

    // This test writes no tables, so loading fails while the language still changes; the last
    // error names the default language's file.
    const std::string missing = (folder / "Oru.Core/Localization/Examples/English.csv").string();
    EXPECT_EQ(Errors().back(), "File not found: " + missing);
}

TEST_F(LocalizationTest, StringsAndJsonLoadersReadTheirFormats) {
    // The note line and the entry without a closing quote are skipped, and reading goes on to
    // "bye".
    const auto strings = Write("a.strings", "\"greet\" = \"Hello\";\n// note\n\"short\n\"bye\" = \"Bye\";\n");
    EXPECT_EQ(LocalizationManager::LoadStringsFile(strings),
              (LocalizationManager::Table{{"greet", "Hello"}, {"bye", "Bye"}}));

    const auto json =
        Write("a.json", R"({"items":[{"key":"greet","value":"Hello"},{"key":"bye","value":"Bye"}]})");
    EXPECT_EQ(LocalizationManager::LoadJsonFile(json),
              (LocalizationManager::Table{{"greet", "Hello"}, {"bye", "Bye"}}));

    // An item without a value costs the whole table, not just that item, and logs one error naming
    // the file.
    const auto broken = Write("b.json", R"({"items":[{"key":"greet"}]})");
    EXPECT_TRUE(LocalizationManager::LoadJsonFile(broken).empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(broken.string()), std::string::npos);
}

TEST_F(LocalizationTest, BoundTextFollowsTheLanguageUntilDestroyed) {
    Write("English.csv", "title,Heroes\n");
    Write("French.csv", "title,Héros\n");
    manager->ChangeLanguage(SystemLanguage::English);
    const Vell::Ref<Vell::GameObject> label = Vell::GameObject::Create("Label");
    const Vell::Ref<Vell::UI::Text> text = label->AddComponent<Vell::UI::Text>();
    auto bound = label->AddComponent<Oru::Localization::Runtime::LocalizationObject>();
    bound->key = "title";
    // The component takes up its text within this frame; after that, a language change shows at
    // once.
    Frames(1);
    EXPECT_EQ(text->text(), "Heroes");

    manager->ChangeLanguage(SystemLanguage::French);
    EXPECT_EQ(text->text(), "Héros");
    bound->key = "absent";
    bound->UpdateContent();
    EXPECT_EQ(text->text(), "<Missing>");

    // Destruction is given a frame to take effect before the next change.
    Vell::Object::Destroy(label);
    Frames(1);
    manager->ChangeLanguage(SystemLanguage::English);  // the destroyed label is no longer told
    // The one listener left is the fixture's own counter.
    EXPECT_EQ(manager->OnLanguageChanged.Count(), 1u);
}

}  // namespace Oru::Test
