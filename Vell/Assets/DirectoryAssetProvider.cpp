#include "Vell/Assets/DirectoryAssetProvider.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Core/Guard.h"

namespace Vell {
namespace {

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DirectoryAssetProvider::ReadFile(const CatalogEntry& entry,
                                                                          std::string_view file) const {
    if (!Catalog::IsSafeRelativePath(file)) return std::nullopt;
    // Downloaded content lives in the cache under its hash; everything else in the content folder.
    if (entry.remote && !entry.hash.empty() && file == entry.file)
        return ReadBytes(Assets::ContentCacheFolder() / entry.hash);
    return ReadBytes(root_ / std::filesystem::path(std::string(file)));
}

void DirectoryAssetProvider::Provide(const ResourceLocation& location, Done done) {
    pending_.push_back({location, std::move(done)});
}

Ref<Object> DirectoryAssetProvider::TakeKept(const ResourceLocation& location) {
    // A downloaded file of another hash is other content under the same name.
    const CatalogEntry& entry = *location.entry;
    const auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
        return k.file == location.internalId && k.kind == entry.kind && k.hash == entry.hash;
    });
    if (it == kept_.end()) return {};
    Ref<Object> object = std::move(it->object);
    kept_.erase(it);
    return object.IsAlive() ? object : Ref<Object>{};
}

void DirectoryAssetProvider::Unload(const ResourceLocation& location, const Ref<Object>& object) {
    if (!object.IsAlive() || location.entry == nullptr) return;
    (void)TakeKept(location);
    if (kept_.size() >= kKeptEntries) kept_.erase(kept_.begin());
    kept_.push_back({location.internalId, location.entry->kind, location.entry->hash, object});
}

void DirectoryAssetProvider::Forget(const ResourceLocation& location) {
    if (location.entry != nullptr) (void)TakeKept(location);
}

void DirectoryAssetProvider::Pump() {
    auto batch = std::move(pending_);
    pending_.clear();
    for (Pending& p : batch) {
        const CatalogEntry& entry = *p.location.entry;
        Ref<Object> object = TakeKept(p.location);
        std::string error;
        if (object.IsSet()) {
            Guard([&] { p.done(std::move(object), std::move(error)); });
            continue;
        }
        // The internal id may have been remapped by the location hook; it is still catalog-relative.
        if (std::optional<std::vector<std::uint8_t>> bytes = ReadFile(entry, p.location.internalId)) {
            try {
                object = AssetDecoders::Decode(*bytes, p.location, [this, &entry](std::string_view file) {
                    return ReadFile(entry, file);
                });
            } catch (const std::exception& e) {
                error = e.what();
            }
        } else {
            error = "Asset \"" + p.location.primaryKey + "\": its file \"" + p.location.internalId +
                    "\" cannot be read";
        }
        Guard([&] { p.done(std::move(object), std::move(error)); });
    }
}

}  // namespace Vell
