#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Vell {

// Hands a folder to the platform's file browser.
class IFolderOpener {
public:
    virtual ~IFolderOpener() = default;
    virtual void Open(const std::filesystem::path& folder) = 0;
};

// On a desktop the folder is recorded; only when launching is enabled is it
// passed, as one argument and without a shell, to the launcher.
class DesktopFolderOpener final : public IFolderOpener {
public:
    struct Options {
        bool launch = false;
        std::string program = "xdg-open";
    };

    DesktopFolderOpener() = default;
    explicit DesktopFolderOpener(Options options) : options_(std::move(options)) {}

    void Open(const std::filesystem::path& folder) override;
    const std::vector<std::filesystem::path>& Opened() const { return opened_; }

private:
    Options options_;
    std::vector<std::filesystem::path> opened_;
};

class FolderOpener {
public:
    // Only an existing folder inside the game's data directory (after links
    // and ".." are resolved; a relative path is taken from that directory) is
    // handed on, as its resolved path; anything else is refused with a
    // warning. Returns whether it was handed on.
    static bool Open(const std::filesystem::path& folder);

    // The desktop opener (recording only) until one is installed; reset for
    // tests puts a fresh one back.
    static IFolderOpener& Current();
    static void SetCurrent(std::unique_ptr<IFolderOpener> opener);
};

}  // namespace Vell
