#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Vell/Platform/Native/NativeHost.h"

namespace Vell {

// Records every call across the bridge, of the host and of the objects it
// made, in order. Members answer what the test scripted, else nothing.
class FakeNativeHost final : public INativeHost {
public:
    struct Call {
        enum class Kind { Static, Field, New, Instance };
        Kind kind;
        std::string className;
        std::string member;  // empty for New
        std::vector<NativeValue> args;
    };

    FakeNativeHost();

    NativeValue CallStatic(std::string_view className, std::string_view method,
                           std::span<const NativeValue> args) override;
    NativeValue GetStatic(std::string_view className, std::string_view field) override;
    std::shared_ptr<INativeObject> NewObject(std::string_view className,
                                             std::span<const NativeValue> args) override;

    void SetResult(std::string className, std::string member, NativeValue result);
    // The member throws NativeCallError with this text.
    void SetFailure(std::string className, std::string member, std::string message);

    const std::vector<Call>& Calls() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Vell
