/*
 * Compares, hashes and prints protobuf messages through reflection alone, so one piece of code
 * serves every message type. Equals checks the type and hands over to SameValue, which walks the
 * fields and calls itself for nested messages; GetHashCode makes the same walk. Both read plain
 * fields through ReadScalar and finish with UnknownBytes, and they must stay in step: whatever
 * SameValue calls equal has to add the same to the hash. ToString takes a separate path, from the
 * library's JSON printer through a parse to WriteSpaced.
 */
#include "App/Protobuf/MessageValue.h"

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/json_util.h>

#include <bit>
#include <nlohmann/json.hpp>
#include <string_view>

#include "Vell/Core/Exception.h"

namespace App::Runtime::Protocol {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

// Turns the unknown fields into wire bytes so they can be compared and hashed as one string; it is
// empty when there are none.
std::string UnknownBytes(const Message& m) {
    std::string bytes;
    m.GetReflection()->GetUnknownFields(m).SerializeToString(&bytes);
    return bytes;
}

// Exclusive or of the upper and lower halves. 0x0000000100000001 gives 0, and so does a 64-bit -1,
// so a value that is not the default may still hash to 0.
std::int32_t Fold(std::uint64_t bits) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                     static_cast<std::uint32_t>(bits >> 32));
}

// Works in unsigned arithmetic so that overflow wraps instead of being undefined, and reads each
// byte as 0 to 255 whatever the sign of char. "A" gives 23 * 31 + 65 = 778.
std::int32_t HashBytes(std::string_view bytes) {
    std::uint32_t h = 23;
    for (const unsigned char b : bytes) h = h * 31 + b;
    return static_cast<std::int32_t>(h);
}

// One scalar as a bit pattern, `text` standing in for strings; two values are
// equal exactly when both parts are.
struct Scalar {
    std::uint64_t bits = 0;
    std::string text;
    bool wide = false;  // 64 bits fold into the hash
    bool operator==(const Scalar& o) const { return bits == o.bits && text == o.text; }
    // Tests the bits, not the number: a floating point -0.0 has its sign bit set, so it is no
    // default and does add to the hash.
    bool IsDefault() const { return bits == 0 && text.empty(); }
    std::int32_t Hash() const {
        if (!text.empty()) return HashBytes(text);
        return wide ? Fold(bits) : static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
};

// Reads element `index` of a repeated field, or the field itself when it is single, where `index`
// is ignored. An unset single field reads as its default.
Scalar ReadScalar(const Message& m, const FieldDescriptor& f, int index) {
    const Reflection& r = *m.GetReflection();
    const bool rep = f.is_repeated();
    Scalar s;
    switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            // The cast to 32 bits comes before the widening to 64, so -1 is stored as
            // 0x00000000FFFFFFFF without sign extension, and Hash gives -1 back.
            s.bits = static_cast<std::uint32_t>(rep ? r.GetRepeatedInt32(m, &f, index) : r.GetInt32(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            s.bits = static_cast<std::uint64_t>(rep ? r.GetRepeatedInt64(m, &f, index) : r.GetInt64(m, &f));
            s.wide = true;
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            s.bits = rep ? r.GetRepeatedUInt32(m, &f, index) : r.GetUInt32(m, &f);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            s.bits = rep ? r.GetRepeatedUInt64(m, &f, index) : r.GetUInt64(m, &f);
            s.wide = true;
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            s.bits =
                std::bit_cast<std::uint64_t>(rep ? r.GetRepeatedDouble(m, &f, index) : r.GetDouble(m, &f));
            s.wide = true;
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            s.bits = std::bit_cast<std::uint32_t>(rep ? r.GetRepeatedFloat(m, &f, index) : r.GetFloat(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            s.bits = rep ? r.GetRepeatedBool(m, &f, index) : r.GetBool(m, &f);
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            // Read by number rather than by descriptor, so a number the schema does not name is
            // still compared and hashed.
            s.bits = static_cast<std::uint32_t>(rep ? r.GetRepeatedEnumValue(m, &f, index)
                                                    : r.GetEnumValue(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            s.text = rep ? r.GetRepeatedString(m, &f, index) : r.GetString(m, &f);
            break;
        // Leaves the Scalar empty; the callers test for messages first and recurse into them
        // instead.
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
    return s;
}

// Both messages must have the same descriptor, since a's fields are used to read b. Equals checks
// that at the top, and nested messages get it from their shared field.
bool SameValue(const Message& a, const Message& b) {
    if (&a == &b) return true;
    const auto& type = *a.GetDescriptor();
    const Reflection& ra = *a.GetReflection();
    const Reflection& rb = *b.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& f = *type.field(i);
        const bool message = f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f.is_repeated()) {
            // The lengths must match before the loop, which indexes both lists up to n.
            const int n = ra.FieldSize(a, &f);
            if (n != rb.FieldSize(b, &f)) return false;
            for (int k = 0; k < n; ++k) {
                const bool same =
                    message ? SameValue(ra.GetRepeatedMessage(a, &f, k), rb.GetRepeatedMessage(b, &f, k))
                            : ReadScalar(a, f, k) == ReadScalar(b, f, k);
                if (!same) return false;
            }
        } else if (message) {
            // Presence counts for a message field: one that is set but empty differs from one that
            // is unset.
            const bool has = ra.HasField(a, &f);
            if (has != rb.HasField(b, &f)) return false;
            if (has && !SameValue(ra.GetMessage(a, &f), rb.GetMessage(b, &f))) return false;
        } else if (!(ReadScalar(a, f, 0) == ReadScalar(b, f, 0))) {
            return false;
        }
    }
    return UnknownBytes(a) == UnknownBytes(b);
}

// Objects as "{ "k": v, ... }" and lists as "[ a, b ]", the empty ones as
// "{ }" and "[ ]".
void WriteSpaced(const nlohmann::ordered_json& value, std::string& out) {
    if (!value.is_object() && !value.is_array()) {
        out += value.dump();
        return;
    }
    const bool object = value.is_object();
    if (value.empty()) {
        out += object ? "{ }" : "[ ]";
        return;
    }
    out += object ? "{ " : "[ ";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        // The key goes through dump as well, to be quoted and escaped like any JSON string.
        if (object) out += nlohmann::ordered_json(it.key()).dump() + ": ";
        WriteSpaced(*it, out);
    }
    out += object ? " }" : " ]";
}

}  // namespace

bool Equals(const Message& self, const Message* other) {
    if (other == nullptr || other->GetDescriptor() != self.GetDescriptor()) return false;
    return SameValue(self, *other);
}

std::int32_t GetHashCode(const Message& m) {
    const auto& type = *m.GetDescriptor();
    const Reflection& r = *m.GetReflection();
    std::int32_t hash = 1;
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& f = *type.field(i);
        const bool message = f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f.is_repeated()) {
            // Order counts within a list: [1, 2] gives 1 * 31 + 2 = 33 and [2, 1] gives 63. An
            // empty list gives 0 and leaves the hash as it was.
            std::uint32_t list = 0;
            for (int k = 0, n = r.FieldSize(m, &f); k < n; ++k) {
                const std::int32_t item =
                    message ? GetHashCode(r.GetRepeatedMessage(m, &f, k)) : ReadScalar(m, f, k).Hash();
                list = list * 31 + static_cast<std::uint32_t>(item);
            }
            hash ^= static_cast<std::int32_t>(list);
        } else if (message) {
            if (r.HasField(m, &f)) hash ^= GetHashCode(r.GetMessage(m, &f));
        } else if (const Scalar value = ReadScalar(m, f, 0); !value.IsDefault()) {
            hash ^= value.Hash();
        }
    }
    if (const std::string unknown = UnknownBytes(m); !unknown.empty()) hash ^= HashBytes(unknown);
    return hash;
}

std::string ToString(const Message& message) {
    google::protobuf::util::JsonPrintOptions options;
    // Without this the printer would turn names such as item_id into itemId.
    options.preserve_proto_field_names = true;
    std::string compact;
    // The printer's own failure is the caller's to meet, as it is in every
    // other use of the library.
    if (const auto status = google::protobuf::util::MessageToJsonString(message, &compact, options);
        !status.ok())
        throw Vell::Exception(std::string(status.message()));
    // Parsed with exceptions off, so a failure comes back as a discarded value and the printer's
    // own text is returned unspaced. The ordered type keeps the members in the printer's order;
    // the plain json type would sort them by key.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(compact, nullptr, false);
    if (parsed.is_discarded()) return compact;
    std::string text;
    WriteSpaced(parsed, text);
    return text;
}

}  // namespace App::Runtime::Protocol
