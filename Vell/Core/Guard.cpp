#include "Vell/Core/Guard.h"

#include "Vell/Core/Log.h"

namespace Vell {

void LogException(const std::exception& failure) noexcept {
    // Logging must not throw out of a boundary; losing the entry is the lesser harm.
    try {
        Log::Exception(failure.what());
    } catch (...) {
    }
}

void LogUnknownException() noexcept {
    try {
        Log::Exception("Exception of unknown type");
    } catch (...) {
    }
}

}  // namespace Vell
