#include "Vell/Platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

class HostDeviceInfo final : public DeviceInfo {
public:
    std::string deviceUniqueIdentifier() const override {
        // The machine id is stable across runs and needs no hardware address.
        std::string id = FirstLine("/etc/machine-id");
        if (id.empty()) id = FirstLine("/var/lib/dbus/machine-id");
        std::string clean;
        for (char c : id)
            if (std::isxdigit(static_cast<unsigned char>(c))) clean += static_cast<char>(std::tolower(c));
        return clean.empty() ? "n/a" : clean;
    }
    std::string deviceModel() const override {
        const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        return product.empty() ? "PC" : product;
    }
    std::string deviceName() const override {
        char buf[256] = {};
        return ::gethostname(buf, sizeof buf - 1) == 0 ? std::string(buf) : std::string("localhost");
    }
    std::string operatingSystem() const override {
        utsname u{};
        if (::uname(&u) != 0) return "Linux";
        return std::string(u.sysname) + " " + u.release;
    }
};

struct DeviceState {
    std::unique_ptr<DeviceInfo> current =
        Engine::IsTesting() ? std::make_unique<FakeDeviceInfo>() : DeviceInfo::Host();
    DeviceState() {
        Engine::AddResetHook([this] { current = std::make_unique<FakeDeviceInfo>(); });
    }
};

DeviceState& S() {
    static DeviceState s;
    return s;
}

}  // namespace

const DeviceInfo& DeviceInfo::Current() {
    return *S().current;
}
void DeviceInfo::SetCurrent(std::unique_ptr<DeviceInfo> info) {
    if (info) S().current = std::move(info);
}
std::unique_ptr<DeviceInfo> DeviceInfo::Host() {
    return std::make_unique<HostDeviceInfo>();
}

}  // namespace Vell
