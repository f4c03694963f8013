#pragma once
#include <coroutine>
#include <exception>
#include <functional>

#include "Vell/Async/Cancellation.h"
#include "Vell/Async/Detail/Link.h"
#include "Vell/Async/Detail/Resume.h"

// The points at which a Task or a Routine resumes, all on the main thread:
//   NextFrameStart()            FramePhase::FrameStart of the next frame
//   NextFrame()                 FramePhase::AfterUpdate of the next frame
//   Delay(s), DelayRealtime(s)  AfterUpdate of the first frame by which s seconds
//                               of scaled (frozen at timeScale 0) or unscaled time
//                               have passed, counted from the next frame on
//   WaitUntil(pred)             at once when pred holds, else the AfterUpdate of
//                               the first later frame where it holds (polled once
//                               per frame)
//   EndOfFrame()                FramePhase::EndOfFrame of this frame (of the next
//                               one when awaited from the end of frame or outside one)
// A canceled token ends the wait at once with OperationCanceled; a failing
// predicate ends it with that failure.

namespace Vell {

namespace Detail {

enum class WaitPhase : unsigned char { FrameStart, AfterUpdate, EndOfFrame };

// A suspended wait, linked into its phase's list while it waits.
struct PendingWait : Link {
    Resumer who;
    CancellationToken token;
    CancelRegistration cancel;
    std::exception_ptr error;
    WaitPhase phase;
    bool canceled = false;
    int frame = 0;  // frame count when it began waiting

    PendingWait(WaitPhase p, CancellationToken t) : token(std::move(t)), phase(p) {}
    virtual ~PendingWait() = default;

    // Whether it should resume now; called once per pass of its phase.
    virtual bool Poll() = 0;

    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(Resumer::Of(h));
    }
    bool Suspend(Resumer r);
    void await_resume() const;
};

struct FrameWait final : PendingWait {
    using PendingWait::PendingWait;
    bool await_ready() const noexcept { return token.IsCancellationRequested(); }
    bool Poll() override;
};

struct DelayWait final : PendingWait {
    double remaining;
    bool realtime;
    DelayWait(double seconds, bool real, CancellationToken t)
        : PendingWait(WaitPhase::AfterUpdate, std::move(t)), remaining(seconds), realtime(real) {}
    bool await_ready() const noexcept { return token.IsCancellationRequested(); }
    bool Poll() override;
};

struct UntilWait final : PendingWait {
    std::function<bool()> predicate;
    UntilWait(std::function<bool()> p, CancellationToken t)
        : PendingWait(WaitPhase::AfterUpdate, std::move(t)), predicate(std::move(p)) {}
    bool await_ready();
    bool Poll() override;
};

}  // namespace Detail

Detail::FrameWait NextFrameStart(CancellationToken token = {});
Detail::FrameWait NextFrame(CancellationToken token = {});
Detail::FrameWait EndOfFrame(CancellationToken token = {});
Detail::DelayWait Delay(float seconds, CancellationToken token = {});
Detail::DelayWait DelayRealtime(float seconds, CancellationToken token = {});
Detail::UntilWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace Vell
