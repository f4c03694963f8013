#include "Vell/Platform/Native/FolderOpener.h"

#include <algorithm>

#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Native/Process.h"
#include "Vell/Platform/PlatformSlot.h"

namespace Vell {
namespace {

namespace fs = std::filesystem;

using Slot = PlatformSlot<IFolderOpener, DesktopFolderOpener>;

bool Inside(const fs::path& path, const fs::path& root) {
    const auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

}  // namespace

void DesktopFolderOpener::Open(const fs::path& folder) {
    opened_.push_back(folder);
    if (options_.launch) Process::Launch(options_.program, {folder.string()});
}

bool FolderOpener::Open(const fs::path& folder) {
    std::error_code ec;
    const fs::path root = fs::canonical(Files::persistentDataPath(), ec);
    if (ec) {
        Log::Warning("Refused to open a folder: the data directory is not there");
        return false;
    }
    const fs::path resolved = fs::canonical(folder.is_absolute() ? folder : root / folder, ec);
    if (ec || !fs::is_directory(resolved, ec) || !Inside(resolved, root)) {
        Log::Warning("Refused to open a folder outside the data directory: " + folder.string());
        return false;
    }
    Current().Open(resolved);
    return true;
}

IFolderOpener& FolderOpener::Current() {
    return Slot::Current();
}

void FolderOpener::SetCurrent(std::unique_ptr<IFolderOpener> opener) {
    Slot::Install(std::move(opener));
}

}  // namespace Vell
