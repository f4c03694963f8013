#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

// Hands a web address to the platform's browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// On a desktop the address is recorded; only when launching is enabled is it
// passed, as one argument and without a shell, to the browser launcher.
class DesktopUrlOpener final : public IUrlOpener {
public:
    struct Options {
        bool launch = false;
        std::string program = "xdg-open";
    };

    DesktopUrlOpener() = default;
    explicit DesktopUrlOpener(Options options) : options_(std::move(options)) {}

    void Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    Options options_;
    std::vector<std::string> opened_;
};

class UrlOpener {
public:
    // An absolute http or https URL with a host and no white space or control
    // characters.
    static bool IsOpenable(std::string_view url);
    // Addresses come from servers and data, so anything else is refused with
    // a warning. Returns whether the address was handed on.
    static bool Open(std::string_view url);

    // The desktop opener (recording only) until one is installed; reset for
    // tests puts a fresh one back.
    static IUrlOpener& Current();
    static void SetCurrent(std::unique_ptr<IUrlOpener> opener);
};

}  // namespace Vell
