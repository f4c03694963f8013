/*
 * Compares and hashes protobuf messages of arbitrary type through reflection. Equality walks the
 * fields of the shared descriptor, recursing into nested messages and reading everything else as a
 * Scalar, then compares unknown fields as bytes. The hash walks the same fields and skips what
 * equality treats as unset, so equal messages get equal hashes. A change to what counts as equal
 * in one walk therefore has to be made in the other.
 */
#include "tests/Protobuf/MessageEquality.h"

#include <google/protobuf/unknown_field_set.h>

#include <bit>
#include <functional>
#include <string>
#include <string_view>

namespace App::Runtime::Protocol::Test {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

// Unknown fields are serialized in their stored order, so the same fields added in a different
// order give different bytes.
std::string UnknownBytes(const Message& m) {
    std::string bytes;
    m.GetReflection()->GetUnknownFields(m).SerializeToString(&bytes);
    return bytes;
}

// Each step is reversible (an addition, xor-shifts, odd multipliers), so two different inputs
// never give the same output. The addition comes first because zero would otherwise stay zero.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// One scalar as a 64-bit pattern, with `text` standing in for strings; two
// values are equal exactly when both parts are.
struct Scalar {
    std::uint64_t bits = 0;
    std::string text;
    bool operator==(const Scalar&) const = default;
};

Scalar ReadScalar(const Message& m, const FieldDescriptor& f, int index) {
    const Reflection& r = *m.GetReflection();
    const bool rep = f.is_repeated();
    Scalar s;
    switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            // Going through the unsigned 32-bit type stops sign extension: -1 becomes
            // 0x00000000FFFFFFFF.
            s.bits = static_cast<std::uint32_t>(rep ? r.GetRepeatedInt32(m, &f, index) : r.GetInt32(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            s.bits = static_cast<std::uint64_t>(rep ? r.GetRepeatedInt64(m, &f, index) : r.GetInt64(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            s.bits = rep ? r.GetRepeatedUInt32(m, &f, index) : r.GetUInt32(m, &f);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            s.bits = rep ? r.GetRepeatedUInt64(m, &f, index) : r.GetUInt64(m, &f);
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            // The raw bits are kept, so 0.0 and -0.0 differ while a NaN equals another with the
            // same bits, unlike with ==.
            s.bits =
                std::bit_cast<std::uint64_t>(rep ? r.GetRepeatedDouble(m, &f, index) : r.GetDouble(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            s.bits = std::bit_cast<std::uint32_t>(rep ? r.GetRepeatedFloat(m, &f, index) : r.GetFloat(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            s.bits = rep ? r.GetRepeatedBool(m, &f, index) : r.GetBool(m, &f);
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            s.bits = static_cast<std::uint32_t>(rep ? r.GetRepeatedEnumValue(m, &f, index)
                                                    : r.GetEnumValue(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            s.text = rep ? r.GetRepeatedString(m, &f, index) : r.GetString(m, &f);
            break;
        // Nested messages leave the Scalar at its default; both callers branch on message fields
        // before they get here.
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
    return s;
}

// std::hash is only stable within one run of the program, so the result must not be stored or
// compared across runs.
std::uint64_t HashScalar(const Scalar& s) {
    return Mix(s.bits ^ std::hash<std::string_view>{}(s.text));
}

}  // namespace

bool MessageEquals(const Message& a, const Message& b) {
    if (&a == &b) return true;
    // With one descriptor for both, the fields listed from a can also be read from b.
    if (a.GetDescriptor() != b.GetDescriptor()) return false;
    const auto& type = *a.GetDescriptor();
    const Reflection& ra = *a.GetReflection();
    const Reflection& rb = *b.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& f = *type.field(i);
        const bool message = f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f.is_repeated()) {
            const int n = ra.FieldSize(a, &f);
            // Checking the lengths first keeps index k valid in both lists.
            if (n != rb.FieldSize(b, &f)) return false;
            for (int k = 0; k < n; ++k) {
                const bool same =
                    message ? MessageEquals(ra.GetRepeatedMessage(a, &f, k), rb.GetRepeatedMessage(b, &f, k))
                            : ReadScalar(a, f, k) == ReadScalar(b, f, k);
                if (!same) return false;
            }
        } else if (message) {
            // Presence counts for nested messages: absent and present-but-empty differ, while two
            // absent ones match without recursing.
            const bool has = ra.HasField(a, &f);
            if (has != rb.HasField(b, &f)) return false;
            if (has && !MessageEquals(ra.GetMessage(a, &f), rb.GetMessage(b, &f))) return false;
        } else if (!(ReadScalar(a, f, 0) == ReadScalar(b, f, 0))) {
            // Singular scalars compare by the value read, so an unset number equals one explicitly
            // set to 0.
            return false;
        }
    }
    return UnknownBytes(a) == UnknownBytes(b);
}

std::uint64_t MessageHash(const Message& m) {
    const auto& type = *m.GetDescriptor();
    const Reflection& r = *m.GetReflection();
    // A message that contributes nothing below keeps this starting value, 1.
    std::uint64_t hash = 1;
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& f = *type.field(i);
        // The field number salts each contribution, so the same value in two different fields does
        // not cancel out under xor.
        const std::uint64_t salt = Mix(static_cast<std::uint64_t>(f.number()));
        const bool message = f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f.is_repeated()) {
            const int n = r.FieldSize(m, &f);
            if (n == 0) continue;
            std::uint64_t list = salt;
            for (int k = 0; k < n; ++k) {
                // Chaining makes order count: for two elements the result is Mix(Mix(salt ^ h1) ^
                // h2).
                list = Mix(list ^ (message ? MessageHash(r.GetRepeatedMessage(m, &f, k))
                                           : HashScalar(ReadScalar(m, f, k))));
            }
            hash ^= list;
        } else if (message) {
            // A present but empty nested message still contributes Mix(salt ^ 1), in line with
            // equality telling it from an absent one.
            if (r.HasField(m, &f)) hash ^= Mix(salt ^ MessageHash(r.GetMessage(m, &f)));
        } else if (const Scalar value = ReadScalar(m, f, 0); !(value == Scalar{})) {
            // Default values are skipped because equality does not separate them from unset ones;
            // -0.0 has a non-zero bit pattern and is hashed.
            hash ^= Mix(salt ^ HashScalar(value));
        }
    }
    if (const std::string unknown = UnknownBytes(m); !unknown.empty()) {
        hash ^= Mix(std::hash<std::string>{}(unknown));
    }
    return hash;
}

}  // namespace App::Runtime::Protocol::Test
