#include "Oru/Core/Utils/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "Vell/Async/Worker.h"
#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

namespace Oru::Core::Utils {

namespace {

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file, int error) {
    throw Vell::Exception(what + " '" + file.string() + "': " + std::strerror(error));
}

// Any thread. Throws on failure; the previous file stays as it was.
void WriteReplacing(const std::filesystem::path& file, std::string_view content) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("Could not open", tmp, errno);
    const auto discard = [&](const char* what, int error) {
        ::unlink(tmp.c_str());
        Fail(what, tmp, error);
    };
    const char* at = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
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
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        Fail("Could not replace", file, error);
    }
    // The rename lives in the folder: flush that too.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void LogFailure(const std::exception& e) {
    Vell::Log::Exception(e.what());
}

bool Write(const std::filesystem::path& file, std::string_view content) {
    try {
        WriteReplacing(file, content);
        return true;
    } catch (const std::exception& e) {
        LogFailure(e);
        return false;
    }
}

bool WriteVerified(const std::filesystem::path& file, std::string_view content) {
    try {
        WriteReplacing(file, content);
        return Vell::Md5::HexOfFile(file) == Vell::Md5::Hex(content);
    } catch (const std::exception& e) {
        LogFailure(e);
        return false;
    }
}

// The jobs are named locals: GCC 12 frees a lambda temporary inside a
// co_await expression twice.
Vell::Task<bool> WriteOnWorker(std::filesystem::path file, std::string content) {
    auto job = [file, content = std::move(content)] { WriteReplacing(file, content); };
    try {
        co_await Vell::RunOnWorker(std::move(job));
        co_return true;
    } catch (const std::exception& e) {
        LogFailure(e);
    }
    co_return false;
}

Vell::Task<bool> WriteVerifiedOnWorker(std::filesystem::path file, std::string content) {
    const std::string expected = Vell::Md5::Hex(content);
    auto job = [file, content = std::move(content)] {
        WriteReplacing(file, content);
        return Vell::Md5::HexOfFile(file);
    };
    try {
        const std::string actual = co_await Vell::RunOnWorker(std::move(job));
        co_return actual == expected;
    } catch (const std::exception& e) {
        LogFailure(e);
    }
    co_return false;
}

}  // namespace

bool FileUtil::WriteFile(const std::filesystem::path& filePath, std::string_view content) {
    return Write(filePath, content);
}

bool FileUtil::WriteFile(const std::filesystem::path& filePath, std::span<const std::uint8_t> content) {
    return Write(filePath, AsText(content));
}

bool FileUtil::WriteFileWithMD5(const std::filesystem::path& filePath, std::string_view content) {
    return WriteVerified(filePath, content);
}

bool FileUtil::WriteFileWithMD5(const std::filesystem::path& filePath,
                                std::span<const std::uint8_t> content) {
    return WriteVerified(filePath, AsText(content));
}

Vell::Task<bool> FileUtil::WriteFileAsync(std::filesystem::path filePath, std::string content) {
    return WriteOnWorker(std::move(filePath), std::move(content));
}

Vell::Task<bool> FileUtil::WriteFileAsync(std::filesystem::path filePath, std::vector<std::uint8_t> content) {
    return WriteOnWorker(std::move(filePath), std::string(AsText(content)));
}

Vell::Task<bool> FileUtil::WriteFileWithMD5Async(std::filesystem::path filePath, std::string content) {
    return WriteVerifiedOnWorker(std::move(filePath), std::move(content));
}

Vell::Task<bool> FileUtil::WriteFileWithMD5Async(std::filesystem::path filePath,
                                                 std::vector<std::uint8_t> content) {
    return WriteVerifiedOnWorker(std::move(filePath), std::string(AsText(content)));
}

}  // namespace Oru::Core::Utils
