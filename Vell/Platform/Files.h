#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Vell {

// The player's data directory and the file operations the client needs on it.
class Files {
public:
    // Where the player's data lives. The game's default is the user's data
    // folder; tests get a private temporary folder after ResetForTest.
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& file);
    // Writes to "<file>.tmp", flushes it to the disk and renames it into place, so
    // a crash leaves the old file or the new one, never a torn one. Creates the
    // folder. False (with an error logged) when anything fails.
    static bool WriteAllTextAtomic(const std::filesystem::path& file, std::string_view text);
    // Renames an unreadable file to "<file>.corrupt" (or ".corrupt.N" when that
    // exists, so no earlier copy is lost). Returns the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
};

}  // namespace Vell
