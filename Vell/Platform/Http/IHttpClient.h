#pragma once
#include <cstddef>
#include <functional>

#include "Vell/Platform/Http/HttpTypes.h"

namespace Vell {

// The game's HTTP client. Completions run on the main thread, from Poll (or,
// for the fake, from the test's hand), never from inside Send.
class IHttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    virtual ~IHttpClient() = default;
    virtual HttpRequestId Send(HttpRequest request, Completion onDone) = 0;
    // Drops a pending request; its completion never runs. False when the id is
    // not pending here.
    virtual bool Abort(HttpRequestId id) = 0;
    virtual void AbortAll() = 0;
    virtual std::size_t PendingCount() const = 0;
    // Called once a frame on the main thread.
    virtual void Poll() {}

protected:
    // Ids are unique across every client of the process, so an id kept across
    // a client swap can never abort someone else's request.
    static HttpRequestId NextId();
};

}  // namespace Vell
