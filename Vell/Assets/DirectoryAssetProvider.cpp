/*
 * Queues loads in Provide and serves them in Pump, which passes each one to Serve. Serve first
 * tries the objects that Unload put in kept_; failing that, it reads the file, has it decoded, and
 * hands the object or an error text to the load's callback. The slots of pending_, batch_ and
 * kept_ are reused, so a slot that exists is not necessarily in use: pendingCount_ and IsSet on
 * the kept object tell.
 */
#include "Vell/Assets/DirectoryAssetProvider.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Core/Guard.h"

namespace Vell {
namespace {

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Only a file that cannot be opened gives nothing; an empty file gives an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Only the entry's own file comes from the cache. For a remote entry whose file is "a.json", a
// request for "b.png" is read under root_. A missing cache file does not fall back to root_.
std::optional<std::vector<std::uint8_t>> DirectoryAssetProvider::ReadFile(const CatalogEntry& entry,
                                                                          std::string_view file) const {
    if (!Catalog::IsSafeRelativePath(file)) return std::nullopt;
    // Downloaded content lives in the cache under its hash; everything else in the content folder.
    if (entry.remote && !entry.hash.empty() && file == entry.file)
        return ReadBytes(Assets::ContentCacheFolder() / entry.hash);
    return ReadBytes(root_ / std::filesystem::path(std::string(file)));
}

void DirectoryAssetProvider::Provide(const ResourceLocation& location, Done done) {
    // Slots past pendingCount_ are left over from earlier batches. With five slots and two loads
    // waiting, the third slot is overwritten; with two slots and two waiting, the vector grows.
    if (pendingCount_ < pending_.size()) {
        Pending& p = pending_[pendingCount_];
        p.location = location;
        p.done = std::move(done);
    } else {
        pending_.push_back({location, std::move(done)});
    }
    ++pendingCount_;
}

DirectoryAssetProvider::Kept* DirectoryAssetProvider::FindKept(const ResourceLocation& location) {
    // A downloaded file of another hash is other content under the same name.
    const CatalogEntry& entry = *location.entry;
    // This may find a slot whose object is gone, so TakeKept checks IsSet. The pointer returned is
    // good until kept_ next grows.
    const auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
        return k.file == location.internalId && k.kind == entry.kind && k.hash == entry.hash;
    });
    return it == kept_.end() ? nullptr : &*it;
}

Ref<Object> DirectoryAssetProvider::TakeKept(const ResourceLocation& location) {
    Kept* k = FindKept(location);
    if (k == nullptr || !k->object.IsSet()) return {};
    // The object leaves its slot, so one kept object answers one load. If it was destroyed while
    // kept, the result is an empty Ref and Serve decodes the file again.
    Ref<Object> object = std::move(k->object);
    k->object = {};
    return object.IsAlive() ? object : Ref<Object>{};
}

void DirectoryAssetProvider::Unload(const ResourceLocation& location, const Ref<Object>& object) {
    if (!object.IsAlive() || location.entry == nullptr) return;
    // The slot of the same content is reused first, so each combination of file, kind and hash has
    // at most one slot.
    Kept* slot = FindKept(location);
    if (slot == nullptr && kept_.size() < kKeptEntries) slot = &kept_.emplace_back();
    if (slot == nullptr) {
        // A free slot, else the one kept longest.
        slot = &*std::min_element(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) {
            return a.object.IsSet() == b.object.IsSet() ? a.when < b.when : !a.object.IsSet();
        });
    }
    slot->file.assign(location.internalId);
    slot->kind.assign(location.entry->kind);
    slot->hash.assign(location.entry->hash);
    slot->object = object;
    slot->when = ++unloads_;
}

void DirectoryAssetProvider::Forget(const ResourceLocation& location) {
    if (location.entry != nullptr) (void)TakeKept(location);
}

void DirectoryAssetProvider::Pump() {
    // Loads asked for while this batch is served wait for the next pump.
    if (pumping_) return;
    pumping_ = true;
    // A callback may call Provide, which can grow pending_. Serving from batch_ keeps the
    // reference p valid, and the zeroed count lets new loads fill the slots from the start.
    std::swap(pending_, batch_);
    const std::size_t count = std::exchange(pendingCount_, 0);
    for (std::size_t i = 0; i < count; ++i) {
        Pending& p = batch_[i];
        Serve(p);
        // The slot keeps its texts' storage, not the catalog or the callback.
        p.location.catalog.reset();
        p.location.entry = nullptr;
        p.done = nullptr;
    }
    pumping_ = false;
}

void DirectoryAssetProvider::Serve(Pending& p) {
    const CatalogEntry& entry = *p.location.entry;
    Ref<Object> object = TakeKept(p.location);
    std::string error;
    if (!object.IsSet()) {
        // The internal id may have been remapped by the location hook; it is still catalog-relative.
        if (std::optional<std::vector<std::uint8_t>> bytes = ReadFile(entry, p.location.internalId)) {
            try {
                // The decoder can ask for further files of the same entry through this reader,
                // under the same path check and cache rule.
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
    }
    Guard([&] { p.done(std::move(object), std::move(error)); });
}

}  // namespace Vell
