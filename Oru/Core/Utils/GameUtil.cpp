#include "Oru/Core/Utils/GameUtil.h"

#include <vector>

#include "Vell/Core/Exception.h"
#include "Vell/Platform/Native/FolderOpener.h"
#include "Vell/Platform/Native/UrlOpener.h"

namespace Oru::Core::Utils {

namespace fs = std::filesystem;

bool GameUtil::OpenURL(std::string_view url) {
    return Vell::UrlOpener::Open(url);
}

bool GameUtil::OpenFolder(const fs::path& path) {
    return Vell::FolderOpener::Open(path);
}

void GameUtil::CopyDirectory(const fs::path& sourceDir, const fs::path& destDir, bool recursive,
                             bool overwrite, bool ignoreMeta) {
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec))
        throw Vell::DirectoryNotFoundError("Source directory not found: " +
                                           fs::absolute(sourceDir, ec).string());
    try {
        // Listed before destDir is created: a destination inside the source is not one of them.
        std::vector<fs::path> subdirectories;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(sourceDir)) {
            if (entry.is_directory())
                subdirectories.push_back(entry.path());
            else if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        fs::create_directories(destDir);
        for (const fs::path& file : files) {
            if (ignoreMeta && file.extension() == ".meta") continue;
            fs::copy_file(file, destDir / file.filename(),
                          overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
        }
        if (recursive)
            for (const fs::path& sub : subdirectories)
                CopyDirectory(sub, destDir / sub.filename(), true, overwrite, ignoreMeta);
    } catch (const fs::filesystem_error& e) {
        throw Vell::Exception(e.what());
    }
}

}  // namespace Oru::Core::Utils
