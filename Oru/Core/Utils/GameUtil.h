#pragma once
#include <filesystem>
#include <string_view>

namespace Oru::Core::Utils {

class GameUtil {
public:
    // Only absolute http and https addresses are handed to the browser; any
    // other text is refused with a warning. Returns whether it was handed on.
    static bool OpenURL(std::string_view url);
    // Only an existing folder inside the game's own data directory is handed
    // to the file browser; anything else is refused with a warning. Returns
    // whether it was handed on.
    static bool OpenFolder(const std::filesystem::path& path);

    // Copies the files of sourceDir into destDir (created with its parents),
    // and with `recursive` every subfolder too. An existing file is replaced
    // only with `overwrite`, otherwise the copy fails there; with `ignoreMeta`
    // files whose extension is exactly ".meta" are skipped. Failures raise
    // Vell::Exception; what was copied before stays.
    static void CopyDirectory(const std::filesystem::path& sourceDir, const std::filesystem::path& destDir,
                              bool recursive, bool overwrite, bool ignoreMeta);
};

}  // namespace Oru::Core::Utils
