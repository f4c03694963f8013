#include "Oru/Core/Utils/SecurityUtil.h"

#include "Vell/Core/Crypto/Md5.h"

namespace Oru::Core::Utils {

std::string SecurityUtil::MD5(std::string_view input) {
    return Vell::Md5::Hex(input);
}

std::string SecurityUtil::MD5(std::span<const std::uint8_t> input) {
    return Vell::Md5::Hex(input);
}

}  // namespace Oru::Core::Utils
