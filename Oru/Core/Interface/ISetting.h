#pragma once

namespace Oru::Core::Interface {

// The framework's settings assets.
class ISetting {
public:
    virtual ~ISetting() = default;
    virtual void Apply() {}
};

}  // namespace Oru::Core::Interface
