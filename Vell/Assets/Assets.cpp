/*
 * Turns keys into shared, reference-counted objects and hands them out through operations. A load
 * by key finds a catalog entry, then either takes a resident object at once or goes through
 * Acquire to the provider, whose answer comes back to Served and on to the waiting operations. A
 * successful load owns one count on the resident entry, given back when its operation is released;
 * the last one back unloads the object. Scene work and location queries are deferred to the pump
 * at frame start. Everything shares the one state returned by Detail::Assets(), so a provider and
 * catalog must be set before keys resolve.
 */
#include "Vell/Assets/Assets.h"

#include <algorithm>
#include <map>

#include "Vell/Assets/AssetState.h"
#include "Vell/Assets/DirectoryAssetProvider.h"
#include "Vell/Core/BlockPool.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Guard.h"
#include "Vell/Core/SpareStorage.h"

namespace Vell {

namespace Detail {

// The first call builds the state and registers the pump and the reset hook, once. The lambdas
// call Assets() again only when they run later, after both statics are initialized.
AssetState& Assets() {
    static AssetState state;
    static const bool hooked = [] {
        Engine::AddPhaseCallback(FramePhase::FrameStart, 20, [] { PumpAssets(); });
        Engine::AddResetHook([] { Assets().Reset(); });
        return true;
    }();
    (void)hooked;
    return state;
}

// Drops everything without calling the provider's Unload. nextSerial is not set back, so a late
// answer to a load from before the reset cannot match the serial of a newer load.
void AssetState::Reset() {
    provider.reset();
    locators.clear();
    resident.clear();
    deferred.clear();
    transform = nullptr;
    remote = {};
    fetched.reset();
    atlasRequested.Clear();
}

void AssetState::Defer(std::function<void()> action) {
    deferred.push_back(std::move(action));
}

void PumpAssets() {
    AssetState& s = Assets();
    // The provider goes first: work that its completions defer is in the list taken below and
    // still runs in this pump.
    if (s.provider) s.provider->Pump();
    // Work deferred while the pump runs waits for the next frame.
    auto actions = std::move(s.deferred);
    // A moved-from container has no promised content. Clearing it gives actions that defer more
    // work an empty list to add to, while the loop walks its own.
    s.deferred.clear();
    for (auto& a : actions) Guard(a);
}

// Only internalId changes. primaryKey stays as it was, so the resident entry is the same with or
// without a hook.
ResourceLocation AssetState::Transformed(ResourceLocation location) const {
    if (transform) location.internalId = transform(location);
    return location;
}

// Gives the callback one reference to the location's object, or an error and no reference. The
// callback may run before this returns, either because the object is resident or because the
// provider answers inside Provide.
void AssetState::Acquire(const ResourceLocation& location, ObjectCallback callback) {
    Resident& r = resident[location.primaryKey];
    if (r.object.IsSet() && !r.loading) {
        ++r.refs;
        callback(location.primaryKey, r.object, {});
        return;
    }
    // Loads of a key already under way join its list, so three loads in a row cost one Provide
    // call, and Served answers all three.
    r.waiting.push_back(std::move(callback));
    if (r.loading) return;
    r.loading = true;
    r.serial = ++nextSerial;
    // StartLoad by key may pass the entry's own location, which then needs no copy onto itself.
    if (&r.location != &location) r.location = location;
    // By serial, not by key: the answer's callback then holds no copy of the address.
    if (!provider) {
        // Even this failure arrives through Served at a pump, so waiters are answered and the
        // entry is erased in the same way as for a provider's error.
        Defer([serial = r.serial] { Assets().Served(serial, {}, "No asset catalog is in use"); });
        return;
    }
    // The provider may answer inside this call, and a failure then erases the entry. The waiter,
    // flag and serial are therefore set before it, and r is not touched after it.
    provider->Provide(location, [serial = r.serial](Ref<Object> object, std::string error) {
        Assets().Served(serial, std::move(object), std::move(error));
    });
}

void AssetState::Served(std::uint32_t serial, Ref<Object> object, std::string error) {
    const auto it = std::find_if(resident.begin(), resident.end(), [serial](const auto& e) {
        return e.second.loading && e.second.serial == serial;
    });
    // The load is no longer expected, for instance after a reset; the object is dropped and nobody
    // is called.
    if (it == resident.end()) return;
    Resident& r = it->second;
    // The entry is brought to its finished state before any waiter runs, since a waiter may start
    // another load of the same key.
    auto waiting = std::move(r.waiting);
    r.waiting.clear();
    r.loading = false;
    if (!object.IsSet() || !error.empty()) {
        if (error.empty()) error = "The asset \"" + it->first + "\" could not be loaded";
        // Erasing the entry destroys its key, so the waiters get a copy. It goes before they run,
        // so one that tries again starts a fresh load. They receive no reference and have none to
        // give back.
        const std::string key = it->first;
        resident.erase(it);
        for (auto& w : waiting) Guard([&] { w(key, {}, error); });
        return;
    }
    r.object = object;
    // All waiters are counted before the first is called. With two waiters refs is 2; if the first
    // releases at once it drops to 1 and the object stays for the second. Counting one by one
    // would reach 0 and unload it in between.
    r.refs += static_cast<int>(waiting.size());
    // A waiter may end the entry for those after it: they get a copy of its address.
    std::string copy;
    const std::string& key = waiting.size() > 1 ? (copy = it->first) : it->first;
    for (auto& w : waiting) Guard([&] { w(key, object, {}); });
    // The list's storage goes back for the next load, unless a waiter began
    // one (a new serial) or the entry went.
    waiting.clear();
    // Looked up again because a waiter may have removed the entry, which would leave the earlier
    // iterator dangling.
    const auto again = std::find_if(resident.begin(), resident.end(), [serial](const auto& e) {
        return !e.second.loading && e.second.serial == serial;
    });
    if (again != resident.end() && again->second.waiting.empty()) again->second.waiting.swap(waiting);
}

// Gives back one reference; a key that is unknown or has no references is ignored. At zero the
// object goes but the entry stays with its location, which lets StartLoad skip the lookup next
// time.
void AssetState::ReleaseObject(const std::string& key) {
    auto it = resident.find(key);
    if (it == resident.end() || it->second.refs <= 0) return;
    if (--it->second.refs > 0) return;
    Resident& r = it->second;
    // The entry is emptied before Unload runs, so code reached from there no longer sees the
    // object as resident.
    const Ref<Object> object = std::move(r.object);
    r.object = {};
    if (provider) Guard([&] { provider->Unload(r.location, object); });
}

// The first locator to report a match ends the search, so catalogs added earlier win. The hook is
// applied to the results afterwards.
std::vector<ResourceLocation> AssetState::Locate(std::string_view key) const {
    std::vector<ResourceLocation> out;
    for (const auto& locator : locators)
        if (locator->Locate(key, out)) break;
    for (ResourceLocation& l : out) l = Transformed(std::move(l));
    return out;
}

namespace {

// The storage of ended loads' keys: the same few addresses load again and again.
using SpareKeys = SpareStorage<std::string, 16>;

// Assigning replaces whatever the spare string held and reuses its capacity where that is enough.
std::string KeyCopy(const std::string& key) {
    std::string copy = SpareKeys::Take();
    copy.assign(key);
    return copy;
}

// A load of one asset as one type: holds one reference to the resident object
// once it succeeded, and gives it back when the operation is released.
class LoadOperation final : public AsyncOperation {
public:
    // Its name is the key: one copy of the address per load.
    LoadOperation(std::type_index type, std::string key) : AsyncOperation(type, std::move(key)) {}
    // The name is this object's own, no longer read once it goes.
    ~LoadOperation() override { SpareKeys::Give(std::move(const_cast<std::string&>(DebugName()))); }
    // True from a successful CompleteLoad until Destroy. A failed load, or one of the wrong type,
    // leaves it false, so no reference is given back twice.
    bool holds = false;
    const std::string& key() const { return DebugName(); }

protected:
    // Reached from Release when the operation's count hits zero, not from the destructor: a handle
    // that is merely dropped gives nothing back, so each load needs its Release.
    void Destroy() override {
        if (holds) {
            holds = false;
            Assets().ReleaseObject(key());
        }
    }
};

// Screens load the same few addresses on every open: their operations come
// from the engine's block pool.
std::shared_ptr<LoadOperation> NewLoad(std::type_index type, const std::string& key) {
    return std::allocate_shared<LoadOperation>(PoolAllocator<LoadOperation>(), type, KeyCopy(key));
}

// The entry a key names by address or GUID in the first catalog that knows
// it; null when that catalog knows it only as a label, or none does.
const CatalogEntry* AddressedEntry(const AssetState& s, std::string_view key) {
    // If the first catalog has the key as a label and the second as an address, the result is null
    // and the caller falls back to Locate, keeping the catalogs' order.
    for (const auto& locator : s.locators) {
        if (const CatalogEntry* e = locator->catalog()->Find(key)) return e;
        if (!locator->catalog()->WithLabel(key).empty()) return nullptr;
    }
    return nullptr;
}

// What the catalog's callback does with a resident object, for a load that
// still holds its first reference.
void CompleteLoad(LoadOperation& op, const Ref<Object>& object, std::type_index type,
                  bool (*check)(const Ref<Object>&)) {
    if (!check(object)) {
        // This operation's own reference goes back; other holders keep theirs.
        Assets().ReleaseObject(op.key());
        op.Complete({}, {}, false, "The asset \"" + op.key() + "\" is not of type " + TypeName(type));
        return;
    }
    // Set before Complete, because a completion handler may release the operation at once, and
    // Destroy must then find the reference to give back.
    op.holds = true;
    op.Complete(object, {}, true, {});
}

// Already finished when returned, so handlers added later run at once. It still starts with one
// reference for the caller to release.
std::shared_ptr<AsyncOperationBase> Failed(std::type_index type, std::string error) {
    auto op = std::make_shared<AsyncOperation>(type, "Failed");
    op->Complete({}, {}, false, std::move(error));
    return op;
}

}  // namespace
}  // namespace Detail

// TypeName cuts the namespace: key "ui/main" with type Vell::SpriteAtlas ends in "Key=ui/main,
// Type=SpriteAtlas".
std::string InvalidKeyMessage(std::string_view key, std::type_index type) {
    return "Exception of type 'InvalidKeyException' was thrown. No Location found for Key=" +
           std::string(key) + ", Type=" + Detail::TypeName(type);
}

void Assets::UseDirectory(const std::filesystem::path& contentRoot) {
    // Loaded before anything is replaced, so a throw here leaves the current provider and catalogs
    // in place.
    Catalog catalog = Catalog::Load(contentRoot / "catalog.json");
    UseProvider(std::make_shared<DirectoryAssetProvider>(contentRoot), std::move(catalog));
}

// Replaces the provider and all catalogs, added ones included. Resident entries and their counts
// are left as they are.
void Assets::UseProvider(std::shared_ptr<IAssetProvider> provider, Catalog catalog) {
    Detail::AssetState& s = Detail::Assets();
    s.provider = std::move(provider);
    s.locators.clear();
    s.locators.push_back(std::make_shared<ResourceLocator>(
        "AddressablesMainContentCatalog", std::make_shared<const Catalog>(std::move(catalog))));
}

void Assets::AddCatalog(const std::filesystem::path& file, std::string locatorId) {
    auto catalog = std::make_shared<const Catalog>(Catalog::Load(file));
    Detail::Assets().locators.push_back(
        std::make_shared<ResourceLocator>(std::move(locatorId), std::move(catalog)));
}

IAssetProvider* Assets::Provider() {
    return Detail::Assets().provider.get();
}

// This is the live list, not a copy: UseProvider, AddCatalog and a reset change it under anyone
// iterating.
const std::vector<std::shared_ptr<ResourceLocator>>& Assets::ResourceLocators() {
    return Detail::Assets().locators;
}

std::function<std::string(const ResourceLocation&)>& Assets::InternalIdTransformFunc() {
    return Detail::Assets().transform;
}

std::vector<ResourceLocation> Assets::Locate(std::string_view key) {
    return Detail::Assets().Locate(key);
}

void Assets::Forget(std::string_view key) {
    IAssetProvider* provider = Detail::Assets().provider.get();
    if (provider == nullptr) return;
    for (const ResourceLocation& location : Locate(key)) provider->Forget(location);
}

// Counts objects, not entries: released entries keep their location in the map, and loading ones
// have no object yet.
int Assets::ResidentCount() {
    int n = 0;
    for (const auto& [key, r] : Detail::Assets().resident)
        if (r.object.IsSet()) ++n;
    return n;
}

Event<std::string, std::function<void(Ref<SpriteAtlas>)>>& Assets::atlasRequested() {
    return Detail::Assets().atlasRequested;
}

// Tries the cheapest way first: a resident object, then the location remembered from an earlier
// load, then a full Locate.
std::shared_ptr<AsyncOperationBase> Assets::StartLoad(std::string_view key, std::type_index type,
                                                      TypeCheck check) {
    Detail::AssetState& s = Detail::Assets();
    // A resident object is handed out at once, as Acquire would, without
    // building its location.
    if (const CatalogEntry* entry = Detail::AddressedEntry(s, key)) {
        const auto it = s.resident.find(entry->address);
        if (it != s.resident.end() && it->second.object.IsSet() && !it->second.loading) {
            const Ref<Object> object = it->second.object;
            // CompleteLoad expects the reference to be taken already, and gives it back itself if
            // the type is wrong.
            ++it->second.refs;
            auto op = Detail::NewLoad(type, entry->address);
            Detail::CompleteLoad(*op, object, type, check);
            return op;
        }
        // Released before: its location as found then, unless a hook may now move it.
        if (it != s.resident.end() && !it->second.loading && !s.transform &&
            it->second.location.entry == entry)
            return StartLoad(it->second.location, type, check);
    }
    const std::vector<ResourceLocation> locations = s.Locate(key);
    // An unknown key gives a failed operation rather than an exception; a key with several
    // locations loads just the first.
    if (locations.empty()) return Detail::Failed(type, InvalidKeyMessage(key, type));
    return StartLoad(locations.front(), type, check);
}

std::shared_ptr<AsyncOperationBase> Assets::StartLoad(const ResourceLocation& location, std::type_index type,
                                                      TypeCheck check) {
    auto op = Detail::NewLoad(type, location.primaryKey);
    // The pending callback does not keep the operation alive, so a load nobody holds any more can
    // go before its answer comes.
    std::weak_ptr<Detail::LoadOperation> weak = op;
    Detail::Assets().Acquire(location, [weak, type, check](const std::string& key, const Ref<Object>& object,
                                                           const std::string& error) {
        auto op = weak.lock();
        // The count matters as well as the pointer: a leftover handle copy can keep a released
        // operation in memory.
        const bool wanted = op && op->ReferenceCount() > 0;
        // Errors are handled first because a failed load granted no reference. Below this point
        // one is held, and must be given back or passed to CompleteLoad.
        if (!error.empty()) {
            if (wanted) op->Complete({}, {}, false, error);
            return;
        }
        if (!wanted) {  // released before it finished
            Detail::Assets().ReleaseObject(key);
            return;
        }
        Detail::CompleteLoad(*op, object, type, check);
    });
    return op;
}

// Runs the function once the dependency ends, whether it succeeded or failed, so the function has
// to look at the status itself. If the dependency is already done, this happens inside the call.
std::shared_ptr<AsyncOperationBase> Assets::StartChain(
    std::type_index type, const AsyncOperationHandle<>& dependency,
    std::function<AsyncOperationHandle<>(const AsyncOperationHandle<>&)> function) {
    auto op = std::make_shared<AsyncOperation>(type, "ChainOperation");
    if (!dependency.IsValid()) {
        op->Complete({}, {}, false, "The dependency of a chain operation is not valid");
        return op;
    }
    dependency.Acquire();
    // The hook returns the reference taken above. Release throws on an invalid handle, hence the
    // check.
    op->OnDestroyed([dependency] {
        if (dependency.IsValid()) dependency.Release();
    });
    // The operation's hook holds the dependency and the dependency's handler list holds this
    // lambda; a strong pointer here would tie the two into a cycle.
    std::weak_ptr<AsyncOperation> weak = op;
    dependency.Completed([weak, function](AsyncOperationHandle<> done) {
        auto op = weak.lock();
        // A chain released while waiting never calls its function.
        if (!op || op->ReferenceCount() <= 0) return;
        AsyncOperationHandle<> inner;
        try {
            inner = function(done);
        } catch (const std::exception& e) {
            op->Complete({}, {}, false, e.what());
            return;
        }
        if (!inner.IsValid()) {
            op->Complete({}, {}, false, "A chain operation's function returned an invalid operation");
            return;
        }
        inner.Completed([weak](AsyncOperationHandle<> result) {
            auto op = weak.lock();
            if (!op || op->ReferenceCount() <= 0) return;
            const AsyncOperationBase& r = *result.Operation();
            op->Complete(r.ObjectResult(), r.ValueResult(), r.Status() == AsyncOperationStatus::Succeeded,
                         r.Error());
        });
        // The chain keeps the inner result; the inner operation has served its turn.
        op->OnDestroyed([inner] {
            if (inner.IsValid()) inner.Release();
        });
    });
    return op;
}

// Without a valid dependency Execute runs before this returns. With one it runs when the
// dependency ends, even in failure, and the reference to it is held until the operation is
// released.
std::shared_ptr<AsyncOperationBase> Assets::StartCustom(std::shared_ptr<AsyncOperation> op,
                                                        const AsyncOperationHandle<>& dependency) {
    if (!dependency.IsValid()) {
        Guard([&] { op->Execute(); });
        return op;
    }
    dependency.Acquire();
    op->OnDestroyed([dependency] {
        if (dependency.IsValid()) dependency.Release();
    });
    std::weak_ptr<AsyncOperation> weak = op;
    dependency.Completed([weak](AsyncOperationHandle<>) {
        if (auto op = weak.lock()) Guard([&] { op->Execute(); });
    });
    return op;
}

AsyncOperationHandle<std::vector<ResourceLocation>> Assets::LoadResourceLocationsAsync(std::string_view key) {
    auto op = std::make_shared<AsyncOperation>(typeid(std::vector<ResourceLocation>), "LocationsOperation");
    // The lookup happens now and only the delivery waits for the pump, so a catalog added in
    // between does not show. No match is a success with an empty list.
    Detail::Assets().Defer([op, locations = Locate(key)] {
        if (op->ReferenceCount() > 0) op->CompleteWith<std::vector<ResourceLocation>>(locations, true);
    });
    return AsyncOperationHandle<std::vector<ResourceLocation>>(op);
}

AsyncOperationHandle<SceneInstance> Assets::LoadSceneAsync(std::string_view key, LoadSceneMode mode,
                                                           bool activateOnLoad, int priority) {
    (void)activateOnLoad;  // scenes activate on load; the game asks for nothing else
    (void)priority;
    std::string sceneName(key);
    const std::vector<ResourceLocation> locations = Locate(key);
    if (!locations.empty()) {
        // The catalog is asked before SceneManager. An entry "levels/one" of kind "scene" with
        // class "LevelOne" loads the scene "LevelOne"; without a class the key itself is the name.
        const CatalogEntry& e = *locations.front().entry;
        if (e.kind != "scene")
            return AsyncOperationHandle<SceneInstance>(Detail::Failed(
                typeid(SceneInstance), "The asset \"" + std::string(key) + "\" is not a scene"));
        if (!e.className.empty()) sceneName = e.className;
    } else if (!SceneManager::HasScene(key)) {
        return AsyncOperationHandle<SceneInstance>(
            Detail::Failed(typeid(SceneInstance), InvalidKeyMessage(key, typeid(SceneInstance))));
    }
    auto op = std::make_shared<AsyncOperation>(typeid(SceneInstance), "SceneOperation");
    // The action keeps the operation alive until the pump. Releasing it before then means the
    // scene is not loaded.
    Detail::Assets().Defer([op, sceneName, mode] {
        if (op->ReferenceCount() <= 0) return;
        const Scene scene = SceneManager::LoadScene(sceneName, mode);
        if (scene.IsValid())
            op->CompleteWith<SceneInstance>(SceneInstance{scene}, true);
        else
            op->CompleteWith<SceneInstance>(SceneInstance{}, false,
                                            "The scene \"" + sceneName + "\" could not be loaded");
    });
    return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<SceneInstance> Assets::UnloadSceneAsync(const SceneInstance& scene,
                                                             bool autoReleaseHandle) {
    (void)autoReleaseHandle;
    auto op = std::make_shared<AsyncOperation>(typeid(SceneInstance), "UnloadSceneOperation");
    // Releasing the returned operation before the pump cancels the unload. The result carries the
    // scene that was passed in, also on failure.
    Detail::Assets().Defer([op, scene] {
        if (op->ReferenceCount() <= 0) return;
        const bool ok = SceneManager::UnloadScene(scene.scene);
        op->CompleteWith<SceneInstance>(scene, ok, ok ? std::string() : "The scene could not be unloaded");
    });
    return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<SceneInstance> Assets::UnloadSceneAsync(
    const AsyncOperationHandle<SceneInstance>& handle, bool autoReleaseHandle) {
    // Read now, while the handle is valid; an invalid one yields an empty instance instead of the
    // exception Result would throw.
    const SceneInstance scene = handle.IsValid() ? handle.Result() : SceneInstance{};
    AsyncOperationHandle<SceneInstance> unload = UnloadSceneAsync(scene, autoReleaseHandle);
    if (autoReleaseHandle && handle.IsValid()) {
        // The load's handle is released only after the unload attempt, whatever its outcome. Its
        // owner may have released it meanwhile, so validity is checked again.
        unload.Completed([handle](AsyncOperationHandle<SceneInstance>) {
            if (handle.IsValid()) handle.Release();
        });
    }
    return unload;
}

}  // namespace Vell
