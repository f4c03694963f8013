#pragma once
#include <string>
#include <string_view>

namespace Oru::Core::Storage {

// The framework's way to the platform's preference store: every call passes
// straight through, with no state or checks of its own.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void DeleteAll();
    static void DeleteKey(std::string_view key);
    static bool HasKey(std::string_view key);
    // Writes the store now; it is otherwise written when the application ends.
    static void Save();
};

}  // namespace Oru::Core::Storage
