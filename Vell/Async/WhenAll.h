#pragma once
#include <exception>
#include <vector>

#include "Vell/Async/Task.h"
#include "Vell/Core/Exception.h"

namespace Vell {

// Finishes once every task has finished; then the first failure in list order is
// rethrown. A canceled token ends the wait at once (the tasks run on).
inline Task<void> WhenAll(std::vector<Task<void>> tasks, CancellationToken token = {}) {
    std::exception_ptr first;
    for (Task<void>& t : tasks) {
        try {
            co_await t.WithCancellation(token);
        } catch (...) {
            if (token.IsCancellationRequested()) throw;
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

// The results in list order, under the same rules.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks, CancellationToken token = {}) {
    std::exception_ptr first;
    for (Task<T>& t : tasks) {
        try {
            co_await t.WithCancellation(token);
        } catch (...) {
            if (token.IsCancellationRequested()) throw;
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    std::vector<T> results;
    results.reserve(tasks.size());
    for (Task<T>& t : tasks) results.push_back(t.Result());
    co_return results;
}

}  // namespace Vell
