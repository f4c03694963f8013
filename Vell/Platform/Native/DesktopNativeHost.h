#pragma once
#include <map>
#include <string>
#include <string_view>

#include "Vell/Platform/Native/NativeHost.h"

namespace Vell {

// The native side on a desktop, where there is none: every static method,
// static field and instance method answers from a settings map keyed
// "<class>.<member>". A member that is not listed fails as a missing one would
// on a device. Objects made with NewObject answer from the same map.
class DesktopNativeHost final : public INativeHost {
public:
    using Answers = std::map<std::string, NativeValue, std::less<>>;

    // Answers only what a desktop build is asked for before anything else
    // runs: the channel, "Default", and the activity passed along with that
    // question (none).
    DesktopNativeHost() : DesktopNativeHost(DesktopAnswers()) {}
    explicit DesktopNativeHost(Answers answers);

    // A JSON object of "<class>.<member>": null, true/false, an integer, a
    // text, or {"object": "<class>"} for a native object of that class.
    // Throws FormatError naming the first entry it cannot use.
    static DesktopNativeHost FromJson(std::string_view json);

    NativeValue CallStatic(std::string_view className, std::string_view method,
                           std::span<const NativeValue> args) override;
    NativeValue GetStatic(std::string_view className, std::string_view field) override;
    std::shared_ptr<INativeObject> NewObject(std::string_view className,
                                             std::span<const NativeValue> args) override;

    static Answers DesktopAnswers();

    // The answer for "<class>.<member>"; NativeCallError when not listed.
    NativeValue Answer(std::string_view className, std::string_view member) const;

private:
    // Shared with the objects this host made, which hold it weakly: the map
    // holds objects too, and a cycle would never be freed.
    std::shared_ptr<Answers> answers_;
};

}  // namespace Vell
