#pragma once
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Oru/App/Settings/AppPreferences.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Async/Task.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Test {

inline std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// Steps frames with no time passing until the task ends (at most n frames).
template <class T>
bool RunUntilDone(const Vell::Task<T>& task, int n = 50) {
    for (int i = 0; i < n && !task.IsCompleted(); ++i) Vell::Engine::Step(0.0f);
    return task.IsCompleted();
}

// Settings built in code from the given JSON, installed as the loaded asset.
inline Settings::AppPreferences& InstallPreferences(const nlohmann::json& json) {
    auto prefs = Vell::MakeRef<Settings::AppPreferences>();
    prefs->FromJson(json);
    Settings::AppPreferences::SetInstance(prefs);
    return *prefs;
}

inline nlohmann::json TestPreferences() {
    return {{"general", {{"appIdentifier", "com.oru.test"}, {"appVersion", "1.2.3"}}},
            {"server",
             {{"enableProdServer", true},
              {"enableDynamicServer", false},
              {"stgServerUrl", "http://127.0.0.1:9/stg"},
              {"prodServerUrl", "http://127.0.0.1:9/prod"}}},
            {"security", {{"encryptionKey", "test-key-for-the-account-record"}}}};
}

}  // namespace Oru::App::Test
