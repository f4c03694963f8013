/*
 * Loads resources by path from one process-wide state: a catalog, a file provider and a cache of
 * decoded objects keyed by address. SetRoot must come first; until then loads give empty handles.
 * Single, folder and deferred loads all end in Read, which fills the cache, and an engine reset
 * empties the whole state.
 */
#include "Vell/Assets/Resources.h"

#include <map>
#include <memory>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Assets/AssetState.h"
#include "Vell/Assets/DirectoryAssetProvider.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace Vell {
namespace {

struct ResourceState {
    std::shared_ptr<const Catalog> catalog;
    std::unique_ptr<DirectoryAssetProvider> files;
    std::map<std::string, Ref<Object>, std::less<>> loaded;
};

ResourceState& State() {
    static ResourceState s;
    // The static initialiser registers the reset hook once, on first use, however often State is
    // called.
    static const bool hooked = [] {
        Engine::AddResetHook([] { State() = ResourceState{}; });
        return true;
    }();
    (void)hooked;
    return s;
}

Ref<Object> Read(const CatalogEntry& e) {
    ResourceState& s = State();
    if (auto it = s.loaded.find(e.address); it != s.loaded.end()) return it->second;
    const ResourceLocation location{e.file, e.address, s.catalog, &e};
    std::optional<std::vector<std::uint8_t>> bytes = s.files->ReadFile(e, e.file);
    // Failures are not cached, so the next load tries the file again and logs again.
    if (!bytes) {
        Log::Warning("Resource \"" + e.address + "\" cannot be read");
        return {};
    }
    try {
        // The callback lets the decoder read further files through the same entry and provider.
        Ref<Object> o = AssetDecoders::Decode(
            *bytes, location, [&e](std::string_view f) { return State().files->ReadFile(e, f); });
        s.loaded[e.address] = o;
        return o;
    } catch (const std::exception& ex) {
        Log::Warning(ex.what());
        return {};
    }
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    // Loaded before the state is touched, so a throw leaves the old root working.
    auto catalog = std::make_shared<const Catalog>(Catalog::Load(root / "catalog.json"));
    ResourceState& s = State();
    s.catalog = std::move(catalog);
    s.files = std::make_unique<DirectoryAssetProvider>(root);
    // Cached objects came from the previous root and could share addresses with the new one.
    s.loaded.clear();
}

Ref<Object> Resources::LoadObject(std::string_view path) {
    ResourceState& s = State();
    if (!s.catalog) return {};
    const CatalogEntry* e = s.catalog->Find(path);
    return e ? Read(*e) : Ref<Object>{};
}

std::vector<Ref<Object>> Resources::LoadAllObjects(std::string_view folder) {
    std::vector<Ref<Object>> out;
    ResourceState& s = State();
    if (!s.catalog) return out;
    std::string prefix(folder);
    // The slash stops partial names from matching: "Audio" becomes "Audio/", which takes
    // "Audio/Click" but not "AudioExtra/Click". An empty folder stays empty and matches every
    // address.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const CatalogEntry& e : s.catalog->entries())
        if (e.address.rfind(prefix, 0) == 0)
            if (Ref<Object> o = Read(e); o.IsSet()) out.push_back(o);
    return out;
}

void Resources::UnloadAsset(const Ref<Object>& asset) {
    auto& loaded = State().loaded;
    // The cache is keyed by address, so finding an object means a scan by value; an object not in
    // it changes nothing.
    for (auto it = loaded.begin(); it != loaded.end(); ++it)
        if (it->second == asset) {
            loaded.erase(it);
            return;
        }
}

std::shared_ptr<AsyncOperationBase> Resources::StartLoad(std::string_view path, std::type_index type) {
    auto op = std::make_shared<AsyncOperation>(type, "ResourceLoad");
    // The path is copied because the caller's view may be gone when the deferred call runs.
    Detail::Assets().Defer([op, key = std::string(path)] {
        // Skips the read when nobody holds the operation any more.
        if (op->ReferenceCount() <= 0) return;
        Ref<Object> o = LoadObject(key);
        if (o.IsSet())
            op->Complete(o, {}, true, {});
        else
            op->Complete({}, {}, false, "The resource \"" + key + "\" is not there");
    });
    return op;
}

}  // namespace Vell
