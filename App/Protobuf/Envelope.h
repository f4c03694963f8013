#pragma once
#include <google/protobuf/arena.h>
#include <google/protobuf/message.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "App/Protobuf/EnvelopeSchema.h"

namespace Oru {
class ProtoHead;
}

namespace App::Runtime::Protocol {

// What an envelope operation failed with; empty when it succeeded.
class [[nodiscard]] Outcome {
public:
    static Outcome Ok() { return Outcome(); }
    static Outcome Fail(std::string error) { return Outcome(std::move(error)); }

    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    Outcome() = default;
    explicit Outcome(std::string error) : error_(std::move(error)) {}
    std::string error_;
};

// Places `request` (copied) into the field of `envelope` that has its type.
// A type the envelope has no field for is an error and leaves it untouched.
Outcome Pack(google::protobuf::Message& envelope, const google::protobuf::Message& request);

// A request envelope as the transport sends it: the head plus at most one
// request (none for a head-only send such as the heartbeat). Nothing is set
// unless both find their fields.
Outcome PackRequest(google::protobuf::Message& envelope, const Oru::ProtoHead& head,
                    const google::protobuf::Message* request);

// Serialises into `out`, reusing its storage.
Outcome Encode(const google::protobuf::Message& envelope, std::string& out);

enum class Storage { Heap, Arena };

template <class T>
struct Decoded {
    std::shared_ptr<const T> envelope;  // null when decoding failed
    std::string error;
    explicit operator bool() const { return envelope != nullptr; }
};

namespace Detail {
// Parses into `fresh`, which the caller throws away on failure.
Outcome ParseInto(google::protobuf::Message& fresh, std::string_view bytes);

// Parses an envelope's fields side by side on the parallel pool, each into its
// own sub-message; the result is what ParseInto gives for the same bytes.
// Empty, with `fresh` untouched, for input whose top level it does not take:
// a field it has no message field for, a cut or malformed top level.
std::optional<Outcome> TryParseSplit(google::protobuf::Message& fresh, std::string_view bytes);

// ParseInto, split over threads for a large reply. For an envelope on an
// arena only: on the heap the threads' allocations contend and the split was
// slower than one thread.
Outcome ParseReply(google::protobuf::Message& fresh, std::string_view bytes);

// Options for the arena of a reply of this many bytes. A large reply's
// blocks, one or more for each thread that decodes into it, come from blocks
// kept between decodes: handing a megabyte back to the system and faulting it
// in again cost about a sixth of decoding a login reply.
google::protobuf::ArenaOptions ReplyArenaOptions(std::size_t replyBytes);
}  // namespace Detail

// Decodes a whole envelope into a new object. On malformed input the error is
// returned and nothing of the partial parse survives. With Storage::Arena the
// messages live in an arena owned by the returned pointer, and a large reply's
// fields are parsed side by side on the parallel pool.
template <class T>
Decoded<T> Decode(std::string_view bytes, Storage storage = Storage::Heap) {
    if (storage == Storage::Arena) {
        auto held = std::make_shared<google::protobuf::Arena>(Detail::ReplyArenaOptions(bytes.size()));
        T* message = google::protobuf::Arena::CreateMessage<T>(held.get());
        if (Outcome parsed = Detail::ParseReply(*message, bytes); !parsed) return {nullptr, parsed.error()};
        return {std::shared_ptr<const T>(std::move(held), message), {}};
    }
    auto message = std::make_shared<T>();
    if (Outcome parsed = Detail::ParseInto(*message, bytes); !parsed) return {nullptr, parsed.error()};
    return {std::move(message), {}};
}

// A present field of a decoded envelope. `message` shares ownership of the
// envelope, so a subscriber may keep it after the envelope is dropped; it is
// read-only because every subscriber of the reply sees the same object.
struct PresentField {
    const EnvelopeSchema::Field& field;
    std::shared_ptr<const google::protobuf::Message> message;
    const std::string& key() const { return field.key; }
};

// Calls `visit(PresentField)` for every present field in ascending field number.
template <class Visit>
void ForEachPresent(const std::shared_ptr<const google::protobuf::Message>& envelope, Visit&& visit) {
    const EnvelopeSchema& schema = EnvelopeSchema::Of(*envelope->GetDescriptor());
    const google::protobuf::Reflection& reflection = *envelope->GetReflection();
    for (const EnvelopeSchema::Field& f : schema.Fields()) {
        if (!reflection.HasField(*envelope, f.field)) continue;
        visit(PresentField{f, std::shared_ptr<const google::protobuf::Message>(
                                  envelope, &reflection.GetMessage(*envelope, f.field))});
    }
}

// The present field whose type has this key, or null.
std::shared_ptr<const google::protobuf::Message> FindByKey(
    const std::shared_ptr<const google::protobuf::Message>& envelope, std::string_view key);

// The present field of this type, or null.
template <class T>
std::shared_ptr<const T> Find(const std::shared_ptr<const google::protobuf::Message>& envelope) {
    const EnvelopeSchema::Field* f =
        EnvelopeSchema::Of(*envelope->GetDescriptor()).FindByType(*T::descriptor());
    const google::protobuf::Reflection& reflection = *envelope->GetReflection();
    if (f == nullptr || !reflection.HasField(*envelope, f->field)) return nullptr;
    return std::shared_ptr<const T>(envelope,
                                    static_cast<const T*>(&reflection.GetMessage(*envelope, f->field)));
}

}  // namespace App::Runtime::Protocol
