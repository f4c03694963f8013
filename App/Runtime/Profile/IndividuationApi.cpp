/*
 * Turns each profile call into its protobuf request and hands it to ApiBase's Send with the
 * matching endpoint and the caller's callback. Nothing is validated or stored here:
 * IndividuationSystem decides whether a request is due, and reads the reply in its callback.
 */
#include "App/Runtime/Profile/IndividuationApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Profile {

void IndividuationApi::Rename(const std::string& name, Oru::App::ReplyCallback callback) {
    ::Client::RenameRequest req;
    req.set_name(name);
    Send(Oru::Endpoints::kIndividuationRename, req, std::move(callback));
}

void IndividuationApi::ReplaceHeadPortrait(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ReplaceHeadPortraitRequest req;
    req.set_id(id);
    Send(Oru::Endpoints::kIndividuationReplaceHeadPortrait, req, std::move(callback));
}

void IndividuationApi::ReplaceHeadFrame(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ReplaceHeadFrameRequest req;
    req.set_id(id);
    Send(Oru::Endpoints::kIndividuationReplaceHeadFrame, req, std::move(callback));
}

void IndividuationApi::ReplaceNickName(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ReplaceNickNameRequest req;
    req.set_id(id);
    Send(Oru::Endpoints::kIndividuationReplaceNickName, req, std::move(callback));
}

// The request goes out with no field set; the new login time and the day's rename count come back
// in the reply.
void IndividuationApi::EnterNewDay(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kIndividuationEnterNewDay, ::Client::IndividuationEnterNewDayRequest(),
         std::move(callback));
}

void IndividuationApi::NickNamePastDue(const std::vector<std::int32_t>& pastDueNickName,
                                       Oru::App::ReplyCallback callback) {
    ::Client::NickNamePastDueRequest req;
    // The ids are copied into the request before the call returns, so the caller may reuse its
    // vector at once. IndividuationSystem relies on this when it clears _pastDue for the next
    // check.
    req.mutable_pastduenickname()->Add(pastDueNickName.begin(), pastDueNickName.end());
    Send(Oru::Endpoints::kIndividuationNickNamePastDue, req, std::move(callback));
}

void IndividuationApi::HeadFramePastDue(const std::vector<std::int32_t>& pastDueHeadFrame,
                                        Oru::App::ReplyCallback callback) {
    ::Client::HeadFramePastDueRequest req;
    // Copied for the same reason as the nickname ids.
    req.mutable_pastdueheadframe()->Add(pastDueHeadFrame.begin(), pastDueHeadFrame.end());
    Send(Oru::Endpoints::kIndividuationHeadFramePastDue, req, std::move(callback));
}

}  // namespace App::Runtime::Profile
