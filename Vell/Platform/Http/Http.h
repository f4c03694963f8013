#pragma once
#include <memory>

#include "Vell/Async/Cancellation.h"
#include "Vell/Async/Task.h"
#include "Vell/Platform/Http/IHttpClient.h"

namespace Vell {

// The process's HTTP client, polled once a frame after update. Reset for tests
// aborts every pending request (their completions never run) and puts back a
// libcurl client that reaches 127.0.0.1 only.
class Http {
public:
    static IHttpClient& Client();
    // Installs a client (a fake, or a loopback-only one); nullptr restores the
    // default. Requests pending in the old client are aborted.
    static void SetClient(std::unique_ptr<IHttpClient> client);

    static HttpRequestId Send(HttpRequest request, IHttpClient::Completion onDone);
    static bool Abort(HttpRequestId id);
    // Completes with the response, errors included; a cancellation aborts the
    // request and ends the task with OperationCanceled.
    static Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});
};

}  // namespace Vell
