#pragma once
#include <memory>
#include <string>

namespace Vell {

// What the game may know about the device. The real one reads the host; tests
// get a fake with fixed values after ResetForTest and may change them.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual std::string deviceUniqueIdentifier() const = 0;
    virtual std::string deviceModel() const = 0;
    virtual std::string deviceName() const = 0;
    virtual std::string operatingSystem() const = 0;

    static const DeviceInfo& Current();
    static void SetCurrent(std::unique_ptr<DeviceInfo> info);
    static std::unique_ptr<DeviceInfo> Host();
};

class FakeDeviceInfo final : public DeviceInfo {
public:
    std::string uniqueIdentifier = "00000000000000000000000000000000";
    std::string model = "TestDevice";
    std::string name = "test-device";
    std::string os = "TestOS 1.0";

    std::string deviceUniqueIdentifier() const override { return uniqueIdentifier; }
    std::string deviceModel() const override { return model; }
    std::string deviceName() const override { return name; }
    std::string operatingSystem() const override { return os; }
};

}  // namespace Vell
