/*
 * Gives the game one replaceable file system plus the folders it works in. Static calls on Files
 * go to the current FileSystem, which is the disk until SetSystem swaps it, and a reset of the
 * engine puts a fresh disk back along with the test folder. The disk replaces a file by writing a
 * sibling, flushing it, renaming it over the target and then flushing the folder, and that order
 * is what makes the replacement hold across a crash. The in-memory version keeps contents in a map
 * and logs successful changes for tests to inspect.
 */
#include "Vell/Platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

namespace Vell {
namespace {

// An environment variable that is set but empty counts as unset. With no XDG_DATA_HOME and
// HOME=/home/player the result is /home/player/.local/share/oru; with neither it falls back to the
// temporary directory.
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "oru";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "oru";
    return std::filesystem::temp_directory_path() / "oru";
}

// Built from the process id, so test processes running side by side do not share a folder, and the
// exit handler can work out the same path again without stored state.
std::filesystem::path TestDataPath() {
    return std::filesystem::temp_directory_path() / ("vell-test-" + std::to_string(::getpid()));
}

// A test's private folder goes with its process, so test runs leave no
// folders behind in the temporary directory.
void RemoveTestDataAtExit() {
    // The static makes repeated calls, one for each reset, register a single exit handler.
    static const bool registered = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(TestDataPath(), ec);
        });
        return true;
    }();
    (void)registered;
}

// A rename lives in the folder: flush that too.
void SyncFolder(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which cannot be opened, so the current folder
    // stands for it.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Returns true once the content is written, flushed and closed. On failure the partly written file
// stays behind and the caller removes it.
bool WriteAndSync(const std::filesystem::path& file, std::string_view text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        // write may take fewer bytes than offered: with 10 left and 4 taken, the next round starts
        // 4 further on with 6 left.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even when the flush
    // failed.
    return ::close(fd) == 0 && synced;
}

// Takes the error number as a value because later calls, even the string building here, may change
// errno.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file, int error) {
    throw Exception(what + " '" + file.string() + "': " + std::strerror(error));
}

class DiskFileSystem final : public FileSystem {
public:
    void Write(const std::filesystem::path& file, std::string_view content) override {
        // += appends to the name without adding a separator, so the staged file sits in the
        // target's own folder. rename needs that, as it cannot move a file between file systems.
        std::filesystem::path part = file;
        part += ".part";
        const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) Fail("Could not open", part, errno);
        // Drops the staged file before raising, so a failed write leaves the target as it was and
        // no part file beside it. The descriptor must already be closed.
        const auto discard = [&](const char* what, int error) {
            ::unlink(part.c_str());
            Fail(what, part, error);
        };
        const char* at = content.data();
        std::size_t left = content.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, at, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                // Saved before close, which may overwrite errno.
                const int error = errno;
                ::close(fd);
                discard("Could not write", error);
            }
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        if (::fsync(fd) != 0) {
            const int error = errno;
            ::close(fd);
            discard("Could not flush", error);
        }
        if (::close(fd) != 0) discard("Could not close", errno);
        // The target changes in this one step, after the new content has been flushed. Renaming
        // earlier could leave an empty or short file under the real name after a crash.
        if (::rename(part.c_str(), file.c_str()) != 0) {
            const int error = errno;
            ::unlink(part.c_str());
            Fail("Could not replace", file, error);
        }
        SyncFolder(file);
    }
    bool Exists(const std::filesystem::path& file) const override {
        std::error_code ec;
        // The error_code overload reports a failed check, such as a folder that may not be
        // searched, as false instead of throwing.
        return std::filesystem::exists(file, ec);
    }
    std::optional<std::string> Read(const std::filesystem::path& file) const override {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream out;
        out << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return out.str();
    }
    bool WriteAtomic(const std::filesystem::path& file, std::string_view text) override {
        std::error_code ec;
        // A failure here is not checked, because opening the temporary file then fails and is
        // reported below.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        std::filesystem::path tmp = file;
        tmp += ".tmp";
        if (!WriteAndSync(tmp, text)) {
            Log::Error("Could not write '" + tmp.string() + "': " + std::strerror(errno));
            std::filesystem::remove(tmp, ec);
            return false;
        }
        std::filesystem::rename(tmp, file, ec);
        if (ec) {
            // The message is logged before the clean-up, since remove reuses ec and would wipe the
            // reason for the failed rename.
            Log::Error("Could not replace '" + file.string() + "': " + ec.message());
            std::filesystem::remove(tmp, ec);
            return false;
        }
        SyncFolder(file);
        return true;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        return !ec;
    }
    bool Remove(const std::filesystem::path& file) override {
        std::error_code ec;
        // False covers both a failed removal and a file that was not there.
        return std::filesystem::remove(file, ec);
    }
};

struct FilesState {
    // Chosen when S() is first called, so whether the engine is testing must be settled before
    // anything touches Files.
    std::filesystem::path dataPath = Engine::IsTesting() ? TestDataPath() : DefaultDataPath();
    std::filesystem::path contentPath;
    std::shared_ptr<FileSystem> system = std::make_shared<DiskFileSystem>();
    FilesState() {
        if (Engine::IsTesting()) RemoveTestDataAtExit();
        // A reset moves to the test folder even in a process that started with the player's
        // folder, which is why the clean-up is registered here too. Capturing this is sound
        // because the one instance is a static. The hook changes paths and does not delete files
        // already written.
        Engine::AddResetHook([this] {
            RemoveTestDataAtExit();
            dataPath = TestDataPath();
            contentPath.clear();
            system = std::make_shared<DiskFileSystem>();
        });
    }
};

FilesState& S() {
    static FilesState s;
    return s;
}

}  // namespace

// Default for file systems without their own raising write: it turns a false from WriteAtomic into
// an exception. DiskFileSystem overrides it to carry the system's reason.
void FileSystem::Write(const std::filesystem::path& file, std::string_view text) {
    if (!WriteAtomic(file, text)) throw Exception("Could not write '" + file.string() + "'");
}

std::filesystem::path Files::persistentDataPath() {
    return S().dataPath;
}
void Files::SetPersistentDataPath(std::filesystem::path path) {
    S().dataPath = std::move(path);
}
std::filesystem::path Files::dataPath() {
    return S().contentPath;
}
void Files::SetDataPath(std::filesystem::path path) {
    S().contentPath = std::move(path);
}

// The reference lasts until the next SetSystem or reset, unless someone holds a SharedSystem
// pointer to the same object.
FileSystem& Files::System() {
    return *S().system;
}
std::shared_ptr<FileSystem> Files::SharedSystem() {
    return S().system;
}
void Files::SetSystem(std::unique_ptr<FileSystem> system) {
    // A null pointer is ignored, so S().system always points at something and System can
    // dereference it unchecked.
    if (system) S().system = std::move(system);
}
std::unique_ptr<FileSystem> Files::Disk() {
    return std::make_unique<DiskFileSystem>();
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& file) {
    return System().Read(file);
}
bool Files::Exists(const std::filesystem::path& file) {
    return System().Exists(file);
}
bool Files::Delete(const std::filesystem::path& file) {
    return System().Remove(file);
}

bool Files::WriteAllTextAtomic(const std::filesystem::path& file, std::string_view text) {
    return System().WriteAtomic(file, text);
}

std::optional<std::filesystem::path> Files::MoveAside(const std::filesystem::path& file) {
    FileSystem& fs = System();
    std::filesystem::path target = file;
    target += ".corrupt";
    // Takes the first free name: if save.corrupt and save.corrupt.1 exist, save becomes
    // save.corrupt.2. A missing source is noticed by the rename, which then yields nothing.
    for (int n = 1; fs.Exists(target); ++n) {
        target = file;
        target += ".corrupt." + std::to_string(n);
    }
    if (!fs.Rename(file, target)) return std::nullopt;
    return target;
}

bool MemoryFileSystem::Exists(const std::filesystem::path& file) const {
    // Keys are the path text exactly as given, so a/b and a/./b are two different files here,
    // unlike on the disk.
    return files.count(file.string()) > 0;
}

std::optional<std::string> MemoryFileSystem::Read(const std::filesystem::path& file) const {
    auto it = files.find(file.string());
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool MemoryFileSystem::WriteAtomic(const std::filesystem::path& file, std::string_view text) {
    const std::string name = file.string();
    // The size check keeps the subtraction from wrapping when the path is shorter than the ending.
    // With the ending .json, /d/a.json has 9 characters, is compared from position 4 and is
    // refused; /d/a.json.tmp passes. A refused write changes neither the files nor the operations.
    if (!failWritesEndingWith.empty() && name.size() >= failWritesEndingWith.size() &&
        name.compare(name.size() - failWritesEndingWith.size(), failWritesEndingWith.size(),
                     failWritesEndingWith) == 0) {
        Log::Error("Could not write '" + name + "': refused by the test");
        return false;
    }
    operations.push_back("write " + name);
    files[name] = std::string(text);
    return true;
}

bool MemoryFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    auto it = files.find(from.string());
    // A missing source fails without being logged, so operations lists just the changes that took
    // place.
    if (it == files.end()) return false;
    operations.push_back("rename " + from.string() + " " + to.string());
    files[to.string()] = std::move(it->second);
    files.erase(from.string());
    return true;
}

bool MemoryFileSystem::Remove(const std::filesystem::path& file) {
    if (files.erase(file.string()) == 0) return false;
    operations.push_back("remove " + file.string());
    return true;
}

}  // namespace Vell
