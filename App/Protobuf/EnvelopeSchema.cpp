#include "App/Protobuf/EnvelopeSchema.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "App/Protobuf/TypeKey.h"
#include "Vell/Core/Exception.h"

namespace App::Runtime::Protocol {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

EnvelopeSchema::EnvelopeSchema(const Descriptor& envelope) : envelope_(envelope) {
    fields_.reserve(envelope.field_count());
    for (int i = 0; i < envelope.field_count(); ++i) {
        const FieldDescriptor* field = envelope.field(i);
        if (field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            throw Vell::InvalidOperationError(envelope.full_name() + "." + field->name() +
                                              " is not a singular message field");
        }
        fields_.push_back({field, TypeKey(*field->message_type())});
    }
    std::sort(fields_.begin(), fields_.end(),
              [](const Field& a, const Field& b) { return a.field->number() < b.field->number(); });
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        if (!byType_.emplace(f.field->message_type(), i).second || !byKey_.emplace(f.key, i).second) {
            throw Vell::InvalidOperationError(envelope.full_name() + " has two fields for " + f.key);
        }
    }
}

const EnvelopeSchema& EnvelopeSchema::Of(const Descriptor& envelope) {
    static std::mutex mutex;
    static std::map<const Descriptor*, std::unique_ptr<const EnvelopeSchema>> schemas;
    const std::lock_guard lock(mutex);
    auto& slot = schemas[&envelope];
    if (!slot) slot = std::make_unique<const EnvelopeSchema>(envelope);
    return *slot;
}

const EnvelopeSchema::Field* EnvelopeSchema::FindByType(const Descriptor& type) const {
    const auto it = byType_.find(&type);
    return it == byType_.end() ? nullptr : &fields_[it->second];
}

const EnvelopeSchema::Field* EnvelopeSchema::FindByKey(std::string_view key) const {
    const auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &fields_[it->second];
}

}  // namespace App::Runtime::Protocol
