#pragma once
// The generated message sources are rewritten at build time to call these
// instead of the runtime's forms: a varint read inline instead of an
// out-of-line loop past two bytes, and a nested message parsed by a direct
// call instead of an out-of-line wrapper and a virtual call. Both decode
// exactly what the runtime decodes and fail exactly where it fails.
#include <google/protobuf/arena.h>
#include <google/protobuf/arenastring.h>
#include <google/protobuf/parse_context.h>
#include <google/protobuf/repeated_field.h>
#include <google/protobuf/repeated_ptr_field.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace App::Runtime::Protocol::Wire {

// The eight 7-bit groups of a little-endian word, joined low group first.
[[gnu::always_inline]] inline std::uint64_t JoinGroups(std::uint64_t word) {
    word &= 0x7f7f7f7f7f7f7f7full;
    word = (word & 0x007f007f007f007full) | ((word & 0x7f007f007f007f00ull) >> 1);
    word = (word & 0x00003fff00003fffull) | ((word & 0x3fff00003fff0000ull) >> 2);
    return (word & 0x000000000fffffffull) | ((word & 0x0fffffff00000000ull) >> 4);
}

// A varint's low 64 bits, as the runtime reads one: at most ten bytes, the
// bits past the 64th dropped; null when none of the ten ends it. The input
// stream keeps sixteen bytes readable past the start of any field, so the
// loads of the first ten bytes stay inside its buffer. Every length takes the
// same path: a reply's values mix one-byte and ten-byte forms with no pattern,
// and a branch on the length missed about as often as it hit.
[[gnu::always_inline]] inline const char* ParseVarint(const char* p, std::uint64_t& out) {
    if constexpr (std::endian::native != std::endian::little) {
        return google::protobuf::internal::VarintParse(p, &out);
    } else {
        const auto* bytes = reinterpret_cast<const unsigned char*>(p);
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t ends = ~word & 0x8080808080808080ull;
        // With no end in the first eight, ends - 1 is all ones and the mask keeps all eight.
        std::uint64_t value = JoinGroups(word & (ends ^ (ends - 1)));
        const std::uint64_t past8 = ends == 0;
        const std::uint64_t past9 = past8 & (bytes[8] >> 7);
        value |= (past8 * (bytes[8] & 0x7fu)) << 56 | (past9 * bytes[9]) << 63;
        out = value;
        if (past9 & (bytes[9] >> 7)) [[unlikely]] {
            out = 0;
            return nullptr;
        }
        // The top bit stands in for no end in the first eight (eight bytes
        // then, plus the ninth), so the count needs no zero case of its own.
        return p + (std::countr_zero(ends | std::uint64_t{1} << 63) >> 3) + 1 + past8 + past9;
    }
}

[[gnu::always_inline]] inline std::uint64_t ReadVarint64(const char** p) {
    std::uint64_t value;
    *p = ParseVarint(*p, value);
    return value;
}

[[gnu::always_inline]] inline std::uint32_t ReadVarint32(const char** p) {
    return static_cast<std::uint32_t>(ReadVarint64(p));
}

// Where a packed list of varints goes. The runtime's packed reader looks its
// per-chunk loop up by this type, so the overload below is the one it runs.
template <class T>
struct PackedVarints {
    google::protobuf::RepeatedField<T>* field;
    void operator()(std::uint64_t value) const { field->Add(static_cast<T>(value)); }
};

// The runtime's chunk loop with the inline varint read. It runs only where the
// runtime's would (at most sixteen bytes from a readable end), so the read
// stays inside the buffer as the runtime's does.
template <class T>
const char* ReadPackedVarintArray(const char* ptr, const char* end, PackedVarints<T> add) {
    while (ptr < end) {
        std::uint64_t value;
        ptr = ParseVarint(ptr, value);
        if (ptr == nullptr) return nullptr;
        add(value);
    }
    return ptr;
}

// Varints in [p, end): the bytes that end one.
inline int CountVarintEnds(const char* p, const char* end) {
    int count = 0;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        // The ends' flags summed by one multiply: a popcount without the
        // instruction is a library call here.
        count += static_cast<int>((((~word & 0x8080808080808080ull) >> 7) * 0x0101010101010101ull) >> 56);
    }
    for (; p < end; ++p) count += static_cast<unsigned char>(*p) < 0x80;
    return count;
}

// A packed list whose bytes all lie before the end the context can read is
// counted first, so the list grows once instead of doubling through it.
template <class T>
inline const char* ReadPacked(google::protobuf::RepeatedField<T>* field, const char* ptr,
                              google::protobuf::internal::ParseContext* ctx) {
    const char* p = ptr;
    const int size = google::protobuf::internal::ReadSize(&p);
    if (p != nullptr && size > 0 && ctx->DataAvailable(p + (size - 1))) {
        const int count = CountVarintEnds(p, p + size);
        if (field->size() + count > field->Capacity()) field->Reserve(field->size() + count);
    }
    return ctx->ReadPackedVarint(ptr, PackedVarints<T>{field});
}

// A length-delimited text or byte field, as the runtime's greedy reader takes it.
[[gnu::always_inline]] inline const char* ReadString(std::string* s, const char* ptr,
                                                     google::protobuf::internal::ParseContext* ctx) {
    const int size = google::protobuf::internal::ReadSize(&ptr);
    if (ptr == nullptr) return nullptr;
    return ctx->ReadString(ptr, size, s);
}

// A singular text or byte field. Where its whole value lies before the end
// the context can read and the field holds no string yet, the arena string is
// made from the wire bytes at once, and `present` sets what the generated
// accessor would; the runtime's Mutable makes an empty one and assigns to it,
// twice the work. Otherwise `mutableField`, that accessor, gives the string
// to read into.
template <class Present, class Mutable>
[[gnu::always_inline]] inline std::string* ReadStringField(google::protobuf::internal::ArenaStringPtr* field,
                                                           google::protobuf::Arena* arena, const char** ptr,
                                                           google::protobuf::internal::ParseContext* ctx,
                                                           Present present, Mutable mutableField) {
    const char* p = *ptr;
    const int size = google::protobuf::internal::ReadSize(&p);
    if (arena != nullptr && p != nullptr && size > 0 && field->IsDefault() &&
        ctx->DataAvailable(p + (size - 1))) {
        google::protobuf::internal::TaggedStringPtr made;
        std::string* s = made.SetMutableArena(
            google::protobuf::Arena::Create<std::string>(arena, p, static_cast<std::size_t>(size)));
        field->UnsafeSetTaggedPointer(made);
        present();
        *ptr = p + size;
        return s;
    }
    std::string* s = mutableField();
    *ptr = ReadString(s, *ptr, ctx);
    return s;
}

// A byte's row of the well-formed UTF-8 automaton: for each state, at six
// bits times its number, the state it leads to, itself stored as six times
// its number so that it is the shift of the next byte's lookup. States: 0
// between characters, 1 refused (it stays), 2 to 4 one to three continuation
// bytes to come, and the four leads whose second byte has a narrower range
// (E0, ED, F0, F4).
inline constexpr auto kUtf8Rows = [] {
    constexpr int kRefused = 1, kTail1 = 2, kTail2 = 3, kTail3 = 4, kE0 = 5, kED = 6, kF0 = 7, kF4 = 8;
    const auto next = [](int state, unsigned byte) {
        const auto within = [byte](unsigned low, unsigned high) { return byte >= low && byte <= high; };
        switch (state) {
            case 0:
                if (byte < 0x80) return 0;
                if (within(0xC2, 0xDF)) return kTail1;
                if (byte == 0xE0) return kE0;
                if (byte == 0xED) return kED;
                if (within(0xE1, 0xEF)) return kTail2;
                if (byte == 0xF0) return kF0;
                if (byte == 0xF4) return kF4;
                if (within(0xF1, 0xF3)) return kTail3;
                return kRefused;
            case kTail1:
                return within(0x80, 0xBF) ? 0 : kRefused;
            case kTail2:
                return within(0x80, 0xBF) ? kTail1 : kRefused;
            case kTail3:
                return within(0x80, 0xBF) ? kTail2 : kRefused;
            case kE0:
                return within(0xA0, 0xBF) ? kTail1 : kRefused;
            case kED:
                return within(0x80, 0x9F) ? kTail1 : kRefused;
            case kF0:
                return within(0x90, 0xBF) ? kTail2 : kRefused;
            case kF4:
                return within(0x80, 0x8F) ? kTail2 : kRefused;
            default:
                return kRefused;
        }
    };
    std::array<std::uint64_t, 256> rows{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (int state = 0; state <= kF4; ++state)
            rows[byte] |= std::uint64_t(next(state, byte) * 6) << (state * 6);
    return rows;
}();

// Well-formed UTF-8 as Unicode defines it: no overlong form, no surrogate,
// nothing past U+10FFFF. The runtime's check accepts all of it; what this
// refuses is left to the runtime to judge. One lookup and shift a byte and no
// branch on its value: text that mixes one-, two- and three-byte characters
// defeats any branch on the lead.
inline bool WellFormedUtf8(const unsigned char* p, std::size_t n) {
    std::uint64_t state = 0;
    for (std::size_t i = 0; i < n; ++i) state = (kUtf8Rows[p[i]] >> state) & 63;
    return state == 0;
}

// Whether no byte of [p, p + n) has its high bit set, by loads that overlap
// rather than a loop over a short tail.
inline bool AllAscii(const char* p, std::size_t n) {
    const auto load = [p](std::size_t at, auto word) {
        std::memcpy(&word, p + at, sizeof word);
        return std::uint64_t{word};
    };
    std::uint64_t high = 0;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) high |= load(i, std::uint64_t{});
        high |= load(n - 8, std::uint64_t{});
    } else if (n >= 4) {
        high = load(0, std::uint32_t{}) | load(n - 4, std::uint32_t{});
    } else if (n > 0) {
        high = load(0, std::uint8_t{}) | load(n / 2, std::uint8_t{}) | load(n - 1, std::uint8_t{});
    }
    return (high & 0x8080808080808080ull) == 0;
}

// True on a thread while it decodes something whose text is kept as sent,
// whatever its bytes (a reply: it never fails for what its text holds).
inline thread_local bool keepTextAsSent = false;

// Plain ASCII is valid UTF-8 and needs no scan, nor does well-formed text;
// any other gets the runtime's check, with its log line on failure.
inline bool VerifyUtf8(const std::string* s, const char* field) {
    return keepTextAsSent || AllAscii(s->data(), s->size()) ||
           WellFormedUtf8(reinterpret_cast<const unsigned char*>(s->data()), s->size()) ||
           google::protobuf::internal::VerifyUTF8(*s, field);
}

// The concrete type's parser, called without the virtual hop.
template <class M>
struct DirectParse {
    M* message;
    const char* _InternalParse(const char* ptr, google::protobuf::internal::ParseContext* ctx) {
        return message->M::_InternalParse(ptr, ctx);
    }
};

// The context's nested-message step inline: length, limit, then the depth
// through the group step, the only public one that spends it. That step ends
// by taking the last tag as an end-group of number 0, which holds exactly
// when the message ended at its limit, as the nested step requires. It also
// counts a group level, which only a parse from a CodedInputStream that must
// end on a 0 or end-group tag reads; this code makes none.
template <class M>
[[gnu::always_inline]] inline const char* ParseMessage(google::protobuf::internal::ParseContext* ctx,
                                                       M* message, const char* ptr) {
    const int size = static_cast<int>(google::protobuf::internal::ReadSize(&ptr));
    if (ptr == nullptr) return nullptr;
    const int old = ctx->PushLimit(ptr, size);
    DirectParse<M> direct{message};
    ptr = ctx->ParseGroup(&direct, ptr, 0);
    if (ptr == nullptr || !ctx->PopLimit(old)) return nullptr;
    return ptr;
}

// A field's tag as its bytes on the wire, to be matched in one load.
struct WireTag {
    std::uint64_t bytes = 0;
    std::uint64_t mask = 0;
    int size = 1;
};

inline WireTag EncodeTag(std::uint32_t tag) {
    WireTag wire;
    int shift = 0;
    for (; tag >= 0x80; tag >>= 7, shift += 8, ++wire.size)
        wire.bytes |= std::uint64_t{(tag & 0x7f) | 0x80} << shift;
    wire.bytes |= std::uint64_t{tag} << shift;
    wire.mask = (std::uint64_t{1} << (shift + 8)) - 1;  // a tag has at most five bytes
    return wire;
}

// Whether the tag starts at p, where the context could read: the eight-byte
// load stays inside the sixteen readable bytes past it, as ParseVarint's does.
[[gnu::always_inline]] inline bool TagAt(const char* p, WireTag tag) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, p, sizeof word);
    } else {
        for (int i = 0; i < 8; ++i) word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    }
    return (word & tag.mask) == tag.bytes;
}

// Elements of a run of one repeated message field from `ptr` (the first's
// length) that the parse loop below takes in one go: each that starts before
// the context's data runs out and carries the tag. A guess only in that the
// parse may stop earlier on bad input, or go on past a buffer's end.
inline int CountRun(google::protobuf::internal::ParseContext* ctx, const char* ptr, WireTag tag) {
    const char* const limit = ptr + ctx->BytesUntilLimit(ptr);
    int count = 0;
    for (const char* p = ptr;;) {
        ++count;
        const std::uint32_t size = google::protobuf::internal::ReadSize(&p);
        if (p == nullptr || static_cast<std::ptrdiff_t>(size) > limit - p) return count;
        p += size;
        if (!ctx->DataAvailable(p) || !TagAt(p, tag)) return count;
        p += tag.size;
    }
}

// The generated classes' arena constructor is the runtime's alone; the build's
// rewrite of their headers makes this a friend of each, so a run's elements
// can be made in place as the runtime's arena path makes one.
struct RunElements {
    template <class M>
    static M* Make(void* at, google::protobuf::Arena* arena) {
        return ::new (at) M(arena);
    }
};

// The generated loop over a run of one repeated message field, its tag just
// read, with the run counted first so the list grows once. Returns where the
// generated loop's own checks then end it, or null on failure, as its
// per-element parse does.
//
// On an arena the run's elements share one allocation. That is what the
// runtime's per-element path leaves behind too: arena messages skip their
// destructors and are never freed one by one (a list on an arena drops or
// copies, never deletes), so nothing tells the two apart. A list holding
// cleared elements takes the runtime's path, which reuses them, as does a
// list on the heap, whose elements it deletes one by one.
template <class M>
const char* ParseRun(google::protobuf::internal::ParseContext* ctx,
                     google::protobuf::RepeatedPtrField<M>* field, const char* ptr, std::uint32_t tag) {
    const WireTag wire = EncodeTag(tag);
    google::protobuf::Arena* const arena = field->GetArena();
    if constexpr (google::protobuf::Arena::is_destructor_skippable<M>::value && alignof(M) <= 8) {
        if (arena != nullptr && field->ClearedCount() == 0) {
            M* next = nullptr;
            M* end = nullptr;
            for (;;) {
                // A run that goes on past the buffer the count could see (a
                // chunked stream's, or a flat input's last sixteen bytes) is
                // counted again from there.
                if (next == end) {
                    const int count = CountRun(ctx, ptr, wire);
                    if (field->size() + count > field->Capacity()) field->Reserve(field->size() + count);
                    next =
                        static_cast<M*>(arena->AllocateAligned(sizeof(M) * static_cast<std::size_t>(count)));
                    end = next + count;
                }
                M* element = RunElements::Make<M>(next++, arena);
                field->UnsafeArenaAddAllocated(element);
                ptr = ParseMessage(ctx, element, ptr);
                if (ptr == nullptr || !ctx->DataAvailable(ptr) || !TagAt(ptr, wire)) return ptr;
                ptr += wire.size;
            }
        }
    }
    if (field->size() == field->Capacity()) field->Reserve(field->size() + CountRun(ctx, ptr, wire));
    for (;;) {
        ptr = ParseMessage(ctx, field->Add(), ptr);
        if (ptr == nullptr || !ctx->DataAvailable(ptr) || !TagAt(ptr, wire)) return ptr;
        ptr += wire.size;
    }
}

}  // namespace App::Runtime::Protocol::Wire
