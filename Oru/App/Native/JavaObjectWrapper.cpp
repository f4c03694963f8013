/*
 * Creates and calls objects that live on the native side, turning wrapped arguments into the plain
 * bridge values the host takes. Both public Call forms go through Invoke, which converts the whole
 * argument list before the native method runs.
 */
#include "Oru/App/Native/JavaObjectWrapper.h"

namespace Oru::Core::Native {

JavaObjectWrapper::JavaObjectWrapper(std::string_view javaObjectCanonicalName,
                                     std::span<const Vell::NativeValue> args)
    : JavaObject(Vell::Native::Host().NewObject(javaObjectCanonicalName, args)) {}

Vell::NativeValue JavaObjectWrapper::AsAutoType(const JavaArg& arg) {
    if (const auto* w = std::get_if<std::shared_ptr<JavaObjectWrapper>>(&arg)) {
        // A null wrapper crosses as a default NativeValue instead of being dereferenced.
        if (!*w) return Vell::NativeValue{};
        return Vell::NativeValue{(*w)->JavaObject};
    }
    return std::get<Vell::NativeValue>(arg);
}

std::vector<Vell::NativeValue> JavaObjectWrapper::AsAutoParams(std::span<const JavaArg> args) {
    std::vector<Vell::NativeValue> out;
    out.reserve(args.size());
    for (const JavaArg& a : args) out.push_back(AsAutoType(a));
    return out;
}

Vell::NativeValue JavaObjectWrapper::Invoke(std::string_view methodName, std::span<const JavaArg> args) {
    // The constructor that takes a shared_ptr accepts null, so the check has to sit here, ahead of
    // the dereference.
    if (!JavaObject) throw Vell::NativeCallError("JavaObjectWrapper holds no native object");
    const std::vector<Vell::NativeValue> converted = AsAutoParams(args);
    return JavaObject->Call(methodName, converted);
}

void JavaObjectWrapper::Call(std::string_view methodName, std::span<const JavaArg> args) {
    Invoke(methodName, args);
}

}  // namespace Oru::Core::Native
