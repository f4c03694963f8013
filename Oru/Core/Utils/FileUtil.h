#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Async/Task.h"

namespace Oru::Core::Utils {

// Whole-file writes that report false instead of raising; every failure is
// logged once at exception level. The file goes through the engine's file
// system, which replaces it as one step, so a failed write leaves the previous
// content whole (the save store writes the player's data through here). The
// folder must exist: none is created.
class FileUtil {
public:
    // Text is stored as UTF-8 without a byte-order mark.
    static bool WriteFile(const std::filesystem::path& filePath, std::string_view content);
    static bool WriteFile(const std::filesystem::path& filePath, std::span<const std::uint8_t> content);
    // Also reads the file back and compares its MD5 with the content's; a
    // mismatch is false without a log entry.
    static bool WriteFileWithMD5(const std::filesystem::path& filePath, std::string_view content);
    static bool WriteFileWithMD5(const std::filesystem::path& filePath,
                                 std::span<const std::uint8_t> content);

    // The file work and the read-back digest run on a worker; the result is
    // decided on the main thread. Always completes with true or false.
    static Vell::Task<bool> WriteFileAsync(std::filesystem::path filePath, std::string content);
    static Vell::Task<bool> WriteFileAsync(std::filesystem::path filePath, std::vector<std::uint8_t> content);
    static Vell::Task<bool> WriteFileWithMD5Async(std::filesystem::path filePath, std::string content);
    static Vell::Task<bool> WriteFileWithMD5Async(std::filesystem::path filePath,
                                                  std::vector<std::uint8_t> content);
};

}  // namespace Oru::Core::Utils
