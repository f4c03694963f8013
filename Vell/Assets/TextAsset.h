#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Vell/Core/Object.h"

namespace Vell {

// A text or binary file from the catalog, kept as its raw bytes.
class TextAsset : public Object {
public:
    explicit TextAsset(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Vell
