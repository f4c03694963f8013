/*
 * Measures a protobuf message by reflection, so a new field is covered without code of its own.
 * OverBounds starts Check at an empty path, and Check calls itself for nested messages, passing
 * the path walked so far; the first hit ends the whole walk.
 */
#include "tools/playserver/RequestBounds.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <vector>

namespace PlayServer {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

std::optional<std::string> Check(const Message& m, const std::string& path) {
    const google::protobuf::Reflection* r = m.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // ListFields yields just the fields that are set or non-empty, in field-number order, so
    // "first" means lowest number, depth first.
    r->ListFields(m, &fields);
    for (const FieldDescriptor* f : fields) {
        const std::string at = path.empty() ? f->name() : path + "." + f->name();
        if (f->is_repeated()) {
            const int n = r->FieldSize(m, f);
            if (n > kMaxRepeated)
                return at + " holds " + std::to_string(n) + " entries, more than " +
                       std::to_string(kMaxRepeated);
        }
        // A singular field runs the same loop once, with index 0 unused.
        const int count = f->is_repeated() ? r->FieldSize(m, f) : 1;
        for (int i = 0; i < count; ++i) {
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
                // The getter may build the value in scratch and return a reference to it, so
                // scratch must live as long as v.
                std::string scratch;
                const std::string& v = f->is_repeated() ? r->GetRepeatedStringReference(m, f, i, &scratch)
                                                        : r->GetStringReference(m, f, &scratch);
                const std::size_t bound =
                    f->type() == FieldDescriptor::TYPE_BYTES ? kMaxDataBytes : kMaxTextBytes;
                if (v.size() > bound)
                    return at + " holds " + std::to_string(v.size()) + " bytes, more than " +
                           std::to_string(bound);
            } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                const Message& sub = f->is_repeated() ? r->GetRepeatedMessage(m, f, i) : r->GetMessage(m, f);
                if (auto over = Check(sub, at)) return over;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> OverBounds(const Message& message) {
    return Check(message, "");
}

}  // namespace PlayServer
