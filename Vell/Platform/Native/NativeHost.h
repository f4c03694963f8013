#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "Vell/Core/Exception.h"

namespace Vell {

class INativeObject;

// What crosses the bridge: nothing, a flag, a 32-bit number, a text, or a
// native object.
using NativeValue = std::variant<std::monostate, bool, int, std::string, std::shared_ptr<INativeObject>>;

// A failure raised on the native side (missing class or member, a wrong
// argument); it reaches the caller unchanged.
class NativeCallError : public Exception {
public:
    using Exception::Exception;
};

// The value as T; NativeCallError when it holds something else.
template <class T>
T NativeAs(const NativeValue& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw NativeCallError("Native result has an unexpected type");
}

// An object living on the native side.
class INativeObject {
public:
    virtual ~INativeObject() = default;
    virtual const std::string& ClassName() const = 0;
    virtual NativeValue Call(std::string_view method, std::span<const NativeValue> args) = 0;
};

// The platform's native side, reached by class and member names.
class INativeHost {
public:
    virtual ~INativeHost() = default;
    virtual NativeValue CallStatic(std::string_view className, std::string_view method,
                                   std::span<const NativeValue> args) = 0;
    virtual NativeValue GetStatic(std::string_view className, std::string_view field) = 0;
    virtual std::shared_ptr<INativeObject> NewObject(std::string_view className,
                                                     std::span<const NativeValue> args) = 0;
};

// The process's native host: the desktop one with no answers until a setting
// or a test installs another. Reset for tests puts the default back.
class Native {
public:
    static INativeHost& Host();
    static void SetHost(std::unique_ptr<INativeHost> host);
};

}  // namespace Vell
