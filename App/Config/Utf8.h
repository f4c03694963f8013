#pragma once
#include <cstddef>
#include <string>

namespace cfg {

// UTF-8 with every ill-formed sequence replaced by U+FFFD.
std::string DecodeUtf8(const char* data, std::size_t size);

}  // namespace cfg
