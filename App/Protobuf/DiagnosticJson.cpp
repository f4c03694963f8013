/*
 * Turns a message into log text with its secret fields masked. The work is done on a copy, so the
 * message about to be sent or handled keeps its real values. Masking walks the message tree by
 * reflection and goes by field name, so a new secret field is covered only once its name is in the
 * list.
 */
#include "App/Protobuf/DiagnosticJson.h"

#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace App::Runtime::Protocol {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

// Text fields that let whoever reads them act as the player: the head's and
// the login's tokens, the SDK and platform tokens and one-time codes, and the
// account identity a login is made with.
constexpr std::array<std::string_view, 8> kSecretFields = {
    "accessToken", "refreshToken", "token", "code", "anonymousCode", "authId", "openid", "anonymousOpenid",
};
constexpr std::string_view kMask = "***";

// Matches the exact schema name at any depth, but only on text or bytes: a numeric "code" stays
// readable.
bool IsSecret(const FieldDescriptor& field) {
    return field.cpp_type() == FieldDescriptor::CPPTYPE_STRING &&
           std::find(kSecretFields.begin(), kSecretFields.end(), field.name()) != kSecretFields.end();
}

void Redact(Message& message) {
    const Reflection& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // Lists only fields that are set, so an absent token stays absent instead of appearing as a
    // mask.
    reflection.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (IsSecret(*field)) {
            if (field->is_repeated()) {
                for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
                    reflection.SetRepeatedString(&message, field, i, std::string(kMask));
                }
            } else {
                reflection.SetString(&message, field, std::string(kMask));
            }
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
                    Redact(*reflection.MutableRepeatedMessage(&message, field, i));
                }
            } else {
                Redact(*reflection.MutableMessage(&message, field));
            }
        }
    }
}

}  // namespace

std::string DiagnosticJson(const Message& message) {
    std::unique_ptr<Message> copy(message.New());
    copy->CopyFrom(message);
    Redact(*copy);
    google::protobuf::util::JsonPrintOptions options;
    // Without this the printer would turn the keys into lowerCamelCase.
    options.preserve_proto_field_names = true;
    std::string text;
    if (!google::protobuf::util::MessageToJsonString(*copy, &text, options).ok()) {
        // Names only the type, so a failed conversion puts no field values in the log.
        return "{\"error\":\"" + message.GetDescriptor()->full_name() + " has no JSON form\"}";
    }
    return text;
}

}  // namespace App::Runtime::Protocol
