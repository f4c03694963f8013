#include "App/Protobuf/Envelope.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <new>
#include <utility>

#include "App/Protobuf/Oru.pb.h"

namespace App::Runtime::Protocol {

using google::protobuf::Message;

namespace {

Outcome NoField(const Message& envelope, const Message& request) {
    return Outcome::Fail(envelope.GetDescriptor()->full_name() + " has no field for " +
                         request.GetDescriptor()->full_name());
}

// A first guess at a reply's arena: four times its bytes held every reply measured.
std::size_t FirstGuess(std::size_t replyBytes) {
    return replyBytes * 4 + 256;
}

// Replies from this size on take their first block from the cache; below it a
// fresh block is cheap and keeping one for them would waste memory.
constexpr std::size_t kLargeReply = 32 * 1024;
// A block larger than this is given back rather than kept.
constexpr std::size_t kMaxKept = 64 * 1024 * 1024;
constexpr std::size_t kBlockStep = 64 * 1024;

std::size_t RoundUp(std::size_t n, std::size_t step) {
    return (n + step - 1) / step * step;
}

// One spare block, shared by every thread that decodes.
class BlockCache {
public:
    static BlockCache& Instance() {
        static BlockCache cache;
        return cache;
    }

    // A block of at least `want` bytes; `size` says how large it is.
    char* Take(std::size_t want, std::size_t& size) {
        char* spare = nullptr;
        {
            std::lock_guard lock(mutex_);
            want = std::max(want, learned_);
            if (spare_ != nullptr && spareSize_ >= want) {
                spare = std::exchange(spare_, nullptr);
                size = spareSize_;
            }
        }
        if (spare != nullptr) return spare;
        size = RoundUp(want, kBlockStep);
        return static_cast<char*>(::operator new (size, std::align_val_t{64}));
    }

    // Takes `block` back; `used` is what its arena took in all, spills included.
    void Give(char* block, std::size_t size, std::size_t used) {
        {
            std::lock_guard lock(mutex_);
            if (used > size) learned_ = std::min(RoundUp(used, kBlockStep), kMaxKept);
            if (size >= learned_ && size <= kMaxKept && (spare_ == nullptr || size > spareSize_)) {
                std::swap(block, spare_);
                std::swap(size, spareSize_);
            }
        }
        if (block != nullptr) ::operator delete (block, std::align_val_t{64});
    }

private:
    std::mutex mutex_;
    char* spare_ = nullptr;
    std::size_t spareSize_ = 0;
    std::size_t learned_ = 0;  // what the largest spilling reply took
};

}  // namespace

Detail::ReplyBlock::ReplyBlock(std::size_t replyBytes) : replyBytes_(replyBytes) {
    if (replyBytes >= kLargeReply) data_ = BlockCache::Instance().Take(FirstGuess(replyBytes), size_);
}

Detail::ReplyBlock::~ReplyBlock() {
    if (data_ != nullptr) BlockCache::Instance().Give(data_, size_, used_);
}

google::protobuf::ArenaOptions Detail::ReplyBlock::Options() const {
    google::protobuf::ArenaOptions options;
    // The arena carves aligned objects from the block's end, so its size must stay aligned.
    const std::size_t step = data_ != nullptr ? size_ : (FirstGuess(replyBytes_) + 63) & ~std::size_t{63};
    options.initial_block = data_;
    options.initial_block_size = data_ != nullptr ? size_ : 0;
    // Past a first guess, grow in large steps: a small step costs a block per few records.
    options.start_block_size = step;
    options.max_block_size = step;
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
