/*
 * Stands in for the network side of the vein system: each overridden request becomes one line of
 * text, appended together with its callback to a vector that the test owns. Nothing is sent and no
 * callback is run here, so a reply arrives only when the test takes a callback out of the vector
 * and calls it. Entries stay in the order of the calls.
 */
#pragma once
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Growth/Veins/VeinApi.h"
#include "tests/Runtime/Growth/GrowthReply.h"

namespace App::Runtime::Growth::Test {

// One request as the server would get it, and its callback.
struct SentVeinRequest {
    // The request's name, then its arguments after spaces, with bools spelled out: type 4 and
    // state true give "ChangeAutoPunchHoleState 4 true".
    std::string what;
    Oru::App::ReplyCallback callback;
};

class RecordingVeinApi final : public VeinApi {
public:
    // The vector is borrowed, not owned: it must outlive this object and must not be null once a
    // request is made.
    explicit RecordingVeinApi(std::vector<SentVeinRequest>* sent) : sent_(sent) {}
    void PunchHole(bool isAuto, Oru::App::ReplyCallback cb) override {
        // Unlike the other bool arguments, isAuto shows as a suffix; a manual punch is the bare
        // name.
        Add(isAuto ? "PunchHole auto" : "PunchHole", cb);
    }
    void ChangeDecomposeState(bool state, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("ChangeDecomposeState {}", state), cb);
    }
    void DressVein(Oru::App::ReplyCallback cb) override { Add("DressVein", cb); }
    void DecomposeAdditionalVein(Oru::App::ReplyCallback cb) override { Add("DecomposeAdditionalVein", cb); }
    void SetAutoPunchHoleOption(std::int32_t type, std::int32_t option, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("SetAutoPunchHoleOption {} {}", type, option), cb);
    }
    void ChangeAutoPunchHoleState(std::int32_t type, bool state, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("ChangeAutoPunchHoleState {} {}", type, state), cb);
    }
    void ReserveAttrConditionChange(Oru::App::ReplyCallback cb) override {
        Add("ReserveAttrConditionChange", cb);
    }
    void PubicRegionStartUpLevel(Oru::App::ReplyCallback cb) override { Add("PubicRegionStartUpLevel", cb); }
    void ReducePubicRegionUpLevelTime(std::int64_t n, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("ReducePubicRegionUpLevelTime {}", n), cb);
    }
    void PubicRegionUpLevel(Oru::App::ReplyCallback cb) override { Add("PubicRegionUpLevel", cb); }
    void PromoteRealm(Oru::App::ReplyCallback cb) override { Add("PromoteRealm", cb); }
    void ReceiveFreeGift(std::int32_t id, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("ReceiveFreeGift {}", id), cb);
    }
    void EnterNewDay(Oru::App::ReplyCallback cb) override { Add("EnterNewDay", cb); }
    void ReceiveTokenReward(std::int32_t id, std::int32_t index, Oru::App::ReplyCallback cb) override {
        Add(fmt::format("ReceiveTokenReward {} {}", id, index), cb);
    }
    void QuickReceiveGrowthFund(Oru::App::ReplyCallback cb) override { Add("QuickReceiveGrowthFund", cb); }

private:
    // The push may reallocate the vector, so a reference to an earlier entry does not survive a
    // request made from inside its callback.
    void Add(std::string what, const Oru::App::ReplyCallback& cb) { sent_->push_back({std::move(what), cb}); }
    std::vector<SentVeinRequest>* sent_;
};

}  // namespace App::Runtime::Growth::Test
