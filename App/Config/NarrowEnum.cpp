#include "App/Config/NarrowEnum.h"

#include <string>

#include "App/Config/TableFormatError.h"

namespace cfg {

void ThrowEnumOutOfRange(std::int32_t value, const char* name) {
    throw TableFormatError("value " + std::to_string(value) + " does not fit enum " + name);
}

}  // namespace cfg
