#pragma once
// The catalog's internal books; only Vell/Assets includes this.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Vell/Assets/Assets.h"
#include "Vell/Core/InlineFunction.h"

namespace Vell::Detail {

// Hears the address, the object (unset on failure) and the error. In place:
// a load waiting for its object holds no storage of its own.
using ObjectCallback = InlineFunction<void(const std::string&, const Ref<Object>&, const std::string&)>;

// One address's books. They outlive the object: released to no holder, the
// entry stays empty with its location, and a load of it again reuses them.
struct Resident {
    Ref<Object> object;
    int refs = 0;
    bool loading = false;
    // Tells the provider's answer to this entry's load under way.
    std::uint32_t serial = 0;
    ResourceLocation location;
    std::vector<ObjectCallback> waiting;
};

struct AssetState {
    std::shared_ptr<IAssetProvider> provider;
    std::vector<std::shared_ptr<ResourceLocator>> locators;
    std::map<std::string, Resident, std::less<>> resident;
    std::vector<std::function<void()>> deferred;
    std::function<std::string(const ResourceLocation&)> transform;
    RemoteContentSource remote;
    std::optional<Catalog> fetched;  // the remote catalog of the last check, until applied
    Event<std::string, std::function<void(Ref<SpriteAtlas>)>> atlasRequested;
    std::uint32_t nextSerial = 0;

    void Reset();
    void Defer(std::function<void()> action);
    ResourceLocation Transformed(ResourceLocation location) const;
    std::vector<ResourceLocation> Locate(std::string_view key) const;

    // One reference to the location's object for the callback: a resident object
    // at once, else after one provider load shared by every waiter.
    void Acquire(const ResourceLocation& location, ObjectCallback callback);
    void Served(std::uint32_t serial, Ref<Object> object, std::string error);
    void ReleaseObject(const std::string& key);
};

AssetState& Assets();
void PumpAssets();

}  // namespace Vell::Detail
