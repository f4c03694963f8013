/*
 * Answers native calls from a map instead of running native code, and ignores the arguments.
 * Static calls, field reads and calls on the objects it makes all end in Lookup. When answers come
 * from JSON no host exists yet, so object entries are first stored as placeholders, which the
 * constructor then swaps for objects tied to its shared map.
 */
#include "Vell/Platform/Native/DesktopNativeHost.h"

#include <nlohmann/json.hpp>

#include <climits>

#include "Vell/Platform/PlatformSlot.h"

namespace Vell {
namespace {

NativeValue Lookup(const DesktopNativeHost::Answers& answers, std::string_view className,
                   std::string_view member) {
    // Class "a.B" and member "run" give the key "a.B.run". Methods and fields share this one key
    // space, so a static method and a field of the same name on a class get the same answer.
    std::string key;
    key.reserve(className.size() + 1 + member.size());
    key.append(className).append(".").append(member);
    const auto it = answers.find(key);
    if (it == answers.end()) throw NativeCallError("No native member '" + key + "'");
    return it->second;
}

class DesktopNativeObject final : public INativeObject {
public:
    DesktopNativeObject(std::string className, std::weak_ptr<const DesktopNativeHost::Answers> answers)
        : className_(std::move(className)), answers_(std::move(answers)) {}
    const std::string& ClassName() const override { return className_; }
    NativeValue Call(std::string_view method, std::span<const NativeValue>) override {
        // The lock keeps the map alive for the length of the lookup. Once the last host sharing
        // the map is gone it yields null, and the call throws instead of reading freed memory.
        const auto answers = answers_.lock();
        if (!answers) throw NativeCallError("The native host of '" + className_ + "' is gone");
        return Lookup(*answers, className_, method);
    }

private:
    std::string className_;
    std::weak_ptr<const DesktopNativeHost::Answers> answers_;
};

// Placeholder for an object entry until the host's map exists.
class PendingObject final : public INativeObject {
public:
    explicit PendingObject(std::string className) : className_(std::move(className)) {}
    const std::string& ClassName() const override { return className_; }
    NativeValue Call(std::string_view, std::span<const NativeValue>) override { return {}; }

private:
    std::string className_;
};

}  // namespace

DesktopNativeHost::DesktopNativeHost(Answers answers)
    : answers_(std::make_shared<Answers>(std::move(answers))) {
    // Real objects need a weak link to answers_, which exists only from this point on. Just the
    // placeholders are replaced: an object the caller supplied stays as it is, and a null pointer
    // fails the dynamic_cast and is skipped. Assigning to a value does not disturb the map
    // iteration.
    for (auto& [key, value] : *answers_)
        if (auto* object = std::get_if<std::shared_ptr<INativeObject>>(&value))
            if (dynamic_cast<PendingObject*>(object->get()))
                *object = std::make_shared<DesktopNativeObject>((*object)->ClassName(), answers_);
}

DesktopNativeHost DesktopNativeHost::FromJson(std::string_view json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(std::string("Native answers are not valid JSON: ") + e.what());
    }
    if (!document.is_object()) throw FormatError("Native answers must be a JSON object");
    Answers answers;
    for (const auto& [key, value] : document.items()) {
        // The dot may stand anywhere in the key, since lookups compare the whole key and never
        // split it.
        if (key.find('.') == std::string::npos)
            throw FormatError("Native answer '" + key + "' names no class");
        if (value.is_null()) {
            // A null entry is still a listed member: it answers with std::monostate, whereas a
            // missing entry makes Lookup throw.
            answers[key] = std::monostate{};
        } else if (value.is_boolean()) {
            answers[key] = value.get<bool>();
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX) {
            answers[key] = static_cast<int>(value.get<long long>());
        } else if (value.is_number_unsigned() && value.get<unsigned long long>() <= INT_MAX) {
            answers[key] = static_cast<int>(value.get<unsigned long long>());
        } else if (value.is_string()) {
            answers[key] = value.get<std::string>();
        } else if (value.is_object() && value.size() == 1 && value.contains("object") &&
                   value["object"].is_string()) {
            answers[key] = std::make_shared<PendingObject>(value["object"].get<std::string>());
        } else {
            throw FormatError("Native answer '" + key +
                              "' is not null, a flag, a 32-bit integer, a text or {\"object\": class}");
        }
    }
    return DesktopNativeHost(std::move(answers));
}

DesktopNativeHost::Answers DesktopNativeHost::DesktopAnswers() {
    return Answers{{"oru.utils.AndroidUtil.getChannel", std::string("Default")},
                   {"oru.app.GamePlayer.currentActivity", std::monostate{}}};
}

NativeValue DesktopNativeHost::Answer(std::string_view className, std::string_view member) const {
    return Lookup(*answers_, className, member);
}

NativeValue DesktopNativeHost::CallStatic(std::string_view className, std::string_view method,
                                          std::span<const NativeValue>) {
    return Answer(className, method);
}

NativeValue DesktopNativeHost::GetStatic(std::string_view className, std::string_view field) {
    return Answer(className, field);
}

std::shared_ptr<INativeObject> DesktopNativeHost::NewObject(std::string_view className,
                                                            std::span<const NativeValue>) {
    // The class name is not checked against the map, so an unknown class shows up only when a
    // member is called on the object.
    return std::make_shared<DesktopNativeObject>(std::string(className), answers_);
}

INativeHost& Native::Host() {
    return PlatformSlot<INativeHost, DesktopNativeHost>::Current();
}

// Must name the same template arguments as Host above, since a different pair would be a separate
// PlatformSlot class.
void Native::SetHost(std::unique_ptr<INativeHost> host) {
    PlatformSlot<INativeHost, DesktopNativeHost>::Install(std::move(host));
}

}  // namespace Vell
