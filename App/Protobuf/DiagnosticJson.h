#pragma once
#include <google/protobuf/message.h>

#include <string>

namespace App::Runtime::Protocol {

// A message as JSON text for logs, with access tokens, platform tokens, login
// codes and account identities replaced by "***". Field keys are the schema
// names. Envelopes must only ever be logged through this.
std::string DiagnosticJson(const google::protobuf::Message& message);

}  // namespace App::Runtime::Protocol
