/*
 * Runs a worker thread that sleeps until the earliest next time among a context's schedules,
 * raises OnCronTrigger and records when it did so, which is the base for the next time. Start
 * gives each run its own shared stop flag and wait handle, and Stop sets both and waits for the
 * worker to end. Start and Stop exclude each other through one lock.
 */
#include "Oru/Core/Cron/CronObject.h"

#include <algorithm>
#include <chrono>

#include "Vell/Core/Exception.h"

namespace Oru::Core::Cron {

using Vell::Lang::DateTime;
using Vell::Lang::TimeSpan;

namespace {
// The short wait before a trigger whose time has already passed.
constexpr std::chrono::milliseconds OverdueWait{50};
// How long Stop waits for the worker before it detaches the thread and raises OnThreadAbort.
constexpr std::chrono::milliseconds StopTimeout{5000};
// Far triggers are waited for in slices and recomputed, so no single wait
// outgrows what the platform allows.
constexpr std::int64_t LongestWaitMs = 60 * 60 * 1000;
}  // namespace

std::uint64_t CronEvent::Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(nextToken_, std::make_shared<const Handler>(std::move(handler)));
    return nextToken_++;
}

// An unknown token removes nothing. A Raise already under way still calls the removed handler, as
// its snapshot keeps it alive.
void CronEvent::Remove(std::uint64_t token) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void CronEvent::Raise(CronObject& sender) const {
    std::vector<std::shared_ptr<const Handler>> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot.reserve(handlers_.size());
        for (const auto& h : handlers_) snapshot.push_back(h.second);
    }
    // Called outside the lock, so a handler may add or remove handlers without blocking itself.
    for (const auto& h : snapshot) (*h)(sender);
}

CronObject::CronObject(std::shared_ptr<CronObjectDataContext> cronObjectDataContext)
    : _cronObjectDataContext(std::move(cronObjectDataContext)), id_(Vell::Lang::Guid::NewGuid()) {
    if (!_cronObjectDataContext) throw Vell::ArgumentNullError::ForParameter("cronObjectDataContext");
    if (!_cronObjectDataContext->Object) throw Vell::ArgumentError("cronObjectDataContext.Object");
    if (_cronObjectDataContext->CronSchedules.empty())
        throw Vell::ArgumentError("cronObjectDataContext.CronSchedules");
}

CronObject::~CronObject() {
    Stop();
}

bool CronObject::Start() {
    {
        std::lock_guard lock(_startStopLock);
        if (_isStarted) return false;
        _isStarted = true;
        // A fresh Run per start, so a detached worker of an earlier run still sees its own stop
        // flag set.
        run_ = std::make_shared<Run>();
        _thread.Start([this, run = run_, context = _cronObjectDataContext] { Work(run, context); });
    }
    OnStarted.Raise(*this);
    return true;
}

bool CronObject::Stop() {
    {
        std::lock_guard lock(_startStopLock);
        if (!_isStarted) return false;
        _isStarted = false;
        // The flag is set before the wake-up, so the woken worker finds it at its next loop check.
        run_->stopRequested.store(true);
        run_->waitHandle.Set();
        // A thread cannot join itself, so a stop from within a handler must take this branch.
        if (run_->worker.load() == std::this_thread::get_id()) {
            // Called from a handler: the worker ends once the handler returns.
            _thread.Detach();
        } else if (!_thread.Join(StopTimeout)) {
            _thread.Detach();
            OnThreadAbort.Raise(*this);
        }
    }
    OnStopped.Raise(*this);
    return true;
}

// Schedules without a next time are passed over; if none has one, the result is MaxValue and the
// worker keeps waiting in slices.
DateTime CronObject::NextTrigger(const CronObjectDataContext& context) {
    DateTime next = DateTime::MaxValue();
    const DateTime last = context.LastTrigger();
    for (const CronSchedule& schedule : context.CronSchedules) {
        DateTime candidate;
        if (schedule.GetNext(last, candidate) && candidate < next) next = candidate;
    }
    return next;
}

// After a handler stopped its own object the object may be gone, so past the
// handler the worker touches only what it shares.
void CronObject::Work(const std::shared_ptr<Run>& run,
                      const std::shared_ptr<CronObjectDataContext>& context) {
    run->worker.store(std::this_thread::get_id());
    while (!run->stopRequested.load()) {
        const std::int64_t waitMs =
            (NextTrigger(*context) - DateTime::Now()).Ticks() / TimeSpan::TicksPerMillisecond;
        // A trigger 150 minutes away is waited for as 60, 60 and 30 minutes, with the time worked
        // out anew after each slice.
        if (waitMs > LongestWaitMs) {
            run->waitHandle.WaitOne(std::chrono::milliseconds(LongestWaitMs));
            continue;
        }
        const auto wait = waitMs < 0 ? OverdueWait : std::chrono::milliseconds(waitMs);
        // True means the handle was set by Stop, so the loop condition is checked instead of
        // firing.
        if (run->waitHandle.WaitOne(wait)) continue;
        OnCronTrigger.Raise(*this);
        // Set after the handlers return, so the next time is reckoned from their end, not from
        // their start.
        context->SetLastTrigger(DateTime::Now());
    }
}

}  // namespace Oru::Core::Cron
