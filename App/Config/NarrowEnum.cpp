#include "App/Config/NarrowEnum.h"

#include <string>

#include "App/Config/TableFormatError.h"
#include "Vell/Core/Log.h"

namespace cfg {

void ThrowEnumOutOfRange(std::int32_t value, const char* name) {
    throw TableFormatError("value " + std::to_string(value) + " does not fit enum " + name);
}

void LogEnumOutOfRange(std::int64_t value, const char* name) {
    Vell::Log::Warning("value " + std::to_string(value) + " does not fit enum " + name + "; read as none");
}

}  // namespace cfg
