#include "App/Protobuf/Envelope.h"

#include <climits>

#include "App/Protobuf/Oru.pb.h"

namespace App::Runtime::Protocol {

using google::protobuf::Message;

namespace {

Outcome NoField(const Message& envelope, const Message& request) {
    return Outcome::Fail(envelope.GetDescriptor()->full_name() + " has no field for " +
                         request.GetDescriptor()->full_name());
}

}  // namespace

Outcome Pack(Message& envelope, const Message& request) {
    const EnvelopeSchema::Field* f =
        EnvelopeSchema::Of(*envelope.GetDescriptor()).FindByType(*request.GetDescriptor());
    if (f == nullptr) return NoField(envelope, request);
    envelope.GetReflection()->MutableMessage(&envelope, f->field)->CopyFrom(request);
    return Outcome::Ok();
}

Outcome PackRequest(Message& envelope, const Oru::ProtoHead& head, const Message* request) {
    const EnvelopeSchema& schema = EnvelopeSchema::Of(*envelope.GetDescriptor());
    const EnvelopeSchema::Field* headField = schema.FindByType(*head.GetDescriptor());
    if (headField == nullptr) return NoField(envelope, head);
    const EnvelopeSchema::Field* bodyField = nullptr;
    if (request != nullptr) {
        bodyField = schema.FindByType(*request->GetDescriptor());
        if (bodyField == nullptr || bodyField == headField) return NoField(envelope, *request);
    }
    const google::protobuf::Reflection& reflection = *envelope.GetReflection();
    reflection.MutableMessage(&envelope, headField->field)->CopyFrom(head);
    if (bodyField != nullptr) reflection.MutableMessage(&envelope, bodyField->field)->CopyFrom(*request);
    return Outcome::Ok();
}

Outcome Encode(const Message& envelope, std::string& out) {
    out.clear();
    if (!envelope.SerializeToString(&out)) {
        out.clear();
        return Outcome::Fail("cannot encode " + envelope.GetDescriptor()->full_name() + ": too large");
    }
    return Outcome::Ok();
}

Outcome Detail::ParseInto(Message& fresh, std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return Outcome::Fail("cannot decode " + fresh.GetDescriptor()->full_name() + ": input too large");
    }
    if (!fresh.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        return Outcome::Fail("cannot decode " + fresh.GetDescriptor()->full_name() + ": malformed input of " +
                             std::to_string(bytes.size()) + " bytes");
    }
    return Outcome::Ok();
}

std::shared_ptr<const Message> FindByKey(const std::shared_ptr<const Message>& envelope,
                                         std::string_view key) {
    const EnvelopeSchema::Field* f = EnvelopeSchema::Of(*envelope->GetDescriptor()).FindByKey(key);
    const google::protobuf::Reflection& reflection = *envelope->GetReflection();
    if (f == nullptr || !reflection.HasField(*envelope, f->field)) return nullptr;
    return std::shared_ptr<const Message>(envelope, &reflection.GetMessage(*envelope, f->field));
}

}  // namespace App::Runtime::Protocol
