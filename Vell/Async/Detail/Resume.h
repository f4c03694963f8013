#pragma once
#include <coroutine>
#include <type_traits>

namespace Vell::Detail {

struct RoutineControl;

// Base of every coroutine promise of ours, so that a wait knows whether it
// suspends a routine (whose owner is checked before each resumption).
struct PromiseBase {
    RoutineControl* routine = nullptr;
};

// What a wait resumes: a suspended coroutine and, for a routine, its control.
struct Resumer {
    std::coroutine_handle<> handle;
    RoutineControl* routine = nullptr;

    template <class P>
    static Resumer Of(std::coroutine_handle<P> h) {
        static_assert(std::is_base_of_v<PromiseBase, P>, "await Vell waits from Vell::Task or Vell::Routine");
        return Resumer{h, static_cast<PromiseBase&>(h.promise()).routine};
    }
};

// Resumes the coroutine, or destroys its frame instead when it is a routine
// that was stopped or whose owner is no longer alive. Never throws.
void Resume(Resumer who) noexcept;

// For a coroutine that ends inside a Resume: what its await_suspend returns so
// that `who` runs next. The Resume running it resumes `who` once it is back,
// in a loop, so a chain of awaiting tasks unwinds without growing the stack
// even where the compiler makes no tail call of a symmetric transfer (GCC 12
// under AddressSanitizer).
std::coroutine_handle<> TransferTo(Resumer who) noexcept;

// Registers the frame phase hooks and the reset hook of the asynchronous
// facilities; idempotent, called by every entry point.
void EnsureHooked();

}  // namespace Vell::Detail
