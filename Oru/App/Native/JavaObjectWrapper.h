#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Vell/Platform/Native/NativeHost.h"

namespace Oru::Core::Native {

class JavaObjectWrapper;

// An argument of a wrapped call: a bridge value or another wrapper, which
// crosses as the native object it wraps.
using JavaArg = std::variant<Vell::NativeValue, std::shared_ptr<JavaObjectWrapper>>;

// A native object whose calls may take other wrapped objects as arguments.
class JavaObjectWrapper {
public:
    explicit JavaObjectWrapper(std::shared_ptr<Vell::INativeObject> javaObject)
        : JavaObject(std::move(javaObject)) {}
    JavaObjectWrapper(std::string_view javaObjectCanonicalName, std::span<const Vell::NativeValue> args);
    virtual ~JavaObjectWrapper() = default;

    void Call(std::string_view methodName, std::span<const JavaArg> args);
    template <class T>
    T Call(std::string_view methodName, std::span<const JavaArg> args) {
        return Vell::NativeAs<T>(Invoke(methodName, args));
    }

    static std::vector<Vell::NativeValue> AsAutoParams(std::span<const JavaArg> args);
    static Vell::NativeValue AsAutoType(const JavaArg& arg);

    std::shared_ptr<Vell::INativeObject> JavaObject;

private:
    Vell::NativeValue Invoke(std::string_view methodName, std::span<const JavaArg> args);
};

}  // namespace Oru::Core::Native
