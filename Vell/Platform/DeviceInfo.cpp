#include "Vell/Platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cstdio>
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
        // Stable across runs without a hardware address. The machine id itself is
        // confidential to the host, so only a digest of it tied to this game leaves.
        std::string id = FirstLine("/etc/machine-id");
        if (id.empty()) id = FirstLine("/var/lib/dbus/machine-id");
        if (id.empty()) return "n/a";
        const std::string input = "oru-device-id:" + id;
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_Digest(input.data(), input.size(), digest, &size, EVP_sha256(), nullptr) != 1) return "n/a";
        std::string hex;
        char byte[3];
        for (unsigned int i = 0; i < 16 && i < size; ++i) {
            std::snprintf(byte, sizeof byte, "%02x", digest[i]);
            hex += byte;
        }
        return hex;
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
