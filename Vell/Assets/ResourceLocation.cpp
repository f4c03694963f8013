/*
 * Collects a catalog's distinct keys once at construction; lookups go to the catalog itself, not
 * to that list.
 */
#include "Vell/Assets/ResourceLocation.h"

#include <set>

namespace Vell {

ResourceLocator::ResourceLocator(std::string id, std::shared_ptr<const Catalog> catalog)
    : id_(std::move(id)), catalog_(std::move(catalog)) {
    std::set<std::string, std::less<>> seen;
    auto add = [&](const std::string& k) {
        if (!k.empty() && seen.insert(k).second) keys_.push_back(k);
    };
    for (const CatalogEntry& e : catalog_->entries()) {
        add(e.address);
        add(e.guid);
        for (const std::string& l : e.labels) add(l);
    }
}

bool ResourceLocator::Locate(std::string_view key, std::vector<ResourceLocation>& out) const {
    const std::size_t before = out.size();
    auto push = [&](const CatalogEntry& e) {
        out.push_back(ResourceLocation{e.file, e.address, catalog_, &e});
    };
    // Labels are tried only when Find misses, so a key it matches yields one location even if
    // other entries carry it as a label.
    if (const CatalogEntry* e = catalog_->Find(key)) {
        push(*e);
    } else {
        for (const CatalogEntry* l : catalog_->WithLabel(key)) push(*l);
    }
    // Compared with the old size because results are appended to what the caller already had.
    return out.size() > before;
}

}  // namespace Vell
