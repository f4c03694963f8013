#pragma once
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message.h>

#include "App/Protobuf/Endpoints.h"
#include "Oru/App/Net/ApiManager.h"

namespace App::Runtime::Commerce::Test {

// One request as the transport got it: its path, its bytes, and the callback a test answers.
struct Sent {
    std::string path;
    std::string bytes;
    Oru::App::ReplyCallback callback;
};

// A feature's endpoint that sends nothing: it keeps each request for the test to answer.
template <class Api>
class RecordingApi : public Api {
public:
    explicit RecordingApi(std::vector<Sent>* log) : log_(log) {}

protected:
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& request,
              Oru::App::ReplyCallback cb) override {
        log_->push_back({endpoint.path, request.SerializeAsString(), std::move(cb)});
    }
    void Keep(const Oru::Endpoints::Endpoint& endpoint, Oru::App::ReplyCallback cb) {
        log_->push_back({endpoint.path, std::string(), std::move(cb)});
    }

private:
    std::vector<Sent>* log_;
};

}  // namespace App::Runtime::Commerce::Test
