#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Assets/Catalog.h"
#include "Vell/Assets/ResourceLocation.h"

namespace Vell {

// The catalog a prefab is being built from: assets its fields name by address
// (a graphic's material) are read from it during the build. Builds run whole
// on the main thread, so the build in progress is the only one; outside a
// catalog load there is none.
class PrefabCatalog {
    struct Source {
        const ResourceLocation* location = nullptr;
        const AssetDecoders::ReadSibling* files = nullptr;
    };

public:
    class Scope {
    public:
        Scope(const ResourceLocation& location, const AssetDecoders::ReadSibling& files)
            : previous_(std::exchange(Current(), Source{&location, &files})) {}
        ~Scope() { Current() = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Source previous_;
    };

    // The file of the asset at `address`; none when the catalog holds no such
    // asset of `kind`, or no catalog load is running.
    static std::optional<std::vector<std::uint8_t>> Read(std::string_view address, std::string_view kind) {
        const Source& s = Current();
        if (s.location == nullptr || !s.location->catalog || s.files == nullptr || !*s.files) return std::nullopt;
        const CatalogEntry* entry = s.location->catalog->Find(address);
        if (entry == nullptr || entry->kind != kind || entry->file.empty()) return std::nullopt;
        return (*s.files)(entry->file);
    }

private:
    static Source& Current() {
        static Source current;
        return current;
    }
};

}  // namespace Vell
