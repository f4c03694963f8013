/*
 * Fills a message of any type with random content drawn from a seed. Fill walks the descriptor and
 * decides which fields to set and how long lists are; SetOne writes one value by C++ type and
 * calls Fill again for nested messages, one level deeper. Every draw comes from the same
 * generator, so within one build a seed and its settings reproduce a message, and adding or
 * reordering draws changes what each seed yields.
 */
#pragma once
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

namespace App::Runtime::Protocol::Test {

// Fills messages with seeded random content through reflection, so a property
// holds for every type of a schema without naming any of them.
struct RandomMessage {
    std::mt19937_64 rng;
    double presence = 0.5;  // chance that a field is set
    // Must be at least 1, since Fill draws a length from 1 to this; an empty list comes from
    // skipping the field.
    int maxList = 3;        // elements of a list, at most
    int maxDepth = 4;       // message nesting below the top
    bool unknownFields = true;

    explicit RandomMessage(std::uint64_t seed) : rng(seed) {}

    // Adds to what the message already holds: lists are appended to and nothing is cleared. If
    // several members of a oneof are chosen, the last one set remains.
    void Fill(google::protobuf::Message& m, int depth = 0) {
        const auto& type = *m.GetDescriptor();
        for (int i = 0; i < type.field_count(); ++i) {
            const auto& f = *type.field(i);
            if (!Chance(presence)) continue;
            const bool message = f.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE;
            // This ends the recursion for types that contain themselves. With a limit of 4, a
            // message at depth 4 still gets scalars but no nested messages.
            if (message && depth >= maxDepth) continue;
            const int n = f.is_repeated() ? Int(1, maxList) : 1;
            for (int k = 0; k < n; ++k) SetOne(m, f, depth);
        }
        // Runs for nested messages too, so unknown fields can appear at each level.
        if (unknownFields && Chance(0.1)) {
            // Numbers far above the schema's so they never meet a declared field.
            auto& unknown = *m.GetReflection()->MutableUnknownFields(&m);
            // Stays below 536870911, the highest field number protobuf allows.
            const int number = 500000000 + Int(0, 1000);
            if (Chance(0.5)) {
                unknown.AddVarint(number, rng());
            } else {
                unknown.AddLengthDelimited(number, Text());
            }
        }
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
    // Both ends are inclusive, and lo must not exceed hi.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Valid UTF-8 of one to three byte sequences, since proto3 text fields must be.
    std::string Text() {
        static constexpr const char* kPieces[] = {"a", "Z", "0", " ", "\"", "\\", "\n", "é", "货", "币", "}"};
        std::string s;
        // The initializer draws the length once: 0 to 8 pieces, so at most 24 bytes.
        for (int i = Int(0, 8); i > 0; --i) s += kPieces[Int(0, std::size(kPieces) - 1)];
        return s;
    }

    // One draw in four gives zero, one a small number, and two a full 64-bit pattern. Callers cast
    // to the field's width, so -3 becomes 4294967293 in a uint32 field. Zero matters because a
    // field explicitly set to it is present yet reads like an unset one.
    std::int64_t Number() {
        switch (Int(0, 3)) {
            case 0:
                return 0;
            case 1:
                return Int(-3, 300);
            default:
                return static_cast<std::int64_t>(rng());
        }
    }

    // Writes one value: appended when the field is repeated, otherwise replacing the current one.
    void SetOne(google::protobuf::Message& m, const google::protobuf::FieldDescriptor& f, int depth) {
        using FD = google::protobuf::FieldDescriptor;
        const auto& r = *m.GetReflection();
        const bool rep = f.is_repeated();
        switch (f.cpp_type()) {
            case FD::CPPTYPE_INT32: {
                const auto v = static_cast<std::int32_t>(Number());
                rep ? r.AddInt32(&m, &f, v) : r.SetInt32(&m, &f, v);
                break;
            }
            case FD::CPPTYPE_INT64: {
                const auto v = Number();
                rep ? r.AddInt64(&m, &f, v) : r.SetInt64(&m, &f, v);
                break;
            }
            case FD::CPPTYPE_UINT32: {
                const auto v = static_cast<std::uint32_t>(Number());
                rep ? r.AddUInt32(&m, &f, v) : r.SetUInt32(&m, &f, v);
                break;
            }
            case FD::CPPTYPE_UINT64: {
                const auto v = static_cast<std::uint64_t>(Number());
                rep ? r.AddUInt64(&m, &f, v) : r.SetUInt64(&m, &f, v);
                break;
            }
            // Half the values are quarters from -1.25 to 1.25, which binary floating point holds
            // exactly.
            case FD::CPPTYPE_DOUBLE: {
                // Any bit pattern: NaNs and -0.0 must survive too.
                const double v =
                    Chance(0.5) ? static_cast<double>(Int(-5, 5)) / 4 : std::bit_cast<double>(rng());
                rep ? r.AddDouble(&m, &f, v) : r.SetDouble(&m, &f, v);
                break;
            }
            case FD::CPPTYPE_FLOAT: {
                const float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
                rep ? r.AddFloat(&m, &f, v) : r.SetFloat(&m, &f, v);
                break;
            }
            case FD::CPPTYPE_BOOL: {
                const bool v = Chance(0.5);
                rep ? r.AddBool(&m, &f, v) : r.SetBool(&m, &f, v);
                break;
            }
            case FD::CPPTYPE_ENUM: {
                // Open enums keep numbers they do not name.
                const auto& e = *f.enum_type();
                const int v = Chance(0.8) ? e.value(Int(0, e.value_count() - 1))->number() : Int(100, 200);
                rep ? r.AddEnumValue(&m, &f, v) : r.SetEnumValue(&m, &f, v);
                break;
            }
            case FD::CPPTYPE_STRING: {
                // A bytes field has no UTF-8 rule, so it gets one arbitrary byte repeated 0 to 6
                // times.
                std::string v =
                    f.type() == FD::TYPE_BYTES ? std::string(Int(0, 6), static_cast<char>(rng())) : Text();
                rep ? r.AddString(&m, &f, std::move(v)) : r.SetString(&m, &f, std::move(v));
                break;
            }
            case FD::CPPTYPE_MESSAGE:
                // The child is attached to its parent before it is filled, so it is present even
                // if no field in it gets set.
                Fill(rep ? *r.AddMessage(&m, &f) : *r.MutableMessage(&m, &f), depth + 1);
                break;
        }
    }
};

}  // namespace App::Runtime::Protocol::Test
