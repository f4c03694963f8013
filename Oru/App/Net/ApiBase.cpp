/*
 * Turns the callback of a queued send into a task: the callback stores the reply in a shared
 * Completion, and the coroutine waits until its flag is set.
 */
#include "Oru/App/Net/ApiBase.h"

#include "Vell/Async/Waits.h"
#include "Vell/Core/Exception.h"

namespace Oru::App {

namespace {
struct Completion {
    ReplyPtr sm;
    // Set once the callback has run; it says nothing about the reply's error code.
    bool isSuc = false;
};
}  // namespace

Vell::Task<ReplyPtr> ApiBase::QueuedAsync(std::string path, const google::protobuf::Message* msg) {
    auto done = std::make_shared<Completion>();
    ReplyCallback callback = [done](const ReplyPtr& reply) {
        done->sm = reply;
        done->isSuc = true;
    };
    // The message is copied into the envelope here, before the first suspension.
    const bool queued = ApiManager::Send(path, msg, std::move(callback));
    if (!queued)
        throw Vell::ArgumentError("request " + path + " not sent: no envelope field for its type", "msg");
    std::function<bool()> answered = [done] { return done->isSuc; };
    co_await Vell::WaitUntil(std::move(answered));
    ReplyPtr reply = done->sm;
    co_return reply;
}

}  // namespace Oru::App
