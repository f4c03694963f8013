#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Assets/Catalog.h"

namespace Vell {

// Where one catalog entry's content is: its internal id (the file, after the
// catalog's location hook), its primary key (the address) and the entry.
struct ResourceLocation {
    std::string internalId;
    std::string primaryKey;
    std::shared_ptr<const Catalog> catalog;  // keeps `entry` alive
    const CatalogEntry* entry = nullptr;

    const std::string& kind() const { return entry->kind; }
    // Whether the location stands for a bundle to fetch (remote content).
    bool IsBundleRequest() const { return entry && entry->remote; }
    bool operator==(const ResourceLocation& o) const {
        return entry == o.entry && internalId == o.internalId;
    }
};

// One loaded catalog: its keys (addresses, GUIDs and labels, in catalog order,
// each once) and the locations a key names.
class ResourceLocator {
public:
    ResourceLocator(std::string id, std::shared_ptr<const Catalog> catalog);

    const std::string& LocatorId() const { return id_; }
    const std::vector<std::string>& Keys() const { return keys_; }
    // False when the key names nothing here.
    bool Locate(std::string_view key, std::vector<ResourceLocation>& out) const;
    const std::shared_ptr<const Catalog>& catalog() const { return catalog_; }

private:
    std::string id_;
    std::shared_ptr<const Catalog> catalog_;
    std::vector<std::string> keys_;
};

}  // namespace Vell
