#pragma once
#include <memory>

#include "Vell/Async/Detail/Link.h"

namespace Vell {

namespace Detail {

// A wait that a cancellation resumes at once, unlinked from its source when it
// ends another way.
struct CancelRegistration : Link {
    void (*fire)(void* context) = nullptr;
    void* context = nullptr;
};

struct CancelState {
    bool canceled = false;
    Link registrations;
};

}  // namespace Detail

// A read-only view of a cancellation source; a default token is never canceled.
// Main thread only, like everything it cancels.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return state_ != nullptr; }
    bool IsCancellationRequested() const { return state_ && state_->canceled; }
    // Throws OperationCanceled when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Links `reg` so that Cancel fires it; returns false (and links nothing)
    // when the token is canceled already or can never be.
    bool Register(Detail::CancelRegistration& reg) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancelState> state) : state_(std::move(state)) {}
    std::shared_ptr<Detail::CancelState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->canceled; }

    // Ends every wait that took this source's token with OperationCanceled,
    // synchronously and in the order they began waiting, so their RAII cleanup
    // has run when Cancel returns. Later waits with the token end at once.
    void Cancel();

private:
    std::shared_ptr<Detail::CancelState> state_;
};

}  // namespace Vell
