/*
 * Records native calls and answers them from scripts, for the host and for the objects it makes
 * alike. Static calls, field reads, constructions and instance calls all pass through
 * State::Record, so they land in one list in the order made. A call with no script succeeds with a
 * default NativeValue. Objects log to the host's state while it lives and throw NativeCallError
 * afterwards.
 */
#include "Vell/Platform/Native/FakeNativeHost.h"

namespace Vell {

struct FakeNativeHost::State {
    struct Script {
        NativeValue result;
        // When set, it takes precedence over result and becomes the text of the NativeCallError
        // thrown.
        std::optional<std::string> failure;
    };
    // Keyed by class and member but not by kind of call, so one script serves a static method, a
    // field and an instance method of the same name.
    std::map<std::pair<std::string, std::string>, Script, std::less<>> scripts;
    std::vector<Call> calls;

    NativeValue Record(Call::Kind kind, std::string_view className, std::string_view member,
                       std::span<const NativeValue> args) {
        // Logged before the script is consulted, so a call scripted to fail still appears in
        // Calls. The arguments are copied because the span only borrows them.
        calls.push_back({kind, std::string(className), std::string(member), {args.begin(), args.end()}});
        const auto it = scripts.find(std::pair{std::string(className), std::string(member)});
        if (it == scripts.end()) return {};
        if (it->second.failure) throw NativeCallError(*it->second.failure);
        return it->second.result;
    }
};

namespace {

class FakeNativeObject final : public INativeObject {
public:
    FakeNativeObject(std::string className, std::weak_ptr<FakeNativeHost::State> state)
        : className_(std::move(className)), state_(std::move(state)) {}
    const std::string& ClassName() const override { return className_; }
    NativeValue Call(std::string_view method, std::span<const NativeValue> args) override {
        const auto state = state_.lock();
        if (!state) throw NativeCallError("The native host of '" + className_ + "' is gone");
        return state->Record(FakeNativeHost::Call::Kind::Instance, className_, method, args);
    }

private:
    std::string className_;
    // Weak: the record of calls holds objects passed as arguments, this one too.
    std::weak_ptr<FakeNativeHost::State> state_;
};

}  // namespace

FakeNativeHost::FakeNativeHost() : state_(std::make_shared<State>()) {}

NativeValue FakeNativeHost::CallStatic(std::string_view className, std::string_view method,
                                       std::span<const NativeValue> args) {
    return state_->Record(Call::Kind::Static, className, method, args);
}

NativeValue FakeNativeHost::GetStatic(std::string_view className, std::string_view field) {
    return state_->Record(Call::Kind::Field, className, field, {});
}

std::shared_ptr<INativeObject> FakeNativeHost::NewObject(std::string_view className,
                                                         std::span<const NativeValue> args) {
    // Recorded with an empty member name. A failure scripted under that name makes the
    // construction throw, but a scripted result is discarded and the caller still gets a
    // FakeNativeObject.
    state_->Record(Call::Kind::New, className, {}, args);
    return std::make_shared<FakeNativeObject>(std::string(className), state_);
}

void FakeNativeHost::SetResult(std::string className, std::string member, NativeValue result) {
    // Replaces the whole script, so an earlier failure for the same pair is cleared; the latest
    // setter wins.
    state_->scripts[{std::move(className), std::move(member)}] = {std::move(result), std::nullopt};
}

void FakeNativeHost::SetFailure(std::string className, std::string member, std::string message) {
    state_->scripts[{std::move(className), std::move(member)}] = {{}, std::move(message)};
}

const std::vector<FakeNativeHost::Call>& FakeNativeHost::Calls() const {
    // This is the live list, not a snapshot: later native calls append to it and may invalidate
    // references to its elements.
    return state_->calls;
}

}  // namespace Vell
