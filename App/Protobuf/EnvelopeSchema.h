#pragma once
#include <google/protobuf/descriptor.h>

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace App::Runtime::Protocol {

// The fields of an envelope message (a message whose every field is a singular
// message of a type no other field has), built once from its descriptor.
class EnvelopeSchema {
public:
    struct Field {
        const google::protobuf::FieldDescriptor* field;
        std::string key;  // TypeKey of the field's message type
    };

    // Throws Vell::InvalidOperationError when the message is no envelope.
    explicit EnvelopeSchema(const google::protobuf::Descriptor& envelope);
    EnvelopeSchema(const EnvelopeSchema&) = delete;
    EnvelopeSchema& operator=(const EnvelopeSchema&) = delete;

    // The schema of an envelope type, made on first use and kept for the process.
    static const EnvelopeSchema& Of(const google::protobuf::Descriptor& envelope);

    const google::protobuf::Descriptor& Envelope() const { return envelope_; }
    // In ascending field number.
    std::span<const Field> Fields() const { return fields_; }
    const Field* FindByType(const google::protobuf::Descriptor& type) const;
    const Field* FindByKey(std::string_view key) const;

private:
    const google::protobuf::Descriptor& envelope_;
    std::vector<Field> fields_;
    std::unordered_map<const google::protobuf::Descriptor*, std::size_t> byType_;
    std::unordered_map<std::string_view, std::size_t> byKey_;
};

}  // namespace App::Runtime::Protocol
