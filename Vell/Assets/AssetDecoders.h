#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Assets/ResourceLocation.h"
#include "Vell/Core/Object.h"

namespace Vell {

// Turns a catalog file's bytes into its asset object, by the entry's kind.
// Decoders throw FormatError (naming the address) for bad content. A decoder
// that needs a second file (an atlas's texture) reads it through `sibling`,
// which takes a catalog-relative name and returns nothing when it is missing.
class AssetDecoders {
public:
    using ReadSibling = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view file)>;
    using Decoder = std::function<Ref<Object>(const std::vector<std::uint8_t>& bytes,
                                              const ResourceLocation& location, const ReadSibling& sibling)>;

    // Later layers add kinds (the UI adds "prefab").
    static void Register(std::string kind, Decoder decoder);
    static bool Has(std::string_view kind);
    static Ref<Object> Decode(const std::vector<std::uint8_t>& bytes, const ResourceLocation& location,
                              const ReadSibling& sibling);
};

}  // namespace Vell
