/*
 * Builds a message type's key by walking outward through its containing types and then putting the
 * file's namespace in front.
 */
#include "App/Protobuf/TypeKey.h"

#include <google/protobuf/descriptor.pb.h>

namespace App::Runtime::Protocol {

std::string TypeKey(const google::protobuf::Descriptor& type) {
    // C# puts a nested type under "<Outer>.Types.<Inner>".
    std::string path = type.name();
    // Each step prepends one level: C inside B inside A becomes "B.Types.C", then
    // "A.Types.B.Types.C".
    for (const auto* outer = type.containing_type(); outer != nullptr; outer = outer->containing_type()) {
        path = outer->name() + ".Types." + path;
    }
    const auto& options = type.file()->options();
    // The proto package stands in when no C# namespace is set; if that is empty too, the key is
    // the bare path with no leading dot.
    const std::string& space =
        options.has_csharp_namespace() ? options.csharp_namespace() : type.file()->package();
    return space.empty() ? path : space + "." + path;
}

}  // namespace App::Runtime::Protocol
