#include "Vell/Assets/AsyncOperation.h"

#include <cxxabi.h>

#include <cstdlib>

#include "Vell/Core/Guard.h"
#include "Vell/Core/SpareStorage.h"

namespace Vell {

namespace Detail {
std::string TypeName(const std::type_index& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The engine's messages name types without their namespace.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace Detail

AsyncOperationBase::AsyncOperationBase(std::type_index resultType, std::string debugName)
    : resultType_(resultType), debugName_(std::move(debugName)) {}

namespace {
// Operations are made per load and dropped soon after: the next ones reuse their handler lists.
using SpareHandlers = SpareStorage<std::vector<std::function<void(AsyncOperationHandle<>)>>, 16>;
}  // namespace

AsyncOperationBase::~AsyncOperationBase() {
    SpareHandlers::Give(std::move(handlers_));
}

void AsyncOperationBase::Acquire() {
    if (refs_ <= 0) throw InvalidOperationError("Attempting to use an invalid operation handle");
    ++refs_;
}

void AsyncOperationBase::Release() {
    if (refs_ <= 0) throw InvalidOperationError("Attempting to use an invalid operation handle");
    if (--refs_ > 0) return;
    ++version_;
    // Keep this object alive while its hooks run: they may drop the last owner.
    const std::shared_ptr<AsyncOperationBase> self = shared_from_this();
    Guard([&] { Destroy(); });
    auto hooks = std::move(destroyHooks_);
    for (auto& hook : hooks) Guard(hook);
    handlers_.clear();
    object_.Reset();
    value_.reset();
}

void AsyncOperationBase::Complete(Ref<Object> object, std::any value, bool succeeded, std::string error) {
    if (IsDone()) return;
    const std::shared_ptr<AsyncOperationBase> self = shared_from_this();
    object_ = std::move(object);
    value_ = std::move(value);
    error_ = std::move(error);
    status_ = succeeded ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
    const AsyncOperationHandle<> handle(self);
    // Handlers added by a handler run at once (the operation is done), in order.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& h : handlers) Guard([&] { h(handle); });
    // One at a time: a resumed waiter may end the frames of others, which unlink.
    while (!waiters_.Empty()) {
        auto* w = static_cast<Detail::OperationWaiter*>(waiters_.next);
        w->Unlink();
        Detail::Resume(w->who);
    }
    SpareHandlers::Give(std::move(handlers));
}

void AsyncOperationBase::OnCompleted(std::function<void(AsyncOperationHandle<>)> handler) {
    if (!handler) return;
    if (IsDone()) {
        const AsyncOperationHandle<> handle(shared_from_this());
        Guard([&] { handler(handle); });
        return;
    }
    if (handlers_.capacity() == 0) handlers_ = SpareHandlers::Take();
    handlers_.push_back(std::move(handler));
}

}  // namespace Vell
