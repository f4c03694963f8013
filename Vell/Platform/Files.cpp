#include "Vell/Platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace Vell {
namespace {

std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "oru";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "oru";
    return std::filesystem::temp_directory_path() / "oru";
}

std::filesystem::path TestDataPath() {
    return std::filesystem::temp_directory_path() / ("vell-test-" + std::to_string(::getpid()));
}

struct FilesState {
    std::filesystem::path dataPath = Engine::IsTesting() ? TestDataPath() : DefaultDataPath();
    FilesState() {
        Engine::AddResetHook([this] { dataPath = TestDataPath(); });
    }
};

FilesState& S() {
    static FilesState s;
    return s;
}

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
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

}  // namespace

std::filesystem::path Files::persistentDataPath() {
    return S().dataPath;
}
void Files::SetPersistentDataPath(std::filesystem::path path) {
    S().dataPath = std::move(path);
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

bool Files::WriteAllTextAtomic(const std::filesystem::path& file, std::string_view text) {
    std::error_code ec;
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
        Log::Error("Could not replace '" + file.string() + "': " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The rename itself lives in the folder: flush that too.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::filesystem::path> Files::MoveAside(const std::filesystem::path& file) {
    std::filesystem::path target = file;
    target += ".corrupt";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec); ++n) {
        target = file;
        target += ".corrupt." + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) return std::nullopt;
    return target;
}

}  // namespace Vell
