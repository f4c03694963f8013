#include "App/Protobuf/Envelope.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/parse_context.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Protobuf/InlineParse.h"
#include "App/Protobuf/KeepTextAsSent.h"
#include "App/Protobuf/Oru.pb.h"
#include "Vell/Async/Parallel.h"
#include "Vell/Core/Exception.h"

namespace App::Runtime::Protocol {

using google::protobuf::Message;

namespace {

Outcome NoField(const Message& envelope, const Message& request) {
    return Outcome::Fail(envelope.GetDescriptor()->full_name() + " has no field for " +
                         request.GetDescriptor()->full_name());
}

Outcome Malformed(const Message& fresh, std::string_view bytes) {
    return Outcome::Fail("cannot decode " + fresh.GetDescriptor()->full_name() + ": malformed input of " +
                         std::to_string(bytes.size()) + " bytes");
}

// A first guess at a reply's arena: four times its bytes held every reply measured.
std::size_t FirstGuess(std::size_t replyBytes) {
    return replyBytes * 4 + 256;
}

// Replies from this size on take their blocks from the pool; below it a fresh
// block is cheap and keeping one for them would waste memory.
constexpr std::size_t kLargeReply = 32 * 1024;

// Blocks of a power-of-two size, kept for the next arena that asks for that
// size, whichever thread asks. Other sizes (a block the arena enlarged for one
// big object) come from the heap and go back to it.
class BlockPool {
public:
    static constexpr int kMinShift = 16;  // 64 KB
    static constexpr int kMaxShift = 26;  // 64 MB

    static void* Allocate(std::size_t size) { return Instance().Take(size); }
    static void Deallocate(void* block, std::size_t size) { Instance().Give(block, size); }

private:
    static constexpr int kPerSize = 16;
    static constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;

    // Never destroyed: an arena may give its blocks back during exit.
    static BlockPool& Instance() {
        static BlockPool* pool = new BlockPool;
        return *pool;
    }

    static int SlotOf(std::size_t size) {
        if (!std::has_single_bit(size)) return -1;
        const int shift = std::countr_zero(size);
        return shift >= kMinShift && shift <= kMaxShift ? shift - kMinShift : -1;
    }

    void* Take(std::size_t size) {
        if (const int slot = SlotOf(size); slot >= 0) {
            const std::lock_guard lock(mutex_);
            if (count_[slot] > 0) {
                keptBytes_ -= size;
                return kept_[slot][--count_[slot]];
            }
        }
        return ::operator new(size);
    }

    void Give(void* block, std::size_t size) {
        if (const int slot = SlotOf(size); slot >= 0) {
            const std::lock_guard lock(mutex_);
            if (count_[slot] < kPerSize && keptBytes_ + size <= kMaxKeptBytes) {
                kept_[slot][count_[slot]++] = block;
                keptBytes_ += size;
                return;
            }
        }
        ::operator delete(block);
    }

    std::mutex mutex_;
    void* kept_[kMaxShift - kMinShift + 1][kPerSize] = {};
    int count_[kMaxShift - kMinShift + 1] = {};
    std::size_t keptBytes_ = 0;
};

}  // namespace

google::protobuf::ArenaOptions Detail::ReplyArenaOptions(std::size_t replyBytes) {
    google::protobuf::ArenaOptions options;
    const std::size_t whole = FirstGuess(replyBytes);
    if (replyBytes < kLargeReply) {
        // One block for the whole reply: a small step costs a block per few records.
        options.start_block_size = options.max_block_size = (whole + 63) & ~std::size_t{63};
        return options;
    }
    // Each thread that decodes into the arena starts a block of its own, a
    // share of the first guess; one that needs more doubles its next.
    constexpr std::size_t kMin = std::size_t{1} << BlockPool::kMinShift;
    constexpr std::size_t kMax = std::size_t{1} << BlockPool::kMaxShift;
    const std::size_t share = whole / std::max<std::size_t>(Vell::ParallelWidth(), 1);
    options.max_block_size = std::bit_ceil(std::clamp(whole, kMin, kMax));
    options.start_block_size = std::bit_ceil(std::clamp(share, kMin, kMax));
    options.block_alloc = &BlockPool::Allocate;
    options.block_dealloc = &BlockPool::Deallocate;
    return options;
}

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

KeepTextAsSent::KeepTextAsSent(bool on) : was_(Wire::keepTextAsSent) {
    Wire::keepTextAsSent = was_ || on;
}

KeepTextAsSent::~KeepTextAsSent() {
    Wire::keepTextAsSent = was_;
}

bool KeepTextAsSent::Active() {
    return Wire::keepTextAsSent;
}

Outcome Detail::ParseInto(Message& fresh, std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return Outcome::Fail("cannot decode " + fresh.GetDescriptor()->full_name() + ": input too large");
    }
    if (!fresh.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return Malformed(fresh, bytes);
    return Outcome::Ok();
}

namespace {

// Below this a reply is parsed whole: handing its fields to other threads
// would cost more than they save.
constexpr std::size_t kSplitReply = 64 * 1024;

// One top-level field on the wire.
struct Piece {
    std::uint32_t field;   // index into the schema's fields
    std::uint32_t offset;  // of the value, past its length
    std::uint32_t size;
};

// Every occurrence of one field, parsed in wire order by one thread, as the
// plain parse merges a repeated occurrence into what came before.
struct Group {
    Message* message;
    std::uint32_t first;  // into the pieces, sorted by field then offset
    std::uint32_t count;
    std::size_t bytes;
    bool ok;
};

// Reused per thread so a steady stream of replies allocates none of it; taken
// out while in use, so a decode nested in another (a pool thread's) gets its own.
struct Scratch {
    std::vector<Piece> pieces;
    std::vector<Group> groups;
};

class ScratchLease {
public:
    ScratchLease() : scratch_(std::exchange(Kept(), {})) {
        scratch_.pieces.clear();
        scratch_.groups.clear();
    }
    ~ScratchLease() { Kept() = std::move(scratch_); }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch* operator->() { return &scratch_; }

private:
    static Scratch& Kept() {
        thread_local Scratch kept;
        return kept;
    }
    Scratch scratch_;
};

// A tag or a length of at most five bytes and 32 bits; false for any other,
// which the plain parse then judges.
bool ReadTopVarint(const char*& p, const char* end, std::uint32_t& out) {
    std::uint64_t value = 0;
    for (int i = 0; i < 5 && p < end; ++i) {
        const auto byte = static_cast<unsigned char>(*p++);
        value |= std::uint64_t{byte & 0x7fu} << (7 * i);
        if (byte < 0x80) {
            out = static_cast<std::uint32_t>(value);
            return value <= UINT32_MAX;
        }
    }
    return false;
}

// The field of this number, from the schema's fields in ascending number.
const EnvelopeSchema::Field* FieldOfNumber(std::span<const EnvelopeSchema::Field> fields,
                                           std::uint32_t number) {
    const auto it = std::lower_bound(
        fields.begin(), fields.end(), number,
        [](const auto& f, std::uint32_t n) { return static_cast<std::uint32_t>(f.field->number()) < n; });
    return it != fields.end() && static_cast<std::uint32_t>(it->field->number()) == number ? &*it : nullptr;
}

// Parses one field's value into `message` as the envelope's own parse would
// from inside it: one level of nesting already spent, the value's end its limit.
bool ParseFieldValue(Message& message, std::string_view value) {
    const char* ptr = nullptr;
    google::protobuf::internal::ParseContext ctx(
        google::protobuf::io::CodedInputStream::GetDefaultRecursionLimit() - 1, false, &ptr, value);
    ptr = message._InternalParse(ptr, &ctx);
    return ptr != nullptr && ctx.EndedAtLimit();
}

}  // namespace

std::optional<Outcome> Detail::TryParseSplit(Message& fresh, std::string_view bytes) {
    // The runtime refuses a length this close to its limit.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) - 64) return std::nullopt;
    const EnvelopeSchema* schema = nullptr;
    try {
        schema = &EnvelopeSchema::Of(*fresh.GetDescriptor());
    } catch (const Vell::InvalidOperationError&) {
        return std::nullopt;
    }
    const std::span<const EnvelopeSchema::Field> fields = schema->Fields();

    ScratchLease scratch;
    std::vector<Piece>& pieces = scratch->pieces;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* p = begin; p < end;) {
        std::uint32_t tag = 0;
        std::uint32_t size = 0;
        if (!ReadTopVarint(p, end, tag) || (tag & 7) != 2) return std::nullopt;
        const EnvelopeSchema::Field* f = FieldOfNumber(fields, tag >> 3);
        if (f == nullptr || !ReadTopVarint(p, end, size) || size > static_cast<std::size_t>(end - p))
            return std::nullopt;
        pieces.push_back(
            {static_cast<std::uint32_t>(f - fields.data()), static_cast<std::uint32_t>(p - begin), size});
        p += size;
    }

    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.field != b.field ? a.field < b.field : a.offset < b.offset;
    });
    // The sub-messages are made here, on one thread: their presence bits share words.
    const google::protobuf::Reflection& reflection = *fresh.GetReflection();
    std::vector<Group>& groups = scratch->groups;
    for (std::uint32_t i = 0; i < pieces.size(); ++i) {
        if (i == 0 || pieces[i].field != pieces[i - 1].field) {
            groups.push_back(
                {reflection.MutableMessage(&fresh, fields[pieces[i].field].field), i, 0, 0, false});
        }
        ++groups.back().count;
        groups.back().bytes += pieces[i].size;
    }
    // The pool hands out indices in increasing order: the largest first.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.bytes > b.bytes; });

    // The workers check text as the calling thread does.
    const bool textAsSent = KeepTextAsSent::Active();
    Vell::ParallelFor(groups.size(), [&](std::size_t g) {
        const KeepTextAsSent text(textAsSent);
        Group& group = groups[g];
        bool ok = true;
        for (std::uint32_t i = group.first; ok && i < group.first + group.count; ++i)
            ok = ParseFieldValue(*group.message, bytes.substr(pieces[i].offset, pieces[i].size));
        group.ok = ok;
    });
    for (const Group& group : groups)
        if (!group.ok) return Malformed(fresh, bytes);
    if (!fresh.IsInitialized()) return Malformed(fresh, bytes);
    return Outcome::Ok();
}

Outcome Detail::ParseReply(Message& fresh, std::string_view bytes) {
    // On one thread the split would only add its walk over the top level.
    if (bytes.size() >= kSplitReply && Vell::ParallelWidth() > 1) {
        if (std::optional<Outcome> split = TryParseSplit(fresh, bytes)) return std::move(*split);
    }
    return ParseInto(fresh, bytes);
}

std::shared_ptr<const Message> FindByKey(const std::shared_ptr<const Message>& envelope,
                                         std::string_view key) {
    const EnvelopeSchema::Field* f = EnvelopeSchema::Of(*envelope->GetDescriptor()).FindByKey(key);
    const google::protobuf::Reflection& reflection = *envelope->GetReflection();
    if (f == nullptr || !reflection.HasField(*envelope, f->field)) return nullptr;
    return std::shared_ptr<const Message>(envelope, &reflection.GetMessage(*envelope, f->field));
}

}  // namespace App::Runtime::Protocol
