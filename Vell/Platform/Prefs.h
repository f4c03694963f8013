#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Vell {

// The player's key-value preferences: int, float and string values, one type
// per key. A file-backed store keeps them as JSON in the data directory and
// writes it only on Save (temporary file, then rename). A file that cannot be
// read is moved aside as "<name>.corrupt", reported, and the store starts empty.
class Prefs {
public:
    using Value = std::variant<int, float, std::string>;

    // A store without a file (what tests get after ResetForTest).
    static std::unique_ptr<Prefs> InMemory();
    // A store backed by file, loaded now.
    static std::unique_ptr<Prefs> Open(std::filesystem::path file);
    // The game's store; opened from "prefs.json" in the data directory on first use.
    static Prefs& Instance();
    static void SetInstance(std::unique_ptr<Prefs> prefs);

    // A key of another type reads as the default, as the engine's store does.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file when something changed; false when writing failed (the
    // values stay in memory and the next Save tries again).
    bool Save();

    const std::optional<std::filesystem::path>& file() const { return file_; }

private:
    Prefs() = default;
    void Load();
    const Value* Find(std::string_view key) const;

    std::optional<std::filesystem::path> file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace Vell
