/*
 * Serves assets by key from shared static books, as handles, tasks or callbacks. A request is
 * answered from the loaded book, joined to a running load, or started and booked; the bool of the
 * Try functions tells whether the result is ready now. The task and callback forms wrap that step
 * and differ in ownership: an asset's handle belongs to the books and is left alone, while
 * component and instance handles are made for the caller and released after use. Forms taking an
 * AssetReference check it and pass its runtimeKey on.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Oru/Core/EventSystems/CallbackList.h"
#include "Oru/Core/Utils/Tracker/MonoTracker.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector3.h"

namespace Oru::Core::Manager {

using Vell::AsyncOperationHandle;

// A serialisable reference to one catalog entry.
struct AssetReference {
    std::string runtimeKey;
    // Asks the catalog on each call, so the answer depends on what can be located at that moment.
    bool RuntimeKeyIsValid() const { return !Vell::Assets::Locate(runtimeKey).empty(); }
    // Key "hero" gives "[hero]", the form used in the error and warning texts.
    std::string ToString() const { return "[" + runtimeKey + "]"; }
};
// T is a label for the compiler: it is neither stored nor checked against the asset. Functions
// that take an AssetReference accept this type through its base.
template <class T>
struct AssetReferenceT : AssetReference {};

// The framework's one door to the asset catalog. Its books hold one catalog
// reference per key however many callers ask; the first Unload of a key
// releases it for all of them. Instances made through it carry a tracker and
// unload their key when the last one is destroyed.
class ResManager {
public:
    // A cached sprite under the name it was requested by. DestroyAllSprite destroys the sprite
    // itself, so a holder must not count on it after its atlas is unloaded.
    struct SpriteInfo {
        std::string name;
        Vell::Ref<Vell::Sprite> sprite;
    };
    using Key = std::string;
    using Handle = AsyncOperationHandle<>;

    // Receives the fraction done and a display text from DownloadAssets. The slot holds one
    // function, so assigning replaces the previous one, and an empty slot is skipped.
    static std::function<void(float, std::string)>& ProgressEvent();
    static std::function<void(bool)>& CompletionEvent();
    // Called for single loads and for label loads, once the asset is in the loaded book.
    static CallbackList<const Key&, const Handle&>& OnAssetLoaded();
    static CallbackList<const Key&, const Handle&>& OnAssetLoadFail();
    // Called at the end of Unload, also for a key whose load was still running.
    static CallbackList<const Key&>& OnAssetUnloaded();
    static bool AutoReleaseInstantiatedAssets();
    // The value is read when an instance is destroyed. Turning it on does not unload keys whose
    // instances are already gone.
    static void AutoReleaseInstantiatedAssets(bool value);

    // Loading.
    template <class T>
    static bool TryLoadAssetAsync(const Key& key, AsyncOperationHandle<T>& handle);
    // Gives an empty reference if the asset is not a T. The asset stays booked after the task
    // ends, until the key is unloaded.
    template <class T>
    static Vell::Task<Vell::Ref<T>> LoadAssetAsync(Key key);
    template <class T>
    static void LoadAssetAsync(const Key& key, std::function<void(Vell::Ref<T>)> callback);
    // The key names a GameObject asset and T a component on it. The handle is a separate operation
    // that the caller releases; the GameObject stays booked.
    template <class T>
    static bool TryLoadComponentAsync(const Key& key, AsyncOperationHandle<T>& handle);
    template <class T>
    static Vell::Task<Vell::Ref<T>> LoadComponentAsync(Key key);
    template <class T>
    static void LoadComponentAsync(const Key& key, std::function<void(Vell::Ref<T>)> callback);
    static void LoadSpriteAtlasAsync(const Key& atlasName,
                                     std::function<void(Vell::Ref<Vell::SpriteAtlas>)> callback);
    static Vell::Task<Vell::Ref<Vell::SpriteAtlas>> LoadSpriteAtlasAsync(Key atlasName);
    // The same for any callable: a loaded atlas is answered at once, and only
    // a load still to come holds the callback.
    template <class F>
    requires(std::is_invocable_v<F&, Vell::Ref<Vell::SpriteAtlas>> &&
             !std::is_same_v<std::decay_t<F>, std::function<void(Vell::Ref<Vell::SpriteAtlas>)>>)
    static void LoadSpriteAtlasAsync(const Key& atlasName, F&& callback) {
        // A loaded atlas is answered from the handle, without building a std::function.
        if (AsyncOperationHandle<Vell::SpriteAtlas> handle; TryLoadAssetAsync<Vell::SpriteAtlas>(atlasName, handle)) {
            callback(handle.Result());
            return;
        }
        // A load still running is found in the loading book by this call and joined, not started
        // twice. The constraint above excludes std::function itself, so the call reaches the
        // non-template overload and does not come back here.
        LoadSpriteAtlasAsync(atlasName, std::function<void(Vell::Ref<Vell::SpriteAtlas>)>(std::forward<F>(callback)));
    }
    static void LoadSpriteAsync(const Key& atlasName, const std::string& spriteName,
                                std::function<void(Vell::Ref<Vell::Sprite>)> callback);
    // The same for any callable: a cached sprite is answered at once, and only
    // a load still to come holds the callback, so a screen's icons cost no
    // block each once their atlas is in.
    template <class F>
    requires(std::is_invocable_v<F&, Vell::Ref<Vell::Sprite>> &&
             !std::is_same_v<std::decay_t<F>, std::function<void(Vell::Ref<Vell::Sprite>)>>)
    static void LoadSpriteAsync(const Key& atlasName, const std::string& spriteName, F&& callback) {
        // The callable is used directly and must be ready to run before this function returns.
        if (Vell::Ref<Vell::Sprite> cached = GetSprite(atlasName, spriteName); cached.IsSet()) {
            callback(cached);
            return;
        }
        // Passing an actual std::function selects the non-template overload, which loads the atlas
        // and fills the cache.
        LoadSpriteAsync(atlasName, spriteName, std::function<void(Vell::Ref<Vell::Sprite>)>(std::forward<F>(callback)));
    }
    static Vell::Task<Vell::Ref<Vell::Sprite>> LoadSpriteAsync(Key atlasName, std::string spriteName);

    // Asset-reference forms check the reference first.
    template <class T>
    static Vell::Task<Vell::Ref<T>> LoadAssetAsync(AssetReference reference) {
        // This wrapper is not a coroutine, so an invalid reference throws at the call itself and
        // not when the task is awaited. The other task forms taking a reference behave the same
        // way.
        CheckRuntimeKey(reference);
        return LoadAssetAsync<T>(reference.runtimeKey);
    }
    template <class T>
    static void LoadAssetAsync(const AssetReference& reference, std::function<void(Vell::Ref<T>)> callback) {
        CheckRuntimeKey(reference);
        LoadAssetAsync<T>(reference.runtimeKey, std::move(callback));
    }
    template <class T>
    static Vell::Task<Vell::Ref<T>> LoadComponentAsync(AssetReference reference) {
        CheckRuntimeKey(reference);
        return LoadComponentAsync<T>(reference.runtimeKey);
    }
    template <class T>
    static void LoadComponentAsync(const AssetReference& reference,
                                   std::function<void(Vell::Ref<T>)> callback) {
        CheckRuntimeKey(reference);
        LoadComponentAsync<T>(reference.runtimeKey, std::move(callback));
    }
    static Vell::Task<Vell::Ref<Vell::GameObject>> InstantiateAsync(AssetReference reference,
                                                                    Vell::Ref<Vell::Transform> parent) {
        CheckRuntimeKey(reference);
        return InstantiateAsync(reference.runtimeKey, std::move(parent));
    }
    static void InstantiateAsync(const AssetReference& reference, const Vell::Ref<Vell::Transform>& parent,
                                 std::function<void(Vell::Ref<Vell::GameObject>)> callback) {
        CheckRuntimeKey(reference);
        InstantiateAsync(reference.runtimeKey, parent, std::move(callback));
    }
    // T chooses which component is returned; the GameObject that owns it is copied as a whole.
    template <class T>
    static Vell::Task<Vell::Ref<T>> InstantiateAsync(AssetReference reference, Vell::Vector3 position,
                                                     Vell::Quaternion rotation,
                                                     Vell::Ref<Vell::Transform> parent) {
        CheckRuntimeKey(reference);
        return InstantiateAsync<T>(reference.runtimeKey, position, rotation, std::move(parent));
    }
    template <class T>
    static void InstantiateAsync(const AssetReference& reference, Vell::Vector3 position,
                                 Vell::Quaternion rotation, const Vell::Ref<Vell::Transform>& parent,
                                 std::function<void(Vell::Ref<T>)> callback) {
        CheckRuntimeKey(reference);
        InstantiateAsync<T>(reference.runtimeKey, position, rotation, parent, std::move(callback));
    }

    // Instantiation.
    static bool TryInstantiateAsync(const Key& key, Vell::Vector3 position, Vell::Quaternion rotation,
                                    const Vell::Ref<Vell::Transform>& parent,
                                    AsyncOperationHandle<Vell::GameObject>& handle);
    // If the operation ends with an error text, the task throws an exception carrying that text.
    static Vell::Task<Vell::Ref<Vell::GameObject>> InstantiateAsync(Key key, Vell::Vector3 position,
                                                                    Vell::Quaternion rotation,
                                                                    Vell::Ref<Vell::Transform> parent);
    static void InstantiateAsync(const Key& key, Vell::Vector3 position, Vell::Quaternion rotation,
                                 const Vell::Ref<Vell::Transform>& parent,
                                 std::function<void(Vell::Ref<Vell::GameObject>)> callback);
    static Vell::Task<Vell::Ref<Vell::GameObject>> InstantiateAsync(Key key,
                                                                    Vell::Ref<Vell::Transform> parent);
    static void InstantiateAsync(const Key& key, const Vell::Ref<Vell::Transform>& parent,
                                 std::function<void(Vell::Ref<Vell::GameObject>)> callback);
    template <class T>
    static bool TryInstantiateAsync(const Key& key, Vell::Vector3 position, Vell::Quaternion rotation,
                                    const Vell::Ref<Vell::Transform>& parent,
                                    AsyncOperationHandle<T>& handle);
    template <class T>
    static Vell::Task<Vell::Ref<T>> InstantiateAsync(Key key, Vell::Vector3 position,
                                                     Vell::Quaternion rotation,
                                                     Vell::Ref<Vell::Transform> parent);
    template <class T>
    static void InstantiateAsync(const Key& key, Vell::Vector3 position, Vell::Quaternion rotation,
                                 const Vell::Ref<Vell::Transform>& parent,
                                 std::function<void(Vell::Ref<T>)> callback);

    // Unloading and queries.
    static void Unload(const Key& key);
    static void Unload(const AssetReference& reference) {
        CheckRuntimeKey(reference);
        Unload(reference.runtimeKey);
    }
    // Throws KeyNotFoundError if the key has no list of instances. The asset itself stays loaded:
    // the list is gone before the trackers report, so auto release does not set in.
    static void DestroyAllInstances(const Key& key);
    static void DestroyAllInstances(const AssetReference& reference);
    // Leaves the books alone. A tracked instance is taken out of its list when its tracker reports
    // the destruction.
    static void DestroyInstance(const Vell::Ref<Vell::Object>& object);
    // Throws KeyNotFoundError if no sprite of this atlas is cached, so test with IsSpriteAtlas
    // first.
    static void DestroyAllSprite(const Key& key);
    static std::vector<Vell::Ref<Vell::Object>> LoadedAssets();
    static int LoadedAssetsCount();
    static int LoadingAssetsCount();
    static int InstantiatedObjectsCount();
    static bool IsLoaded(const Key& key);
    static bool IsLoading(const Key& key);
    static bool IsInstantiated(const Key& key);
    static bool IsSpriteAtlas(const Key& key);
    static int InstantiatedCount(const Key& key);
    static Vell::Ref<Vell::Sprite> GetSprite(const Key& atlasName, const std::string& spriteName);
    // Does not look for an entry of the same name, so callers ask GetSprite first, as the
    // LoadSpriteAsync forms do.
    static void CacheSprite(const Key& atlasName, const std::string& spriteName,
                            const Vell::Ref<Vell::Sprite>& sprite);

    // Scenes: passed to the catalog, nothing booked.
    static AsyncOperationHandle<Vell::SceneInstance> LoadSceneAsync(
        const Key& key, Vell::LoadSceneMode mode = Vell::LoadSceneMode::Single, bool activateOnLoad = true,
        int priority = 100);
    // Unload knows nothing of scenes, so the caller keeps the SceneInstance or the handle for one
    // of these two calls.
    static AsyncOperationHandle<Vell::SceneInstance> UnloadSceneAsync(const Vell::SceneInstance& scene,
                                                                      bool autoReleaseHandle = true);
    static AsyncOperationHandle<Vell::SceneInstance> UnloadSceneAsync(
        const AsyncOperationHandle<Vell::SceneInstance>& handle, bool autoReleaseHandle = true);

    // Supporting operations.
    static void CheckRuntimeKey(const AssetReference& reference);
    template <class T>
    static AsyncOperationHandle<T> ConvertHandleToComponent(const Handle& handle);
    template <class T>
    static Vell::Ref<T> InstantiateInternal(const Key& key, const Vell::Ref<T>& loadedAsset,
                                            Vell::Vector3 position, Vell::Quaternion rotation,
                                            const Vell::Ref<Vell::Transform>& parent);
    // TrackInstance registers this on the tracker of each copy. It needs a tracker that can still
    // name its GameObject.
    static void OnTrackerDestroyed(Oru::Utils::Tracker::MonoTracker& tracker);
    static std::string InternalIdTransformFunc(const Vell::ResourceLocation& location);

    // Content update and download.
    static Vell::Task<std::tuple<bool, std::string, std::vector<Key>>> CheckUpdate();
    static Vell::Task<std::int64_t> GetDownloadSize(std::vector<Key> keys);
    // The task does not return whether the download worked; that goes to the CompletionEvent
    // function, which should be assigned before the download ends.
    static Vell::Task<void> DownloadAssets(std::vector<Key> keys, bool showPercent = false);
    static std::string ByteToM(std::int64_t bytes);
    static void DeleteCatalogCache();

    // Loading and unloading by label.
    static AsyncOperationHandle<std::vector<Handle>> LoadAssetsByLabelAsync(const std::string& label);
    // Returns before anything is unloaded; the work happens once the label's locations are known.
    // A blank label is refused with an error in the log.
    static void UnloadByLabel(const std::string& label);
    static std::vector<Key> GetKeysFromLocations(const std::vector<Vell::ResourceLocation>& locations);
    static bool TryGetKeyLocationID(const Vell::ResourceLocator& locator, const Key& key,
                                    std::string& internalId);

    // The books, for the label operation and tests.
    static std::map<Key, Handle>& LoadingBook();
    // The live map and not a copy, so a change made through it affects the next request at once.
    static std::map<Key, Handle>& LoadedBook();

private:
    static void BookStartedLoad(const Key& key, const Handle& handle);
    // Returns the GameObject that was listed, which for a component is its owner.
    static Vell::Ref<Vell::GameObject> TrackInstance(const Key& key, const Vell::Ref<Vell::Object>& copy);
    static Vell::Ref<Vell::Object> Copy(const Vell::Ref<Vell::Object>& asset, Vell::Vector3 position,
                                        Vell::Quaternion rotation, const Vell::Ref<Vell::Transform>& parent);
    static std::string TypeName(std::type_index type);
    static std::string HandleText(const Handle& handle);
};

// ---- templates -------------------------------------------------------------

template <class T>
bool ResManager::TryLoadAssetAsync(const Key& key, AsyncOperationHandle<T>& handle) {
    // The loaded book is asked first, then the loading book, and a load starts only if neither can
    // serve the key. This order is what keeps a key to one catalog reference.
    auto& loaded = LoadedBook();
    if (auto it = loaded.find(key); it != loaded.end() && it->second.IsValid()) {
        const Handle stored = it->second;
        try {
            handle = stored.template Convert<T>();
            return true;
        } catch (const Vell::InvalidOperationError&) {
            // Loaded under another type: this caller gets the result as T (or
            // none); the booked handle stays, so other holders keep the asset.
            handle = Vell::Assets::CreateCompletedOperation<T>(stored.Result().template As<T>());
            return true;
        }
    }
    // Reached when the key is not loaded or its entry holds an invalid handle. Such an entry is
    // dropped so that the new load can be booked; erasing an absent key does nothing.
    loaded.erase(key);
    auto& loading = LoadingBook();
    if (auto it = loading.find(key); it != loading.end()) {
        const Handle running = it->second;
        try {
            handle = running.template Convert<T>();
        } catch (const Vell::InvalidOperationError&) {
            // The running load was started under another type. The chain waits for it and casts
            // the result, giving an empty reference if it is not a T, so the asset is not loaded a
            // second time.
            handle = Vell::Assets::CreateChainOperation<T>(running, [](const Handle& done) {
                return Vell::Assets::CreateCompletedOperation<T>(done.Result().template As<T>());
            });
        }
        return false;
    }
    handle = Vell::Assets::LoadAssetAsync<T>(key);
    // Booking releases a load that has already failed, so the caller's handle can be invalid on
    // return. Callers that go on to use the handle test IsValid for this reason.
    BookStartedLoad(key, handle);
    return false;
}

// The key is taken by value because the coroutine may outlive the caller's argument. The handle is
// not released, since its reference belongs to the books.
template <class T>
Vell::Task<Vell::Ref<T>> ResManager::LoadAssetAsync(Key key) {
    AsyncOperationHandle<T> handle;
    TryLoadAssetAsync<T>(key, handle);
    co_return co_await handle;
}

// The callback runs before the return if the asset is loaded or fails at once, and later
// otherwise. An empty reference reports failure. An empty callback is accepted, which makes the
// call a plain preload.
template <class T>
void ResManager::LoadAssetAsync(const Key& key, std::function<void(Vell::Ref<T>)> callback) {
    AsyncOperationHandle<T> handle;
    if (TryLoadAssetAsync<T>(key, handle)) {
        if (callback) callback(handle.Result());
        return;
    }
    // A load that failed at once has been released by the books already.
    if (!handle.IsValid()) {
        if (callback) callback(Vell::Ref<T>{});
        return;
    }
    // For a load started here, the books' handler was added first and releases the handle on
    // failure. So h may be invalid by now, and Result is read only after a test.
    handle.Completed([callback](AsyncOperationHandle<T> h) {
        if (callback) callback(h.IsValid() ? h.Result() : Vell::Ref<T>{});
    });
}

// Finds a T on a loaded GameObject and wraps it in a finished operation, apart from the booked
// handle. It throws in two cases: the result is not a GameObject, or the GameObject has no T.
template <class T>
AsyncOperationHandle<T> ResManager::ConvertHandleToComponent(const Handle& handle) {
    Vell::Ref<Vell::GameObject> go = handle.Result().template As<Vell::GameObject>();
    if (!go.IsSet())
        throw Vell::InvalidOperationError("Unable to convert the result of " + HandleText(handle) +
                                          " to GameObject.");
    Vell::Ref<T> component = go->GetComponent<T>();
    if (!component.IsSet()) throw Vell::Exception("Cannot GetComponent of Type " + TypeName(typeid(T)) + ".");
    return Vell::Assets::CreateCompletedOperation<T>(component);
}

// Takes the same three steps as TryLoadAssetAsync, but the books hold the GameObject's handle and
// not the component's.
template <class T>
bool ResManager::TryLoadComponentAsync(const Key& key, AsyncOperationHandle<T>& handle) {
    auto& loaded = LoadedBook();
    if (auto it = loaded.find(key); it != loaded.end()) {
        // A failed conversion throws out of this call; the booked GameObject stays as it was.
        handle = ConvertHandleToComponent<T>(it->second);
        return true;
    }
    auto& loading = LoadingBook();
    if (auto it = loading.find(key); it != loading.end()) {
        // The conversion waits for the running load, so its exceptions arise inside the chained
        // step and not in this call.
        handle = Vell::Assets::CreateChainOperation<T>(
            it->second, [](const Handle& done) { return ConvertHandleToComponent<T>(done); });
        return false;
    }
    AsyncOperationHandle<Vell::GameObject> load;
    // The load is booked as a GameObject, so later requests for the object or for another of its
    // components share it.
    TryLoadAssetAsync<Vell::GameObject>(key, load);
    // On this path a GameObject without a T gives an empty reference, not an exception.
    handle = Vell::Assets::CreateChainOperation<T>(load, [](const Handle& done) {
        Vell::Ref<Vell::GameObject> go = done.Result().template As<Vell::GameObject>();
        return Vell::Assets::CreateCompletedOperation<T>(go.IsSet() ? go->GetComponent<T>() : Vell::Ref<T>{});
    });
    return false;
}

template <class T>
Vell::Task<Vell::Ref<T>> ResManager::LoadComponentAsync(Key key) {
    AsyncOperationHandle<T> handle;
    TryLoadComponentAsync<T>(key, handle);
    Vell::Ref<T> result = co_await handle;
    // The component has been taken out of the handle by now. Releasing this handle leaves the
    // GameObject loaded through its booked reference.
    if (handle.IsValid()) handle.Release();
    co_return result;
}

template <class T>
void ResManager::LoadComponentAsync(const Key& key, std::function<void(Vell::Ref<T>)> callback) {
    AsyncOperationHandle<T> handle;
    // Serves the immediate and the delayed path. It holds its own copy of the callback, since it
    // may run after this function has returned, and it reads the result before Release.
    auto finish = [callback](const AsyncOperationHandle<T>& h) {
        if (callback) callback(h.IsValid() ? h.Result() : Vell::Ref<T>{});
        if (h.IsValid()) h.Release();
    };
    if (TryLoadComponentAsync<T>(key, handle)) {
        finish(handle);
        return;
    }
    handle.Completed(finish);
}

// Copies the asset, checks the type and only then tracks the copy, so a failure throws before the
// instance list is touched. An empty loadedAsset ends in the same exception, because Copy gives
// nothing back for it.
template <class T>
Vell::Ref<T> ResManager::InstantiateInternal(const Key& key, const Vell::Ref<T>& loadedAsset,
                                             Vell::Vector3 position, Vell::Quaternion rotation,
                                             const Vell::Ref<Vell::Transform>& parent) {
    Vell::Ref<Vell::Object> copy = Copy(loadedAsset, position, rotation, parent);
    Vell::Ref<T> typed = copy.As<T>();
    if (!typed.IsSet())
        throw Vell::NullReferenceError("Instantiated Object of type '" + TypeName(typeid(T)) + "' is null.");
    // TrackInstance gets the untyped copy and finds the GameObject itself, so component and
    // GameObject requests for one key share one list.
    TrackInstance(key, copy);
    return typed;
}

// Component counterpart of the GameObject overload: it loads the component, copies its owner and
// returns the matching component of the copy.
template <class T>
bool ResManager::TryInstantiateAsync(const Key& key, Vell::Vector3 position, Vell::Quaternion rotation,
                                     const Vell::Ref<Vell::Transform>& parent,
                                     AsyncOperationHandle<T>& handle) {
    AsyncOperationHandle<T> load;
    const bool atOnce = TryLoadComponentAsync<T>(key, load);
    if (atOnce) {
        handle = Vell::Assets::CreateCompletedOperation<T>(
            InstantiateInternal<T>(key, load.Result(), position, rotation, parent));
        // load came from TryLoadComponentAsync and is not the booked handle, so it has to be
        // released here. It goes after the copy, because the component is read from its result.
        load.Release();
        return true;
    }
    if (load.IsValid()) {
        // The copy waits for the component. Arguments are captured by value, because the chained
        // step runs after this call may have returned.
        handle = Vell::Assets::CreateChainOperation<T>(
            load, [key, position, rotation, parent](const Handle& done) {
                // If the component was not found, asset is empty and InstantiateInternal throws
                // inside the chained step.
                Vell::Ref<T> asset = done.Result().template As<T>();
                return Vell::Assets::CreateCompletedOperation<T>(
                    InstantiateInternal<T>(key, asset, position, rotation, parent));
            });
        load.Release();  // the chain holds it
        return false;
    }
    const std::string text = "Load Operation was invalid: " + HandleText(load) + ".";
    Vell::Log::Error(text);
    // The caller still gets an operation to await: already finished, with an empty result and the
    // error text.
    handle = Vell::Assets::CreateCompletedOperation<T>(Vell::Ref<T>{}, text);
    return false;
}

// Returns the awaited value without reading the operation's error text, which the GameObject form
// does, so a caller should test the reference before use.
template <class T>
Vell::Task<Vell::Ref<T>> ResManager::InstantiateAsync(Key key, Vell::Vector3 position,
                                                      Vell::Quaternion rotation,
                                                      Vell::Ref<Vell::Transform> parent) {
    AsyncOperationHandle<T> handle;
    TryInstantiateAsync<T>(key, position, rotation, parent, handle);
    Vell::Ref<T> instance = co_await handle;
    if (handle.IsValid()) handle.Release();
    co_return instance;
}

template <class T>
void ResManager::InstantiateAsync(const Key& key, Vell::Vector3 position, Vell::Quaternion rotation,
                                  const Vell::Ref<Vell::Transform>& parent,
                                  std::function<void(Vell::Ref<T>)> callback) {
    AsyncOperationHandle<T> handle;
    // The callback gets the instance, or an empty reference for an invalid handle, and the handle
    // is released afterwards. The copy lives on, listed under its key.
    auto finish = [callback](const AsyncOperationHandle<T>& h) {
        if (callback) callback(h.IsValid() ? h.Result() : Vell::Ref<T>{});
        if (h.IsValid()) h.Release();
    };
    // For a loaded asset the callback runs before this function returns, so whatever it uses must
    // be set up before the call.
    if (TryInstantiateAsync<T>(key, position, rotation, parent, handle)) {
        finish(handle);
        return;
    }
    handle.Completed(finish);
}

}  // namespace Oru::Core::Manager
