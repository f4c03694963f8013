/*
 * Declares the requests the profile system can send, as virtual methods so that a substitute can
 * be passed to IndividuationSystem::SetApi.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Profile {

// The profile service. Each call queues one request whose callback gets the whole reply.
class IndividuationApi : public Oru::App::ApiBase {
public:
    // The system owns its api through a pointer to this base, so deleting a derived one needs a
    // virtual destructor.
    virtual ~IndividuationApi() = default;
    virtual void Rename(const std::string& name, Oru::App::ReplyCallback callback);
    virtual void ReplaceHeadPortrait(std::int32_t id, Oru::App::ReplyCallback callback);
    virtual void ReplaceHeadFrame(std::int32_t id, Oru::App::ReplyCallback callback);
    virtual void ReplaceNickName(std::int32_t id, Oru::App::ReplyCallback callback);
    virtual void EnterNewDay(Oru::App::ReplyCallback callback);
    // A substitute must not keep a reference to the ids: the caller clears that vector.
    virtual void NickNamePastDue(const std::vector<std::int32_t>& pastDueNickName,
                                 Oru::App::ReplyCallback callback);
    virtual void HeadFramePastDue(const std::vector<std::int32_t>& pastDueHeadFrame,
                                  Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Profile
