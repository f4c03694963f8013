/*
 * Holds the non-template helpers of the map templates: decimal text for integer keys, and the
 * errors for a duplicate key, a missing key and a change during iteration.
 */
#include "Vell/Lang/OrderedMap.h"

namespace Vell::Lang::Detail {

std::string KeyTextOf(std::int64_t key) {
    return std::to_string(key);
}
std::string KeyTextOf(std::uint64_t key) {
    return std::to_string(key);
}

void ThrowDuplicateKey(const std::string& keyText) {
    throw ArgumentError("An item with the same key has already been added. Key: " + keyText);
}

void ThrowKeyNotFound(const std::string& keyText) {
    throw KeyNotFoundError::ForKey(keyText);
}

void ThrowModifiedDuringEnumeration() {
    throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
}

}  // namespace Vell::Lang::Detail
