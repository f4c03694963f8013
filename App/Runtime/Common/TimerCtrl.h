#pragma once
#include <functional>
#include <utility>

#include "Vell/Async/Timer.h"

namespace App::Runtime::Common {

// Calls an action with a stored value a fixed number of times, one interval
// of game time apart; at least once, even for a count of 0 or less.
template <class T>
class TimerCtrl {
public:
    TimerCtrl(T data, std::function<void(T)> action, int times, float interval)
        : _data(std::move(data)), _action(std::move(action)), _times(times), _interval(interval) {
        Run();
    }
    ~TimerCtrl() { StopTimer(); }
    TimerCtrl(const TimerCtrl&) = delete;
    TimerCtrl& operator=(const TimerCtrl&) = delete;

    void Run() {
        _curTimes = 0;
        StopTimer();
        _timer = Vell::Timer::Start(
            _interval, [this] { DoRun(); }, Vell::TimerSettings().Loop());
    }
    void StopTimer() {
        if (_timer.IsActive()) _timer.Cancel();
        _timer = Vell::Timer();
    }
    void Clear() {
        StopTimer();
        _data = T();
    }
    int CurTimes() const { return _curTimes; }

private:
    void DoRun() {
        if (_action) _action(_data);
        if (++_curTimes >= _times) StopTimer();
    }

    T _data;
    std::function<void(T)> _action;
    int _times = 0;
    int _curTimes = 0;
    float _interval = 0;
    Vell::Timer _timer;
};

}  // namespace App::Runtime::Common
