/*
 * Keeps two lists in step: a log of what was sent, each entry with a pending flag, and the
 * completions still owed. Completing or aborting erases the completion and clears the flag but
 * leaves the log entry, so a test can still inspect answered requests.
 */
#include "Vell/Platform/Http/FakeHttpClient.h"

#include <algorithm>

#include "Vell/Core/Guard.h"

namespace Vell {

HttpRequestId FakeHttpClient::Send(HttpRequest request, Completion onDone) {
    const HttpRequestId id = NextId();
    sent_.push_back({id, std::move(request), true});
    completions_.emplace_back(id, std::move(onDone));
    return id;
}

bool FakeHttpClient::Complete(HttpRequestId id, HttpResponse response) {
    const auto it =
        std::find_if(completions_.begin(), completions_.end(), [id](const auto& c) { return c.first == id; });
    if (it == completions_.end()) return false;
    // The completion is moved out and its entry erased before it runs, so a callback may send,
    // complete or abort requests without disturbing an iterator in use here.
    Completion done = std::move(it->second);
    completions_.erase(it);
    for (Sent& s : sent_)
        if (s.id == id) s.pending = false;
    if (done) Guard([&] { done(response); });
    return true;
}

bool FakeHttpClient::CompleteOldest(HttpResponse response) {
    if (completions_.empty()) return false;
    return Complete(completions_.front().first, std::move(response));
}

bool FakeHttpClient::Abort(HttpRequestId id) {
    const auto it =
        std::find_if(completions_.begin(), completions_.end(), [id](const auto& c) { return c.first == id; });
    if (it == completions_.end()) return false;
    completions_.erase(it);
    for (Sent& s : sent_)
        if (s.id == id) s.pending = false;
    return true;
}

void FakeHttpClient::AbortAll() {
    completions_.clear();
    for (Sent& s : sent_) s.pending = false;
}

std::size_t FakeHttpClient::PendingCount() const {
    return completions_.size();
}

void FakeHttpClient::Poll() {
    if (!autoReply_) return;
    // Replies are gathered before any is delivered, because a completion may call Send, which
    // grows sent_ and would invalidate the loop. If one completion aborts a later request in the
    // batch, Complete finds no entry for it and returns false.
    std::vector<std::pair<HttpRequestId, HttpResponse>> ready;
    for (const Sent& s : sent_)
        if (s.pending)
            if (auto reply = autoReply_(s.request)) ready.emplace_back(s.id, std::move(*reply));
    for (auto& [id, response] : ready) Complete(id, std::move(response));
}

}  // namespace Vell
