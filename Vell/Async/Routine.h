#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "Vell/Async/Detail/Link.h"
#include "Vell/Async/Detail/Resume.h"
#include "Vell/Async/Owner.h"

// Routines are the per-component coroutines of the engine:
//
//   Vell::Routine Blink(Vell::Ref<Lamp> lamp) {
//       for (;;) {
//           lamp->Toggle();
//           co_await Vell::Delay(0.5f);
//       }
//   }
//   handle = Vell::StartRoutine(owner, Blink(lamp));
//
// A routine runs synchronously to its first await when it is started. Before
// each later resumption its owner is checked: when the owner is no longer alive,
// or the routine was stopped, its frame is destroyed WITHOUT resuming it. The
// destructors of its locals run (RAII cleanup), no further statement of the body
// does. A failure escaping the body is logged and ends the routine; a canceled
// wait (OperationCanceled) ends it quietly.
//
// A Task started from a routine has no owner and runs on after the routine stops;
// like every task it must check what it holds for being alive after each await.
// Take coroutine parameters by value (see Task.h).

namespace Vell {

class Routine;
class RoutineHandle;
RoutineHandle StartRoutine(Owner owner, Routine body);

namespace Detail {

struct RoutineControl {
    Owner owner;
    std::coroutine_handle<> frame;  // null once finished or stopped
    bool stopRequested = false;
    bool running = false;                  // inside its own step right now
    BackLink<RoutineControl> liveLink;     // in the registry of live routines
    std::shared_ptr<RoutineControl> self;  // keeps the control alive while live

    RoutineControl();

    bool ShouldStop() const;
    // Destroys the frame unless it is executing (then it goes at its next await).
    void Stop();
};

struct RoutinePromise : PromiseBase {
    std::shared_ptr<RoutineControl> control = std::make_shared<RoutineControl>();

    RoutinePromise() { routine = control.get(); }
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // After any wait has linked itself, a routine stopped during its own step is
    // destroyed right there rather than at a resumption that may never come.
    template <class A>
    struct StopCheck {
        A inner;
        bool await_ready() { return inner.await_ready(); }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h) {
            using R = decltype(inner.await_suspend(h));
            RoutineControl* c = h.promise().routine;
            bool suspended = true;
            if constexpr (std::is_same_v<R, bool>)
                suspended = inner.await_suspend(h);
            else
                inner.await_suspend(h);
            if (!suspended) return false;
            c->running = false;
            if (c->ShouldStop()) c->Stop();  // destroys this awaiter with the frame
            return true;
        }
        decltype(auto) await_resume() { return inner.await_resume(); }
    };

    template <class A>
    auto await_transform(A&& awaitable) {
        return StopCheck<decltype(GetAwaiter(std::forward<A>(awaitable)))>{
            GetAwaiter(std::forward<A>(awaitable))};
    }

private:
    template <class A>
    static decltype(auto) GetAwaiter(A&& a) {
        if constexpr (requires { std::forward<A>(a).operator co_await(); })
            return std::forward<A>(a).operator co_await();
        else
            return std::forward<A>(a);
    }
};

}  // namespace Detail

// The return type of a routine body. It does nothing until StartRoutine runs it;
// a Routine that is never started is destroyed with its frame.
class [[nodiscard]] Routine {
public:
    using promise_type = Detail::RoutinePromise;

    Routine(Routine&& o) noexcept : frame_(std::exchange(o.frame_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame_) frame_.destroy();
    }

private:
    friend struct Detail::RoutinePromise;
    friend RoutineHandle StartRoutine(Owner owner, Routine body);
    explicit Routine(std::coroutine_handle<Detail::RoutinePromise> h) : frame_(h) {}
    std::coroutine_handle<Detail::RoutinePromise> frame_;
};

// Names a started routine; copies name the same one. A default handle names none.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // Started, not finished and not stopped.
    bool IsRunning() const;
    // Stops the routine (see StopRoutine); no-op when it is not running.
    void Stop() const;

    explicit operator bool() const { return control_ != nullptr; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.control_ == b.control_;
    }

private:
    friend RoutineHandle StartRoutine(Owner owner, Routine body);
    friend void StopRoutine(const RoutineHandle& handle);
    explicit RoutineHandle(std::shared_ptr<Detail::RoutineControl> c) : control_(std::move(c)) {}
    std::shared_ptr<Detail::RoutineControl> control_;
};

// Runs `body` on behalf of `owner`: synchronously to its first await, then
// resumed by the frame loop. When the owner is not alive at the start, the body
// never runs and the handle is not running.
RoutineHandle StartRoutine(Owner owner, Routine body);

// Stops a routine: its frame is destroyed without resuming it. A routine that
// stops itself (or whose owner dies) during its own step goes at its next await.
void StopRoutine(const RoutineHandle& handle);

// Stops every routine started for the owner with this key. An owner's
// destruction should call it so that routines go at once rather than at their
// next resumption.
void StopAllRoutines(const void* ownerKey);

}  // namespace Vell
