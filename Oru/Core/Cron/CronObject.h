#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Oru/Core/Cron/CronObjectDataContext.h"
#include "Vell/Async/Thread.h"
#include "Vell/Lang/Guid.h"

namespace Oru::Core::Cron {

class CronObject;

// Handlers may be added and removed from any thread while it is raised.
class CronEvent {
public:
    using Handler = std::function<void(CronObject&)>;
    // A token for Remove.
    std::uint64_t Add(Handler handler);
    void Remove(std::uint64_t token);
    void Raise(CronObject& sender) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const Handler>>> handlers_;
    std::uint64_t nextToken_ = 1;
};

// Runs a worker thread that raises OnCronTrigger at each match of any of the
// context's schedules. Handlers of OnCronTrigger run on that worker.
class CronObject {
public:
    using DateTime = Vell::Lang::DateTime;

    // Raises ArgumentNullError for no context, ArgumentError when it has no
    // object or no schedule.
    explicit CronObject(std::shared_ptr<CronObjectDataContext> cronObjectDataContext);
    ~CronObject();
    CronObject(const CronObject&) = delete;
    CronObject& operator=(const CronObject&) = delete;

    CronEvent OnCronTrigger;
    CronEvent OnStarted;
    CronEvent OnStopped;
    CronEvent OnThreadAbort;

    // False when already started.
    bool Start();
    // False when not started. Waits up to five seconds for the worker; a worker
    // that does not end is left to finish on its own and OnThreadAbort is raised.
    // A handler may call it from the worker itself.
    bool Stop();

    const std::shared_ptr<void>& Object() const { return _cronObjectDataContext->Object; }
    DateTime LastTrigger() const { return _cronObjectDataContext->LastTrigger(); }
    const Vell::Lang::Guid& Id() const { return id_; }

private:
    // One per start, so a worker left running never sees a later start's state.
    struct Run {
        std::atomic<bool> stopRequested{false};
        Vell::AutoResetEvent waitHandle;
        std::atomic<std::thread::id> worker{};
    };
    void Work(const std::shared_ptr<Run>& run, const std::shared_ptr<CronObjectDataContext>& context);
    static DateTime NextTrigger(const CronObjectDataContext& context);

    std::shared_ptr<CronObjectDataContext> _cronObjectDataContext;
    std::mutex _startStopLock;
    Vell::Thread _thread;
    std::shared_ptr<Run> run_;
    bool _isStarted = false;
    Vell::Lang::Guid id_;
};

}  // namespace Oru::Core::Cron
