#include "Oru/Core/Utils/FileUtil.h"

#include <exception>
#include <optional>
#include <utility>

#include "Oru/Core/Utils/SecurityUtil.h"
#include "Vell/Async/Worker.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"

namespace Oru::Core::Utils {

namespace {

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Any thread. Throws on failure; the file system replaces the file as one
// step, so the previous content stays whole when a write fails.
void WriteReplacing(Vell::FileSystem& fs, const std::filesystem::path& file, std::string_view content) {
    fs.Write(file, content);
}

std::string DigestOfFile(const Vell::FileSystem& fs, const std::filesystem::path& file) {
    const std::optional<std::string> back = fs.Read(file);
    if (!back) throw Vell::Exception("Could not read back '" + file.string() + "'");
    return SecurityUtil::MD5(std::string_view(*back));
}

void LogFailure(const std::exception& e) {
    Vell::Log::Exception(e.what());
}

bool Write(const std::filesystem::path& file, std::string_view content) {
    try {
        WriteReplacing(Vell::Files::System(), file, content);
        return true;
    } catch (const std::exception& e) {
        LogFailure(e);
        return false;
    }
}

bool WriteVerified(const std::filesystem::path& file, std::string_view content) {
    try {
        WriteReplacing(Vell::Files::System(), file, content);
        return DigestOfFile(Vell::Files::System(), file) == SecurityUtil::MD5(content);
    } catch (const std::exception& e) {
        LogFailure(e);
        return false;
    }
}

// The jobs are named locals: GCC 12 frees a lambda temporary inside a
// co_await expression twice.
Vell::Task<bool> WriteOnWorker(std::filesystem::path file, std::string content) {
    auto job = [fs = Vell::Files::SharedSystem(), file, content = std::move(content)] {
        WriteReplacing(*fs, file, content);
    };
    try {
        co_await Vell::RunOnWorker(std::move(job));
        co_return true;
    } catch (const std::exception& e) {
        LogFailure(e);
    }
    co_return false;
}

// The job owns what it touches: the task may end, or the file system be
// swapped, while the worker runs.
Vell::Task<bool> WriteVerifiedOnWorker(std::filesystem::path file, std::string content) {
    auto job = [fs = Vell::Files::SharedSystem(), file, content = std::move(content)]() mutable {
        WriteReplacing(*fs, file, content);
        return std::pair(DigestOfFile(*fs, file), std::move(content));
    };
    try {
        const auto [actual, written] = co_await Vell::RunOnWorker(std::move(job));
        co_return actual == SecurityUtil::MD5(std::string_view(written));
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
