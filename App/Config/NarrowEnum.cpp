/*
 * Logs the warning for a value that EnumOrNone found outside the enum's range.
 */
#include "App/Config/NarrowEnum.h"

#include <string>

#include "Vell/Core/Log.h"

namespace cfg {

void LogEnumOutOfRange(std::int64_t value, const char* name) {
    Vell::Log::Warning("value " + std::to_string(value) + " does not fit enum " + name + "; read as none");
}

}  // namespace cfg
