#pragma once
#include <exception>
#include <utility>

namespace Vell {

// Logs a failure that reached one of the engine's boundaries, at exception
// level, with the failure's own text.
void LogException(const std::exception& failure) noexcept;
// The same for a failure that is not a std::exception.
void LogUnknownException() noexcept;

// Runs game code at a boundary the engine owns (life-cycle hooks, listener
// lists, resumptions): a failure is logged and the caller goes on with the next
// callback, as the engine does. Returns whether the call finished normally.
template <class F>
bool Guard(F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception& failure) {
        LogException(failure);
    } catch (...) {
        LogUnknownException();
    }
    return false;
}

}  // namespace Vell
