/*
 * Splits a container into named blocks without copying their contents. ParseContainer walks the
 * bytes once with a Cursor, which throws TableFormatError when a field runs past the end, then
 * sorts the entries so that BlockMap can find names by binary search. Names and blocks are offsets
 * or views into the shared bytes, which each Block keeps alive.
 */
#include "App/Config/ConfigContainer.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "Vell/Core/Text/Escape.h"

namespace cfg {

namespace {

// Keeps pos_ at or below the size, so the subtractions for what is left never wrap. It holds a
// reference, so the bytes must outlive it.
class Cursor {
public:
    explicit Cursor(const Bytes& b) : b_(b) {}

    std::int32_t Int32(const char* what) {
        if (b_.size() - pos_ < 4) throw TableFormatError(std::string("container ends inside ") + what);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{b_[pos_ + i]} << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    // The fifth byte is shifted by 28, so only its low four bits count. A result with bit 31 set
    // is refused as negative.
    std::uint32_t NameLength() {
        std::uint32_t v = 0;
        for (int i = 0; i < 5; ++i) {
            if (pos_ >= b_.size()) throw TableFormatError("container ends inside a block name");
            const std::uint8_t byte = b_[pos_++];
            v |= std::uint32_t{byte & 0x7Fu} << (7 * i);
            if ((byte & 0x80) == 0) {
                if (static_cast<std::int32_t>(v) < 0) throw TableFormatError("negative block name length");
                return v;
            }
        }
        throw TableFormatError("block name length longer than 5 bytes");
    }
    std::size_t Left() const { return b_.size() - pos_; }
    std::size_t Take(std::size_t n, const char* what) {
        // Compared with what is left, since pos_ + n could overflow for a huge n.
        if (n > b_.size() - pos_) throw TableFormatError(what);
        const std::size_t at = pos_;
        pos_ += n;
        return at;
    }

private:
    const Bytes& b_;
    std::size_t pos_ = 0;
};

}  // namespace

BlockMap::const_iterator BlockMap::find(std::string_view name) const {
    auto it = std::lower_bound(blocks_.begin(), blocks_.end(), name,
                               [](const value_type& e, std::string_view n) { return e.first < n; });
    // lower_bound stops at the first name not less than the one sought, which may be a different
    // name.
    return it != blocks_.end() && it->first == name ? it : blocks_.end();
}

const Block& BlockMap::at(std::string_view name) const {
    const auto it = find(name);
    if (it == end()) throw std::out_of_range("no block named " + std::string(name));
    return it->second;
}

BlockMap ParseContainer(SharedBytes bytes) {
    if (!bytes) throw TableFormatError("no container bytes");
    Cursor in(*bytes);
    const std::int32_t count = in.Int32("the block count");
    // Read only to step over it; the value is dropped.
    in.Int32("the header word");
    BlockMap map;
    auto& blocks = map.blocks_;
    // Each block takes at least five bytes.
    if (count > 0) blocks.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), in.Left() / 5));
    std::unordered_set<std::string_view> names;
    // A zero or negative count skips the loop and gives an empty map.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint32_t nameLength = in.NameLength();
        const std::size_t nameAt = in.Take(nameLength, "container ends inside a block name");
        const std::string_view name(reinterpret_cast<const char*>(bytes->data() + nameAt), nameLength);
        // A damaged name may hold any byte; messages show it escaped.
        const auto shown = [&name] { return "block \"" + Vell::Text::EscapeBytes(name) + "\""; };
        const std::int32_t length = in.Int32("a block length");
        if (length < 0) throw TableFormatError(shown() + " has a negative length");
        // A block cut short keeps what remains; its tables fail when they
        // read past it.
        const std::size_t kept = std::min(static_cast<std::size_t>(length), in.Left());
        // This cannot throw, as kept is at most what is left; hence the empty message.
        const std::size_t at = in.Take(kept, "");
        if (!names.insert(name).second) throw TableFormatError("duplicate " + shown());
        blocks.emplace_back(name, Block{bytes, at, kept});
    }
    // Must come last, as find relies on this order. Names are unique by now, so the unstable sort
    // still gives one definite result.
    std::sort(blocks.begin(), blocks.end(),
              [](const BlockMap::value_type& a, const BlockMap::value_type& b) { return a.first < b.first; });
    return map;
}

}  // namespace cfg
