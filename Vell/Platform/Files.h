#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

// Where files really go. The disk is the default; a test may put an in-memory
// fake in its place to see what was written or to make a write fail.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool Exists(const std::filesystem::path& file) const = 0;
    virtual std::optional<std::string> Read(const std::filesystem::path& file) const = 0;
    // Replaces the file as one step (the old content or the new, never a mix).
    virtual bool WriteAtomic(const std::filesystem::path& file, std::string_view text) = 0;
    // The same replacement for callers that log failures themselves: it raises
    // the reason instead of logging it and makes no folder. The disk stages the
    // new content in "<file>.part", so a sibling named "<file>.tmp" is left alone.
    virtual void Write(const std::filesystem::path& file, std::string_view text);
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool Remove(const std::filesystem::path& file) = 0;
};

// Files in memory, with every change recorded as "write <path>", "rename <a> <b>"
// or "remove <path>".
class MemoryFileSystem final : public FileSystem {
public:
    std::map<std::string, std::string> files;
    std::vector<std::string> operations;
    // Writes whose path ends with this fail (empty: none do).
    std::string failWritesEndingWith;

    bool Exists(const std::filesystem::path& file) const override;
    std::optional<std::string> Read(const std::filesystem::path& file) const override;
    bool WriteAtomic(const std::filesystem::path& file, std::string_view text) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& file) override;
};

// The player's data directory and the file operations the client needs on it.
class Files {
public:
    // The file system in use; the disk unless a test set another.
    static FileSystem& System();
    // The same, kept alive for work that may outlive a swap (a write on a worker).
    static std::shared_ptr<FileSystem> SharedSystem();
    static void SetSystem(std::unique_ptr<FileSystem> system);
    static std::unique_ptr<FileSystem> Disk();

    // Where the player's data lives. The game's default is the user's data
    // folder; tests get a private temporary folder after ResetForTest.
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // The folder of the game's own data (its content), set by the start-up;
    // empty until then.
    static std::filesystem::path dataPath();
    static void SetDataPath(std::filesystem::path path);

    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& file);
    static bool Exists(const std::filesystem::path& file);
    static bool Delete(const std::filesystem::path& file);
    // Writes to "<file>.tmp", flushes it to the disk and renames it into place, so
    // a crash leaves the old file or the new one, never a torn one. Creates the
    // folder. False (with an error logged) when anything fails.
    static bool WriteAllTextAtomic(const std::filesystem::path& file, std::string_view text);
    // Renames an unreadable file to "<file>.corrupt" (or ".corrupt.N" when that
    // exists, so no earlier copy is lost). Returns the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
};

}  // namespace Vell
