#include "Oru/Core/Utils/NetUtil.h"

#include "Vell/Core/Exception.h"
#include "Vell/Platform/Net/Host.h"

namespace Oru::Core::Utils {

namespace {
std::string OrFail(std::optional<std::string> address) {
    if (!address) throw Vell::InvalidOperationError("Sequence contains no matching element");
    return std::move(*address);
}
}  // namespace

std::string NetUtil::GetLocalIPv4() {
    return OrFail(Vell::Host::FirstIPv4Address());
}

std::string NetUtil::GetLocalIPv6() {
    return OrFail(Vell::Host::FirstIPv6Address());
}

}  // namespace Oru::Core::Utils
