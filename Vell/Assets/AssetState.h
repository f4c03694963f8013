#pragma once
// The catalog's internal books; only Vell/Assets includes this.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Vell/Assets/Assets.h"

namespace Vell::Detail {

struct Resident {
    Ref<Object> object;
    int refs = 0;
    bool loading = false;
    ResourceLocation location;
    std::vector<std::function<void(const Ref<Object>&, const std::string&)>> waiting;
};

struct AssetState {
    using ObjectCallback = std::function<void(const Ref<Object>&, const std::string&)>;

    std::shared_ptr<IAssetProvider> provider;
    std::vector<std::shared_ptr<ResourceLocator>> locators;
    std::map<std::string, Resident, std::less<>> resident;
    std::vector<std::function<void()>> deferred;
    std::function<std::string(const ResourceLocation&)> transform;
    RemoteContentSource remote;
    std::optional<Catalog> fetched;  // the remote catalog of the last check, until applied
    Event<std::string, std::function<void(Ref<SpriteAtlas>)>> atlasRequested;

    void Reset();
    void Defer(std::function<void()> action);
    ResourceLocation Transformed(ResourceLocation location) const;
    std::vector<ResourceLocation> Locate(std::string_view key) const;

    // One reference to the location's object for the callback: a resident object
    // at once, else after one provider load shared by every waiter.
    void Acquire(const ResourceLocation& location, ObjectCallback callback);
    void Served(const std::string& key, Ref<Object> object, std::string error);
    void ReleaseObject(const std::string& key);
};

AssetState& Assets();
void PumpAssets();

}  // namespace Vell::Detail
