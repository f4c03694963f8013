#include <cmath>
#include <utility>
#include <vector>

#include "Vell/Async/Detail/Hub.h"
#include "Vell/Async/Routine.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace Detail {
namespace {

struct SchedulerState {
    Link lists[3];                                          // pending waits per WaitPhase
    Link processing;                                        // the waits of the pass that runs now
    Link runningTasks;                                      // TaskStateBase::runningLink
    Link liveRoutines;                                      // RoutineControl::liveLink
    std::vector<std::shared_ptr<RoutineControl>> stopping;  // reused by StopAllRoutines
    bool hooked = false;
};

SchedulerState& S() {
    // Never destroyed: at exit its list heads would unlink themselves, and the
    // frames of tasks still waiting (the transport loop never ends) would hang
    // in a ring that nothing reaches, which the leak check reports.
    static SchedulerState& s = *new SchedulerState;
    return s;
}

template <class T>
T* Object(Link* l) {
    return static_cast<BackLink<T>*>(l)->object;
}

void RunWaits(WaitPhase phase) {
    SchedulerState& s = S();
    Link& list = s.lists[static_cast<int>(phase)];
    // Waits that begin during this pass wait for the next one.
    list.SpliceInto(s.processing);
    while (!s.processing.Empty()) {
        auto* w = static_cast<PendingWait*>(s.processing.next);
        w->Unlink();
        bool ready = true;
        try {
            ready = w->Poll();
        } catch (...) {
            // A failing predicate ends the wait with its failure.
            w->error = std::current_exception();
        }
        if (!ready) {
            w->LinkBack(list);
            continue;
        }
        w->cancel.Unlink();
        Resume(w->who);
    }
}

void ResetAll() {
    SchedulerState& s = S();
    // Destroy suspended frames without resuming them; their waits unlink
    // themselves. A destructor may end further frames, so restart each time.
    while (!s.liveRoutines.Empty()) {
        RoutineControl* c = Object<RoutineControl>(s.liveRoutines.next);
        if (!c->frame) {
            c->liveLink.Unlink();
            continue;
        }
        c->stopRequested = true;
        c->running = false;
        c->Stop();
    }
    while (!s.runningTasks.Empty()) {
        TaskStateBase* t = Object<TaskStateBase>(s.runningTasks.next);
        t->runningLink.Unlink();
        if (t->frame) t->frame.destroy();
    }
    for (Link& l : s.lists)
        while (!l.Empty()) l.next->Unlink();
    while (!s.processing.Empty()) s.processing.next->Unlink();
    s.stopping.clear();
    ResetTimers();
    ResetTweens();
    DropPostedCalls();
}

}  // namespace

void EnsureHooked() {
    SchedulerState& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddPhaseCallback(FramePhase::FrameStart, 0, [] { RunWaits(WaitPhase::FrameStart); });
    // Calls posted from other threads first, so waits see what they completed.
    Engine::AddPhaseCallback(FramePhase::AfterUpdate, -10, [] { RunPostedCalls(); });
    Engine::AddPhaseCallback(FramePhase::AfterUpdate, 0, [] { RunWaits(WaitPhase::AfterUpdate); });
    Engine::AddPhaseCallback(FramePhase::AfterUpdate, 100, [] { TickTimers(); });
    Engine::AddPhaseCallback(FramePhase::AfterUpdate, 200, [] { TickTweens(); });
    Engine::AddPhaseCallback(FramePhase::EndOfFrame, 0, [] { RunWaits(WaitPhase::EndOfFrame); });
    Engine::AddResetHook(ResetAll);
}

namespace {

// The innermost Resume on the stack: a coroutine it runs that ends hands it the
// one to run next.
struct ResumeLoop {
    ResumeLoop* outer = nullptr;
    Resumer next;
    bool hasNext = false;
};
ResumeLoop* currentLoop = nullptr;

// The frame to resume, or null when it is a routine that stops instead.
std::coroutine_handle<> Resumable(Resumer who) noexcept {
    if (RoutineControl* c = who.routine) {
        if (c->ShouldStop()) {
            c->Stop();
            return {};
        }
        c->running = true;
    }
    return who.handle;
}

}  // namespace

void Resume(Resumer who) noexcept {
    ResumeLoop loop;
    loop.outer = std::exchange(currentLoop, &loop);
    for (;;) {
        // Task and routine promises catch everything; resume cannot throw.
        if (std::coroutine_handle<> h = Resumable(who)) h.resume();
        if (!loop.hasNext) break;
        loop.hasNext = false;
        who = loop.next;
    }
    currentLoop = loop.outer;
}

std::coroutine_handle<> TransferTo(Resumer who) noexcept {
    // Whatever runs inside a Resume returns to it before the coroutine that
    // called into it goes on, so the innermost loop is the one running the caller.
    if (currentLoop && !currentLoop->hasNext) {
        currentLoop->next = who;
        currentLoop->hasNext = true;
        return std::noop_coroutine();
    }
    std::coroutine_handle<> h = Resumable(who);
    return h ? h : std::noop_coroutine();
}

// ---- waits ----

bool PendingWait::Suspend(Resumer r) {
    EnsureHooked();
    who = r;
    frame = Time::frameCount;
    if (token.CanBeCanceled()) {
        cancel.context = this;
        cancel.fire = [](void* context) {
            auto* w = static_cast<PendingWait*>(context);
            w->canceled = true;
            w->Unlink();
            Resume(w->who);
        };
        if (!token.Register(cancel)) {
            canceled = true;
            return false;
        }
    }
    LinkBack(S().lists[static_cast<int>(phase)]);
    return true;
}

void PendingWait::await_resume() const {
    if (canceled || token.IsCancellationRequested()) throw OperationCanceled();
    if (error) std::rethrow_exception(error);
}

bool FrameWait::Poll() {
    // An end-of-frame wait begun earlier in this frame resumes in this frame.
    return phase == WaitPhase::EndOfFrame || Time::frameCount > frame;
}

bool DelayWait::Poll() {
    if (Time::frameCount <= frame) return false;
    remaining -= realtime ? Time::unscaledDeltaTime : Time::deltaTime;
    return remaining <= 0.0;
}

bool UntilWait::await_ready() {
    if (token.IsCancellationRequested()) return true;
    try {
        return predicate();
    } catch (...) {
        error = std::current_exception();
        return true;
    }
}

bool UntilWait::Poll() {
    return Time::frameCount > frame && predicate();
}

}  // namespace Detail

bool Owner::IsAlive() const {
    if (!alive) return true;
    bool result = false;
    // A failing predicate counts as a dead owner: nothing more runs for it.
    Guard([&] { result = alive(); });
    return result;
}

Detail::FrameWait NextFrameStart(CancellationToken token) {
    return Detail::FrameWait(Detail::WaitPhase::FrameStart, std::move(token));
}
Detail::FrameWait NextFrame(CancellationToken token) {
    return Detail::FrameWait(Detail::WaitPhase::AfterUpdate, std::move(token));
}
Detail::FrameWait EndOfFrame(CancellationToken token) {
    return Detail::FrameWait(Detail::WaitPhase::EndOfFrame, std::move(token));
}
// A NaN from a bad computation waits one frame rather than forever.
Detail::DelayWait Delay(float seconds, CancellationToken token) {
    return Detail::DelayWait(std::isnan(seconds) ? 0.0 : seconds, false, std::move(token));
}
Detail::DelayWait DelayRealtime(float seconds, CancellationToken token) {
    return Detail::DelayWait(std::isnan(seconds) ? 0.0 : seconds, true, std::move(token));
}
Detail::UntilWait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    if (!predicate) throw ArgumentNullError("predicate");
    return Detail::UntilWait(std::move(predicate), std::move(token));
}

// ---- cancellation ----

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

bool CancellationToken::Register(Detail::CancelRegistration& reg) const {
    if (!state_ || state_->canceled) return false;
    reg.LinkBack(state_->registrations);
    return true;
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<Detail::CancelState>()) {}

void CancellationTokenSource::Cancel() {
    if (state_->canceled) return;
    // A resumed waiter may drop the last source; keep the state for the loop.
    std::shared_ptr<Detail::CancelState> keep = state_;
    keep->canceled = true;
    while (!keep->registrations.Empty()) {
        auto* reg = static_cast<Detail::CancelRegistration*>(keep->registrations.next);
        reg->Unlink();
        reg->fire(reg->context);
    }
}

// ---- tasks ----

namespace Detail {

TaskStateBase::TaskStateBase() {
    EnsureHooked();
    runningLink.object = this;
}

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed && !IsCanceledFailure(error)) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            LogException(e);
        } catch (...) {
            LogUnknownException();
        }
    }
    // Awaiters still linked belong to frames being torn down by a reset.
    while (!awaiters.Empty()) awaiters.next->Unlink();
}

void RegisterRunning(TaskStateBase& state) {
    state.runningLink.LinkBack(S().runningTasks);
}

std::coroutine_handle<> TaskStateBase::ResumeAwaiters() noexcept {
    while (!awaiters.Empty()) {
        TaskAwaiterBase* a = Object<TaskAwaiterBase>(awaiters.next);
        a->node.Unlink();
        a->cancel.Unlink();
        if (awaiters.Empty()) return TransferTo(a->who);
        Resume(a->who);
    }
    return std::noop_coroutine();
}

void TaskStateBase::RethrowIfFailed() {
    if (status == TaskStatus::Faulted) {
        observed = true;
        std::rethrow_exception(error);
    }
    if (status == TaskStatus::Abandoned) throw OperationCanceled();
}

bool IsCanceledFailure(const std::exception_ptr& e) {
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

void ThrowStillRunning() {
    throw InvalidOperationError("The task has not finished.");
}
void ThrowInvalidTask() {
    throw InvalidOperationError("The task is not set.");
}

TaskAwaiterBase::TaskAwaiterBase(TaskStateBase* s, CancellationToken t) : state(s), token(std::move(t)) {
    state->AddRef();
    node.object = this;
}

TaskAwaiterBase::~TaskAwaiterBase() {
    node.Unlink();
    cancel.Unlink();
    state->Release();
}

bool TaskAwaiterBase::Suspend(Resumer r) {
    who = r;
    if (token.CanBeCanceled()) {
        cancel.context = this;
        cancel.fire = [](void* context) {
            auto* a = static_cast<TaskAwaiterBase*>(context);
            a->canceled = true;
            a->node.Unlink();
            Resume(a->who);
        };
        if (!token.Register(cancel)) {
            canceled = true;
            return false;
        }
    }
    node.LinkBack(state->awaiters);
    return true;
}

void TaskAwaiterBase::Check() {
    if (canceled || (state->status == TaskStatus::Running && token.IsCancellationRequested()))
        throw OperationCanceled();
    state->RethrowIfFailed();
}

// ---- routines ----

bool RoutineControl::ShouldStop() const {
    return stopRequested || !owner.IsAlive();
}

void RoutineControl::Stop() {
    stopRequested = true;
    if (running || !frame) return;
    std::coroutine_handle<> f = std::exchange(frame, {});
    liveLink.Unlink();
    // The frame holds a reference to this control; keep it past the destroy.
    std::shared_ptr<RoutineControl> keep = std::move(self);
    f.destroy();
}

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutineControl* c = h.promise().control.get();
    c->running = false;
    c->frame = {};
    c->liveLink.Unlink();
    std::shared_ptr<RoutineControl> keep = std::move(c->self);
    h.destroy();
}

void RoutinePromise::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const OperationCanceled&) {
        // A canceled wait is how a routine is told to end, not a failure.
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        LogUnknownException();
    }
}

}  // namespace Detail

Task<void> CompletedTask() {
    auto* s = new Detail::TaskState<void>;
    s->status = Detail::TaskStatus::Succeeded;
    return Task<void>(s);
}

bool RoutineHandle::IsRunning() const {
    return control_ && control_->frame && !control_->stopRequested;
}

void RoutineHandle::Stop() const {
    StopRoutine(*this);
}

Detail::RoutineControl::RoutineControl() {
    liveLink.object = this;
}

RoutineHandle StartRoutine(Owner owner, Routine body) {
    Detail::EnsureHooked();
    if (!body.frame_) throw ArgumentNullError("body");
    auto h = std::exchange(body.frame_, {});
    std::shared_ptr<Detail::RoutineControl> c = h.promise().control;
    c->owner = std::move(owner);
    if (!c->owner.IsAlive()) {
        c->stopRequested = true;
        h.destroy();
        return RoutineHandle(std::move(c));
    }
    c->frame = h;
    c->self = c;
    c->liveLink.LinkBack(Detail::S().liveRoutines);
    c->running = true;
    h.resume();
    return RoutineHandle(std::move(c));
}

void StopRoutine(const RoutineHandle& handle) {
    if (handle.control_) handle.control_->Stop();
}

void StopAllRoutines(const void* ownerKey) {
    Detail::SchedulerState& s = Detail::S();
    // Collected first: a destroyed frame's destructors may stop other routines.
    const std::size_t base = s.stopping.size();
    for (Detail::Link* l = s.liveRoutines.next; l != &s.liveRoutines; l = l->next) {
        auto* c = Detail::Object<Detail::RoutineControl>(l);
        if (c->owner.key == ownerKey) s.stopping.push_back(c->self);
    }
    for (std::size_t i = base; i < s.stopping.size(); ++i) s.stopping[i]->Stop();
    s.stopping.resize(base);
}

}  // namespace Vell
