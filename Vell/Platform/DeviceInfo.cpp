#include "Vell/Platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Vell/Core/Crypto/SecureRandom.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"

namespace Vell {
namespace {

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The id a visitor logs in by alone, so a secret of this installation: 16
// bytes of the system's secure random source, made on the first start and
// kept in the player's data folder. Nothing about the machine goes into it,
// so knowing the machine tells nothing of it.
std::string KeptDeviceId() {
    const std::filesystem::path file = Files::persistentDataPath() / "device-id";
    if (const std::optional<std::string> kept = Files::ReadAllText(file)) {
        if (kept->size() == 32 && std::all_of(kept->begin(), kept->end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            }))
            return *kept;
        // Never replaced unseen: the old text stays beside the new id.
        Log::Error("The kept device id is not one; it is moved aside and a new one made");
        Files::MoveAside(file);
    }
    std::string id;
    char byte[3];
    for (const std::uint8_t b : SecureRandom::Bytes(16)) {
        std::snprintf(byte, sizeof byte, "%02x", b);
        id += byte;
    }
    // An id that cannot be kept serves this run; the next start makes another.
    Files::WriteAllTextAtomic(file, id);
    return id;
}

class HostDeviceInfo final : public DeviceInfo {
public:
    std::string deviceUniqueIdentifier() const override { return KeptDeviceId(); }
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
