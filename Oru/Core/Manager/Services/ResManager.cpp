/*
 * Keeps shared static books of asset loads, instances and cached sprites and moves keys between
 * them. A started load sits in the loading book until its completion handler moves it to the
 * loaded book or drops it on failure. Unload takes a key out, destroys its instances and sprites
 * and gives the booked reference back; a tracker on each instance leads there when the last one is
 * destroyed. Label operations fill the same two books, matching locations to GUID keys by internal
 * id. Catalog checks and downloads stand apart and report through the progress and completion
 * slots.
 */
#include "Oru/Core/Manager/Services/ResManager.h"

#include "Oru/Core/Manager/Services/LoadAssetsByLabelOperation.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "Oru/Core/Extensions/StringExtension.h"
#include "Oru/Core/Types/TypeIdentity.h"
#include "Vell/Assets/AsyncOperation.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Lang/Guid.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Platform/Files.h"

namespace Oru::Core::Manager {
namespace {

using Oru::Utils::Tracker::MonoTracker;

// The whole mutable state of ResManager in one value, so that assigning a fresh Books resets
// everything together, callbacks included. The four maps share their keys: instances and sprites
// hang off the key whose handle is booked.
struct Books {
    std::function<void(float, std::string)> progress;
    std::function<void(bool)> completion;
    CallbackList<const ResManager::Key&, const ResManager::Handle&> loaded;
    CallbackList<const ResManager::Key&, const ResManager::Handle&> loadFail;
    CallbackList<const ResManager::Key&> unloaded;
    std::map<ResManager::Key, ResManager::Handle> loadingAssets;
    std::map<ResManager::Key, ResManager::Handle> loadedAssets;
    std::map<ResManager::Key, std::vector<Vell::Ref<Vell::GameObject>>> instantiatedObjects;
    std::map<ResManager::Key, std::vector<ResManager::SpriteInfo>> atlasSprites;
    // While this is on, destroying the last tracked instance of a key unloads the key.
    bool autoRelease = true;
};

// The books are created on first use, and the reset hook is registered once at that time. The hook
// assigns into the same static object, so references from LoadedBook and LoadingBook, and the map
// addresses held by a running label operation, still point at the live maps after a reset.
Books& B() {
    static Books books;
    static const bool hooked = [] {
        Vell::Engine::AddResetHook([] { B() = Books{}; });
        return true;
    }();
    (void)hooked;
    return books;
}

// Tells GUID keys from labels and other names in a catalog purely by whether the text parses as a
// GUID.
bool IsGuidKey(const std::string& key) {
    Vell::Lang::Guid g;
    return Vell::Lang::Guid::TryParse(key, g);
}

}  // namespace

std::function<void(float, std::string)>& ResManager::ProgressEvent() {
    return B().progress;
}
std::function<void(bool)>& ResManager::CompletionEvent() {
    return B().completion;
}
CallbackList<const ResManager::Key&, const ResManager::Handle&>& ResManager::OnAssetLoaded() {
    return B().loaded;
}
CallbackList<const ResManager::Key&, const ResManager::Handle&>& ResManager::OnAssetLoadFail() {
    return B().loadFail;
}
CallbackList<const ResManager::Key&>& ResManager::OnAssetUnloaded() {
    return B().unloaded;
}
bool ResManager::AutoReleaseInstantiatedAssets() {
    return B().autoRelease;
}
void ResManager::AutoReleaseInstantiatedAssets(bool value) {
    B().autoRelease = value;
}
std::map<ResManager::Key, ResManager::Handle>& ResManager::LoadingBook() {
    return B().loadingAssets;
}
std::map<ResManager::Key, ResManager::Handle>& ResManager::LoadedBook() {
    return B().loadedAssets;
}

std::string ResManager::TypeName(std::type_index type) {
    return Vell::Detail::TypeName(type);
}

// An invalid handle has no operation to ask for a name, so a fixed text is used.
std::string ResManager::HandleText(const Handle& handle) {
    return handle.IsValid() ? handle.Operation()->DebugName() : "Invalid Handle";
}

// Books a load that TryLoadAssetAsync has just started and settles it on completion. A failed load
// ends up in neither book, so the next request for the key starts a new one.
void ResManager::BookStartedLoad(const Key& key, const Handle& handle) {
    // The entry goes in before the handler is added, because the handler gives up when it finds no
    // entry for the key.
    B().loadingAssets[key] = handle;
    // First handler on the load: the books are right before any caller continues.
    handle.Completed([key](Handle done) {
        Books& b = B();
        // The handle is compared as well as the key: if the key was unloaded and requested again
        // meanwhile, the entry may belong to a newer load and must stay.
        auto it = b.loadingAssets.find(key);
        // A load that Unload took out of the books is not booked again.
        if (it == b.loadingAssets.end() || !(it->second == done)) return;
        // The entry leaves the loading book before the listeners run, so they see the key as
        // loaded or absent, not as still loading.
        b.loadingAssets.erase(it);
        if (done.Status() == Vell::AsyncOperationStatus::Succeeded) {
            b.loadedAssets[key] = done;
            b.loaded.Invoke(key, done);
        } else {
            // The booked reference is given back before the listeners are told, so they can rely
            // on the key but not on the handle being valid.
            done.Release();
            b.loadFail.Invoke(key, done);
        }
    });
}

// Copies a GameObject directly and a component by way of its owner. Other objects, and an empty
// reference, give an empty result, which InstantiateInternal turns into an exception.
Vell::Ref<Vell::Object> ResManager::Copy(const Vell::Ref<Vell::Object>& asset, Vell::Vector3 position,
                                         Vell::Quaternion rotation,
                                         const Vell::Ref<Vell::Transform>& parent) {
    if (Vell::Ref<Vell::GameObject> go = asset.As<Vell::GameObject>(); go.IsSet())
        return Vell::GameObject::Instantiate(go, position, rotation, parent);
    if (Vell::Ref<Vell::Component> c = asset.As<Vell::Component>(); c.IsSet()) {
        Vell::Ref<Vell::GameObject> copy =
            Vell::GameObject::Instantiate(c->gameObject(), position, rotation, parent);
        // The copy's component of the same place in the tree.
        const auto originals = c->gameObject()->GetComponents<Vell::Component>();
        const auto copies = copy->GetComponents<Vell::Component>();
        // Relies on both lists having the same order: if c sits at index 2 of the originals, its
        // counterpart is copies[2]. The second bound keeps the index inside a shorter list.
        for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
            if (originals[i] == c) return copies[i];
        return {};
    }
    return {};
}

// Lists the copy under its key and arranges for its destruction to be reported. The copy must be a
// GameObject or a component; InstantiateInternal has checked that before it calls.
Vell::Ref<Vell::GameObject> ResManager::TrackInstance(const Key& key, const Vell::Ref<Vell::Object>& copy) {
    Vell::Ref<Vell::GameObject> go = copy.As<Vell::GameObject>();
    if (!go.IsSet()) {
        if (Vell::Ref<Vell::Component> c = copy.As<Vell::Component>(); c.IsSet()) go = c->gameObject();
    }
    Vell::Ref<MonoTracker> tracker = go->GetComponent<MonoTracker>();
    // A copy that already carries a tracker keeps it, and that tracker is given this key.
    if (!tracker.IsSet()) tracker = go->AddComponent<MonoTracker>();
    // OnTrackerDestroyed reads this value back with an any_cast to Key. With another stored type
    // the cast yields null and the instance would stay in the list.
    tracker->Key = key;
    tracker->OnDestroyed.Add(Action<MonoTracker&>([](MonoTracker& t) { OnTrackerDestroyed(t); }));
    B().instantiatedObjects[key].push_back(go);
    return go;
}

// Takes a destroyed instance out of its key's list. With two instances and auto release on, the
// first destruction leaves a list of one and the second leads to Unload.
void ResManager::OnTrackerDestroyed(MonoTracker& tracker) {
    const Key* key = std::any_cast<Key>(&tracker.Key);
    if (!key) return;
    auto& lists = B().instantiatedObjects;
    auto it = lists.find(*key);
    // DestroyAllInstances removes the list before it destroys the objects, so their trackers end
    // here and do not start another Unload.
    if (it == lists.end()) return;
    auto& list = it->second;
    // The instance is matched by address alone, since its owner is being destroyed.
    Vell::GameObject* owner = tracker.gameObject().get();
    for (auto i = list.begin(); i != list.end(); ++i)
        if (i->get() == owner) {
            list.erase(i);
            break;
        }
    // The key is copied because the pointer leads into the tracker, which is on its way out while
    // Unload still needs the text.
    if (B().autoRelease && list.empty()) Unload(Key(*key));
}

// True means the asset was already loaded and handle holds the finished copy. False means the copy
// follows later or the load failed at once. The handle is a new operation in each case, and the
// InstantiateAsync forms release it.
bool ResManager::TryInstantiateAsync(const Key& key, Vell::Vector3 position, Vell::Quaternion rotation,
                                     const Vell::Ref<Vell::Transform>& parent,
                                     AsyncOperationHandle<Vell::GameObject>& handle) {
    AsyncOperationHandle<Vell::GameObject> load;
    // A hit leaves load unreleased: its reference belongs to the books, and Unload gives it back.
    if (TryLoadAssetAsync<Vell::GameObject>(key, load)) {
        handle = Vell::Assets::CreateCompletedOperation<Vell::GameObject>(
            InstantiateInternal<Vell::GameObject>(key, load.Result(), position, rotation, parent));
        return true;
    }
    if (load.IsValid()) {
        // The copy is made when the load ends. Key, pose and parent are captured by value, because
        // the caller's arguments may be gone by then.
        handle = Vell::Assets::CreateChainOperation<Vell::GameObject>(
            load, [key, position, rotation, parent](const Handle& done) {
                return Vell::Assets::CreateCompletedOperation<Vell::GameObject>(
                    InstantiateInternal<Vell::GameObject>(key, done.Result().As<Vell::GameObject>(), position,
                                                          rotation, parent));
            });
        return false;
    }
    // A load that failed at once has been released by its booking, so the text reads "Load
    // Operation was invalid: Invalid Handle."
    const std::string text = "Load Operation was invalid: " + HandleText(load) + ".";
    Vell::Log::Error(text);
    handle = Vell::Assets::CreateCompletedOperation<Vell::GameObject>(Vell::Ref<Vell::GameObject>{}, text);
    return false;
}

// The parameters are taken by value because the coroutine may resume after the caller's arguments
// have gone out of scope.
Vell::Task<Vell::Ref<Vell::GameObject>> ResManager::InstantiateAsync(Key key, Vell::Vector3 position,
                                                                     Vell::Quaternion rotation,
                                                                     Vell::Ref<Vell::Transform> parent) {
    AsyncOperationHandle<Vell::GameObject> handle;
    TryInstantiateAsync(key, position, rotation, parent, handle);
    Vell::Ref<Vell::GameObject> instance = co_await handle;
    // The error text is copied before Release, since the handle may not answer afterwards. The
    // exception is thrown last, so a failure does not keep the handle.
    const std::string error = handle.IsValid() ? handle.OperationException() : std::string();
    if (handle.IsValid()) handle.Release();
    if (!error.empty()) throw Vell::Exception(error);
    co_return instance;
}

void ResManager::InstantiateAsync(const Key& key, Vell::Vector3 position, Vell::Quaternion rotation,
                                  const Vell::Ref<Vell::Transform>& parent,
                                  std::function<void(Vell::Ref<Vell::GameObject>)> callback) {
    AsyncOperationHandle<Vell::GameObject> handle;
    // Used on both paths, at once for a loaded asset and as completion handler otherwise. The
    // callback receives the instance before the handle is released.
    auto finish = [callback](const AsyncOperationHandle<Vell::GameObject>& h) {
        if (callback) callback(h.IsValid() ? h.Result() : Vell::Ref<Vell::GameObject>{});
        if (h.IsValid()) h.Release();
    };
    if (TryInstantiateAsync(key, position, rotation, parent, handle)) {
        finish(handle);
        return;
    }
    handle.Completed(finish);
}

Vell::Task<Vell::Ref<Vell::GameObject>> ResManager::InstantiateAsync(Key key,
                                                                     Vell::Ref<Vell::Transform> parent) {
    return InstantiateAsync(std::move(key), Vell::Vector3(0, 0, 0), Vell::Quaternion::identity(),
                            std::move(parent));
}

void ResManager::InstantiateAsync(const Key& key, const Vell::Ref<Vell::Transform>& parent,
                                  std::function<void(Vell::Ref<Vell::GameObject>)> callback) {
    InstantiateAsync(key, Vell::Vector3(0, 0, 0), Vell::Quaternion::identity(), parent, std::move(callback));
}

void ResManager::LoadSpriteAtlasAsync(const Key& atlasName,
                                      std::function<void(Vell::Ref<Vell::SpriteAtlas>)> callback) {
    LoadAssetAsync<Vell::SpriteAtlas>(atlasName, std::move(callback));
}

// The handle is not released here: the atlas stays booked until Unload is called with its name.
Vell::Task<Vell::Ref<Vell::SpriteAtlas>> ResManager::LoadSpriteAtlasAsync(Key atlasName) {
    AsyncOperationHandle<Vell::SpriteAtlas> handle;
    TryLoadAssetAsync<Vell::SpriteAtlas>(atlasName, handle);
    co_return co_await handle;
}

// Answers from the sprite cache if it can, otherwise loads the atlas and takes the sprite from it.
// The callback gets an empty reference when the atlas does not load or has no sprite of that name.
void ResManager::LoadSpriteAsync(const Key& atlasName, const std::string& spriteName,
                                 std::function<void(Vell::Ref<Vell::Sprite>)> callback) {
    if (Vell::Ref<Vell::Sprite> cached = GetSprite(atlasName, spriteName); cached.IsSet()) {
        if (callback) callback(cached);
        return;
    }
    LoadSpriteAtlasAsync(atlasName, [atlasName, spriteName, callback](Vell::Ref<Vell::SpriteAtlas> atlas) {
        Vell::Ref<Vell::Sprite> sprite;
        if (atlas.IsSet()) {
            sprite = atlas->GetSprite(spriteName);
            // Only a sprite that was found is cached, so a missing name is looked up in the atlas
            // again on the next request.
            if (sprite.IsSet()) CacheSprite(atlasName, spriteName, sprite);
        }
        if (callback) callback(sprite);
    });
}

Vell::Task<Vell::Ref<Vell::Sprite>> ResManager::LoadSpriteAsync(Key atlasName, std::string spriteName) {
    if (Vell::Ref<Vell::Sprite> cached = GetSprite(atlasName, spriteName); cached.IsSet()) co_return cached;
    Vell::Ref<Vell::SpriteAtlas> atlas = co_await LoadSpriteAtlasAsync(atlasName);
    if (!atlas.IsSet()) co_return Vell::Ref<Vell::Sprite>{};
    Vell::Ref<Vell::Sprite> sprite = atlas->GetSprite(spriteName);
    if (sprite.IsSet()) CacheSprite(atlasName, spriteName, sprite);
    co_return sprite;
}

// Works for a finished load and for one still running. A key in neither book, such as one unloaded
// a moment ago, gives a warning and changes nothing.
void ResManager::Unload(const Key& key) {
    Books& b = B();
    Handle handle;
    if (auto it = b.loadingAssets.find(key); it != b.loadingAssets.end()) {
        handle = it->second;
        // The entry goes before anything is destroyed or released. The handler of a running load
        // then finds no entry and leaves the handle alone, so the reference is given back once,
        // below.
        b.loadingAssets.erase(it);
    } else if (auto l = b.loadedAssets.find(key); l != b.loadedAssets.end()) {
        handle = l->second;
        b.loadedAssets.erase(l);
    } else {
        Vell::Log::Warning("Cannot Unload '" + key + "': It is not loading or loaded.");
        return;
    }
    // Both functions throw for a key without a list, hence the tests. The objects go first, while
    // the asset they were made from is still held.
    if (b.instantiatedObjects.contains(key)) DestroyAllInstances(key);
    if (b.atlasSprites.contains(key)) DestroyAllSprite(key);
    if (handle.IsValid()) handle.Release();
    // Listeners run last, when the key's instances, sprites and reference are already gone.
    b.unloaded.Invoke(key);
}

void ResManager::DestroyAllInstances(const Key& key) {
    auto& lists = B().instantiatedObjects;
    auto it = lists.find(key);
    if (it == lists.end())
        throw Vell::KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
    // The list is moved out and its entry erased first, because destroying an instance can lead to
    // OnTrackerDestroyed, which would otherwise change the list under this loop. The newest
    // instance goes first.
    std::vector<Vell::Ref<Vell::GameObject>> list = std::move(it->second);
    lists.erase(it);
    for (auto i = list.rbegin(); i != list.rend(); ++i) DestroyInstance(*i);
}

void ResManager::DestroyAllInstances(const AssetReference& reference) {
    CheckRuntimeKey(reference);
    // The Key overload throws when there is no list; this form tests first and settles for a
    // warning.
    if (!IsInstantiated(reference.runtimeKey)) {
        Vell::Log::Warning("AssetReference '" + reference.ToString() +
                           "' has not been instantiated. 0 Instances destroyed.");
        return;
    }
    DestroyAllInstances(reference.runtimeKey);
}

// A component stands for its whole GameObject. An object that is no longer alive is passed over,
// so lists with dead entries can be handed in.
void ResManager::DestroyInstance(const Vell::Ref<Vell::Object>& object) {
    if (Vell::Ref<Vell::Component> c = object.As<Vell::Component>(); c.IsAlive()) {
        Vell::Object::Destroy(c->gameObject());
    } else if (Vell::Ref<Vell::GameObject> g = object.As<Vell::GameObject>(); g.IsAlive()) {
        Vell::Object::Destroy(g);
    }
}

// Destroys the cached sprites of an atlas but leaves the atlas itself booked. Sprites that are
// already dead are skipped.
void ResManager::DestroyAllSprite(const Key& key) {
    auto& atlases = B().atlasSprites;
    auto it = atlases.find(key);
    if (it == atlases.end())
        throw Vell::KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
    std::vector<SpriteInfo> list = std::move(it->second);
    atlases.erase(it);
    for (auto i = list.rbegin(); i != list.rend(); ++i)
        if (i->sprite.IsAlive()) Vell::Object::Destroy(i->sprite);
}

// Gives one slot per loaded key, in key order. An invalid handle yields an empty reference, so the
// size matches LoadedAssetsCount.
std::vector<Vell::Ref<Vell::Object>> ResManager::LoadedAssets() {
    std::vector<Vell::Ref<Vell::Object>> out;
    for (const auto& [key, h] : B().loadedAssets)
        out.push_back(h.IsValid() ? h.Result() : Vell::Ref<Vell::Object>{});
    return out;
}

int ResManager::LoadedAssetsCount() {
    return static_cast<int>(B().loadedAssets.size());
}
int ResManager::LoadingAssetsCount() {
    return static_cast<int>(B().loadingAssets.size());
}
// Adds up the lists: three instances of one key and two of another make 5.
int ResManager::InstantiatedObjectsCount() {
    int n = 0;
    for (const auto& [k, list] : B().instantiatedObjects) n += static_cast<int>(list.size());
    return n;
}
bool ResManager::IsLoaded(const Key& key) {
    return B().loadedAssets.contains(key);
}
bool ResManager::IsLoading(const Key& key) {
    return B().loadingAssets.contains(key);
}
bool ResManager::IsInstantiated(const Key& key) {
    return B().instantiatedObjects.contains(key);
}
// Answers from the sprite cache, so an atlas counts once a sprite has been taken from it and
// cached. Loading the atlas alone does not make this true.
bool ResManager::IsSpriteAtlas(const Key& key) {
    return B().atlasSprites.contains(key);
}
int ResManager::InstantiatedCount(const Key& key) {
    auto it = B().instantiatedObjects.find(key);
    return it == B().instantiatedObjects.end() ? 0 : static_cast<int>(it->second.size());
}

// Searches from the front, so if a name was cached twice, the older entry answers.
Vell::Ref<Vell::Sprite> ResManager::GetSprite(const Key& atlasName, const std::string& spriteName) {
    auto it = B().atlasSprites.find(atlasName);
    if (it == B().atlasSprites.end()) return {};
    for (const SpriteInfo& info : it->second)
        if (info.name == spriteName) return info.sprite;
    return {};
}

void ResManager::CacheSprite(const Key& atlasName, const std::string& spriteName,
                             const Vell::Ref<Vell::Sprite>& sprite) {
    B().atlasSprites[atlasName].push_back(SpriteInfo{spriteName, sprite});
}

AsyncOperationHandle<Vell::SceneInstance> ResManager::LoadSceneAsync(const Key& key, Vell::LoadSceneMode mode,
                                                                     bool activateOnLoad, int priority) {
    return Vell::Assets::LoadSceneAsync(key, mode, activateOnLoad, priority);
}

AsyncOperationHandle<Vell::SceneInstance> ResManager::UnloadSceneAsync(const Vell::SceneInstance& scene,
                                                                       bool autoReleaseHandle) {
    return Vell::Assets::UnloadSceneAsync(scene, autoReleaseHandle);
}

AsyncOperationHandle<Vell::SceneInstance> ResManager::UnloadSceneAsync(
    const AsyncOperationHandle<Vell::SceneInstance>& handle, bool autoReleaseHandle) {
    return Vell::Assets::UnloadSceneAsync(handle, autoReleaseHandle);
}

// The reference overloads call this before they touch the books, so a bad reference throws without
// starting a load.
void ResManager::CheckRuntimeKey(const AssetReference& reference) {
    if (!reference.RuntimeKeyIsValid())
        throw Vell::InvalidKeyError("ResManager Error: RuntimeKey is not valid for '" + reference.ToString() +
                                    "'.");
}

// Redirects a bundle request to a local file if there is one: primary key "ui.bundle" leads to
// Bundles/ui.bundle under the persistent data folder. Other requests, keys with a slash and absent
// files keep the internal id.
std::string ResManager::InternalIdTransformFunc(const Vell::ResourceLocation& location) {
    if (location.IsBundleRequest()) {
        // Bundles shipped with the build lie under "Bundles" by primary key; the key must be one path part.
        const std::string& key = location.primaryKey;
        if (Vell::Catalog::IsSafeRelativePath(key) && key.find('/') == std::string::npos) {
            const std::filesystem::path path = Vell::Files::persistentDataPath() / "Bundles" / key;
            std::error_code ec;
            // With an error_code, a check that fails counts as absent instead of throwing, and the
            // internal id is used.
            if (std::filesystem::exists(path, ec)) return path.string();
        }
    }
    return location.internalId;
}

// ---- content update and download ---------------------------------------------

std::string ResManager::ByteToM(std::int64_t bytes) {
    // Single precision in this order, then 7 significant digits rounded half away.
    float m = static_cast<float>(bytes);
    // 1572864 bytes become 1536, then 1.5, and print as "1.50"; a few bytes print as "0.00". The
    // factor is a power of two, so these two steps are exact and only the cast above can round.
    m = m * (1.0f / 1024.0f);
    m = m * (1.0f / 1024.0f);
    return Vell::Lang::NumberFormat::Format(m, "0.00");
}

void ResManager::DeleteCatalogCache() {
    std::error_code ec;
    std::filesystem::remove_all(Vell::Assets::CatalogCacheFolder(), ec);  // failures are swallowed
}

// The tuple holds whether there is something to download, its size as ByteToM text and the keys to
// give to DownloadAssets. No update, a failed check or update, and an update with nothing to fetch
// share one answer: false, an empty text and no keys.
Vell::Task<std::tuple<bool, std::string, std::vector<ResManager::Key>>> ResManager::CheckUpdate() {
    using Result = std::tuple<bool, std::string, std::vector<Key>>;
    // The cached catalogs are removed before initialisation begins. A failure to remove them does
    // not stop the check.
    DeleteCatalogCache();
    AsyncOperationHandle<bool> init = Vell::Assets::InitializeAsync();
    co_await init;
    if (init.IsValid()) init.Release();
    AsyncOperationHandle<std::vector<std::string>> check = Vell::Assets::CheckForCatalogUpdates();
    co_await check;
    if (check.Status() == Vell::AsyncOperationStatus::Succeeded && !check.Result().empty()) {
        auto update = Vell::Assets::UpdateCatalogs(check.Result());
        co_await update;
        if (update.Status() == Vell::AsyncOperationStatus::Succeeded) {
            // Takes the keys of each updated locator as they come, so a label and a GUID for the
            // same content can both be in the list.
            std::vector<Key> keys;
            for (const auto& locator : update.Result())
                for (const std::string& k : locator->Keys()) keys.push_back(k);
            const std::int64_t size = co_await GetDownloadSize(keys);
            // One byte is enough, so the answer can be true while the text reads "0.00".
            if (size >= 1) {
                update.Release();
                check.Release();
                co_return Result{true, ByteToM(size), keys};
            }
        }
        update.Release();
    }
    check.Release();
    co_return Result{false, std::string(), {}};
}

// A failed query gives 0, which CheckUpdate treats the same as nothing to download.
Vell::Task<std::int64_t> ResManager::GetDownloadSize(std::vector<Key> keys) {
    AsyncOperationHandle<std::int64_t> query = Vell::Assets::GetDownloadSizeAsync(keys);
    co_await query;
    const std::int64_t bytes = query.Status() == Vell::AsyncOperationStatus::Succeeded ? query.Result() : 0;
    query.Release();
    co_return bytes;
}

// Reports progress once per frame while the download runs and completion once at the end. A
// download that has already ended at the first test reports completion only.
Vell::Task<void> ResManager::DownloadAssets(std::vector<Key> keys, bool showPercent) {
    AsyncOperationHandle<bool> download = Vell::Assets::DownloadDependenciesAsync(keys);
    const std::string total = ByteToM(Vell::Assets::GetDownloadStatus(download).TotalBytes);
    while (download.Status() == Vell::AsyncOperationStatus::None) {
        const Vell::DownloadStatus status = Vell::Assets::GetDownloadStatus(download);
        const float fraction = status.Percent();
        // A fraction of 0.5 gives "50%"; in the other form, 1572864 of 5242880 bytes give
        // "1.50MB/5.00MB".
        const std::string text = showPercent ? Vell::Lang::NumberFormat::Format(fraction * 100.0f, "F0") + "%"
                                             : ByteToM(status.DownloadedBytes) + "MB/" + total + "MB";
        // The slot is read again on each pass, since it may be assigned or cleared between frames.
        if (B().progress) B().progress(fraction, text);
        co_await Vell::NextFrame();
    }
    if (B().completion) B().completion(download.Status() == Vell::AsyncOperationStatus::Succeeded);
    download.Release();
}

// ---- loading and unloading by label -------------------------------------------

bool ResManager::TryGetKeyLocationID(const Vell::ResourceLocator& locator, const Key& key,
                                     std::string& internalId) {
    // Cleared first, so that a false return leaves no id from an earlier key.
    internalId.clear();
    std::vector<Vell::ResourceLocation> locations;
    // A usable key has exactly one location. A label shared by three assets has three and is
    // refused, because no single id could stand for it.
    if (!locator.Locate(key, locations) || locations.size() != 1) return false;
    internalId = locations.front().internalId;
    return true;
}

// Goes from locations back to the GUID keys that the label operation books under. A key is taken
// when its one location has the same internal id as one of those given.
std::vector<ResManager::Key> ResManager::GetKeysFromLocations(
    const std::vector<Vell::ResourceLocation>& locations) {
    std::vector<Key> keys;
    for (const auto& locator : Vell::Assets::ResourceLocators())
        for (const std::string& key : locator->Keys()) {
            std::string id;
            if (!IsGuidKey(key) || !TryGetKeyLocationID(*locator, key, id)) continue;
            for (const Vell::ResourceLocation& l : locations)
                if (l.internalId == id) {
                    // The search stops at the first match, so an id repeated among the locations
                    // does not add the key again for this locator.
                    keys.push_back(key);
                    break;
                }
        }
    return keys;
}

// Only the addresses of ownLoaded_ and ownLoading_ are taken here; both maps are constructed after
// the pointers, in declaration order.
LoadAssetsByLabelOperation::LoadAssetsByLabelOperation(Books* loadedDictionary, Books* loadingDictionary,
                                                       std::string label, LoadedCallback loadedCallback)
    : AsyncOperation(typeid(std::vector<ResManager::Handle>), "LoadAssetsByLabelOperation"),
      _label(std::move(label)),
      _loadedDictionary(loadedDictionary ? loadedDictionary : &ownLoaded_),
      _loadingDictionary(loadingDictionary ? loadingDictionary : &ownLoading_),
      _loadedCallback(std::move(loadedCallback)) {}

// task_ keeps the coroutine with the operation, while self inside DoTask keeps the operation alive
// until the coroutine ends. DoTask calls shared_from_this, so the operation must be owned by a
// shared_ptr, as LoadAssetsByLabelAsync arranges.
void LoadAssetsByLabelOperation::Execute() {
    task_ = DoTask();
}

bool LoadAssetsByLabelOperation::TryGetKeyLocationID(const Vell::ResourceLocator& locator,
                                                     const ResManager::Key& key, std::string& internalID) {
    return ResManager::TryGetKeyLocationID(locator, key, internalID);
}

// Joins handles to GUID keys through the internal id: if a key's one location has id "a" and the
// map holds "a", book receives that key with that handle. It walks the keys of each locator, so
// the cost grows with the catalog and not just with the label.
template <class F>
void LoadAssetsByLabelOperation::Book(const std::map<std::string, ResManager::Handle>& byInternalId,
                                      F&& book) {
    for (const auto& locator : Vell::Assets::ResourceLocators())
        for (const std::string& key : locator->Keys()) {
            std::string id;
            if (!IsGuidKey(key) || !TryGetKeyLocationID(*locator, key, id)) continue;
            auto it = byInternalId.find(id);
            if (it != byInternalId.end()) book(key, it->second);
        }
}

// Finds the label's locations, starts a load for each, books them as loading, waits for them all
// and then books the successes as loaded.
Vell::Task<void> LoadAssetsByLabelOperation::DoTask() {
    auto self = std::static_pointer_cast<LoadAssetsByLabelOperation>(shared_from_this());
    auto locationsOp = Vell::Assets::LoadResourceLocationsAsync(self->_label);
    co_await locationsOp;
    std::map<std::string, ResManager::Handle> started, finished;
    std::vector<ResManager::Handle> handles;
    for (const Vell::ResourceLocation& l : locationsOp.Result()) {
        ResManager::Handle h = Vell::Assets::LoadAssetAsync<Vell::Object>(l.primaryKey);
        handles.push_back(h);
        started.emplace(l.internalId, h);
        // The frame, and so `finished`, lives as long as the operation, which this handler holds.
        h.Completed(
            [&finished, id = l.internalId, self](ResManager::Handle done) { finished.emplace(id, done); });
    }
    // A key that already has a loading entry keeps it, so a load begun elsewhere is not replaced
    // in the book.
    Book(started, [&self](const ResManager::Key& key, const ResManager::Handle& h) {
        if (!self->_loadingDictionary->contains(key)) (*self->_loadingDictionary)[key] = h;
    });
    // All loads are awaited before the second booking pass, so nothing from this label enters the
    // loaded book here until the slowest asset is done.
    for (const ResManager::Handle& h : handles) co_await h;
    Book(finished, [&self](const ResManager::Key& key, const ResManager::Handle& h) {
        self->_loadingDictionary->erase(key);
        // Only a successful load is booked; a failed one would answer later requests with none.
        if (h.Status() != Vell::AsyncOperationStatus::Succeeded || self->_loadedDictionary->contains(key))
            return;
        (*self->_loadedDictionary)[key] = h;
        // Runs after the handle is in the loaded book, and not for a key that was booked there
        // before.
        if (self->_loadedCallback) self->_loadedCallback(key, h);
    });
    // The books are settled before the operation completes. The result also lists the handles of
    // failed loads, so a caller has to look at the status of each.
    self->CompleteWith<std::vector<ResManager::Handle>>(handles, true);
    locationsOp.Release();
}

AsyncOperationHandle<std::vector<ResManager::Handle>> ResManager::LoadAssetsByLabelAsync(
    const std::string& label) {
    // The operation may keep these map addresses because the books are static. Newly booked assets
    // are passed on to the OnAssetLoaded listeners through the callback.
    auto op = std::make_shared<LoadAssetsByLabelOperation>(
        &B().loadedAssets, &B().loadingAssets, label,
        [](const Key& key, const Handle& h) { B().loaded.Invoke(key, h); });
    return Vell::Assets::StartOperation<std::vector<Handle>>(op);
}

void ResManager::UnloadByLabel(const std::string& label) {
    if (Oru::Core::Extensions::StringExtension::IsNullOrEmptyOrWhiteSpace(label)) {
        Vell::Log::Error("Label cannot be empty.");
        return;
    }
    auto op = Vell::Assets::LoadResourceLocationsAsync(label);
    op.Completed([label](AsyncOperationHandle<std::vector<Vell::ResourceLocation>> done) {
        if (done.Status() != Vell::AsyncOperationStatus::Succeeded) {
            Vell::Log::Error("Cannot Unload by label '" + label + "'");
            return;
        }
        // A label may cover assets that are not in the books, and Unload would warn about each.
        // Testing key by key also skips a key that a second locator repeats, once its first unload
        // is done.
        for (const Key& key : GetKeysFromLocations(done.Result()))
            if (IsLoaded(key) || IsLoading(key)) Unload(key);
    });
}

}  // namespace Oru::Core::Manager
