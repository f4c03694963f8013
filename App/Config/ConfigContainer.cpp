#include "App/Config/ConfigContainer.h"

#include <cstdint>

#include "Vell/Core/Text/Escape.h"

namespace cfg {

namespace {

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

BlockMap ParseContainer(SharedBytes bytes) {
    if (!bytes) throw TableFormatError("no container bytes");
    Cursor in(*bytes);
    const std::int32_t count = in.Int32("the block count");
    in.Int32("the header word");
    BlockMap blocks;
    blocks.reserve(static_cast<std::size_t>(count > 0 ? std::min(count, 4096) : 0));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint32_t nameLength = in.NameLength();
        const std::size_t nameAt = in.Take(nameLength, "container ends inside a block name");
        std::string name(reinterpret_cast<const char*>(bytes->data() + nameAt), nameLength);
        // A damaged name may hold any byte; messages show it escaped.
        const std::string shown = "block \"" + Vell::Text::EscapeBytes(name) + "\"";
        const std::int32_t length = in.Int32("a block length");
        if (length < 0) throw TableFormatError(shown + " has a negative length");
        const std::size_t at = in.Take(static_cast<std::size_t>(length),
                                       (shown + " runs past the end of the container").c_str());
        if (blocks.contains(name)) throw TableFormatError("duplicate " + shown);
        blocks.emplace(std::move(name), Block{bytes, at, static_cast<std::size_t>(length)});
    }
    if (in.Left() > 0)
        throw TableFormatError("container has " + std::to_string(in.Left()) + " bytes after its last block");
    return blocks;
}

}  // namespace cfg
