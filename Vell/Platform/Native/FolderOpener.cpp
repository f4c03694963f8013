#include "Vell/Platform/Native/FolderOpener.h"

#include <algorithm>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Native/Process.h"

namespace Vell {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<IFolderOpener>& Installed() {
    static std::unique_ptr<IFolderOpener> opener;
    static const bool hooked = (Engine::AddResetHook([] { opener.reset(); }), true);
    (void)hooked;
    return opener;
}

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
    auto& opener = Installed();
    if (!opener) opener = std::make_unique<DesktopFolderOpener>();
    return *opener;
}

void FolderOpener::SetCurrent(std::unique_ptr<IFolderOpener> opener) {
    Installed() = std::move(opener);
}

}  // namespace Vell
