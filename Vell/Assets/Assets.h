#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Vell/Assets/AsyncOperation.h"
#include "Vell/Assets/ResourceLocation.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Core/Event.h"
#include "Vell/Core/Scene.h"

namespace Vell {

// Produces the object behind a catalog location. The directory provider reads
// files under a content folder; tests use FakeAssetProvider.
class IAssetProvider {
public:
    using Done = std::function<void(Ref<Object> object, std::string error)>;
    virtual ~IAssetProvider() = default;
    // Calls done exactly once, inside this call or later (at a pump).
    virtual void Provide(const ResourceLocation& location, Done done) = 0;
    // The last reference to the location's object was released.
    virtual void Unload(const ResourceLocation& location, const Ref<Object>& object) {
        (void)location;
        (void)object;
    }
    // Once per frame, from the asset pump.
    virtual void Pump() {}
    // What it still holds of the location's released object is let go.
    virtual void Forget(const ResourceLocation& location) { (void)location; }
};

struct SceneInstance {
    Scene scene;
};

struct DownloadStatus {
    std::int64_t TotalBytes = 0;
    std::int64_t DownloadedBytes = 0;
    bool IsDone = false;
    float Percent() const {
        return TotalBytes > 0 ? static_cast<float>(static_cast<double>(DownloadedBytes) /
                                                   static_cast<double>(TotalBytes))
                              : (IsDone ? 1.0f : 0.0f);
    }
};

// Where updated catalogs and downloadable content come from: a folder on this
// machine, or an http(s) base address. The folder (or address) holds
// "catalog.json" and the content files it lists.
struct RemoteContentSource {
    std::filesystem::path folder;
    std::string baseUrl;
    bool IsSet() const { return !folder.empty() || !baseUrl.empty(); }
};

// The asset catalog by address. Loads are reference counted per operation;
// one object per catalog entry is resident however many operations hold it.
// Everything runs on the main thread; the directory provider completes loads
// at the next asset pump (the start of a frame).
class Assets {
public:
    // Reads "<contentRoot>/catalog.json" and serves its entries from the folder.
    // Throws FormatError for a broken catalog (nothing changes then).
    static void UseDirectory(const std::filesystem::path& contentRoot);
    // Serves `catalog` through a provider of the caller's.
    static void UseProvider(std::shared_ptr<IAssetProvider> provider, Catalog catalog);
    // Serves a further catalog's entries through the current provider, after
    // those already served (an address of both keeps the earlier entry).
    // Throws FormatError for a broken catalog (nothing changes then).
    static void AddCatalog(const std::filesystem::path& file, std::string locatorId);
    static IAssetProvider* Provider();
    static const std::vector<std::shared_ptr<ResourceLocator>>& ResourceLocators();
    // The location-to-path hook; applied to every location handed out when set.
    static std::function<std::string(const ResourceLocation&)>& InternalIdTransformFunc();

    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(std::string_view key) {
        return AsyncOperationHandle<T>(StartLoad(key, typeid(T), &IsA<T>));
    }
    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(const ResourceLocation& location) {
        return AsyncOperationHandle<T>(StartLoad(location, typeid(T), &IsA<T>));
    }
    static void Release(const AsyncOperationHandle<>& handle) { handle.Release(); }

    // The locations of a key or label (empty list when none), completed at the next pump.
    static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        std::string_view key);
    // The same, now.
    static std::vector<ResourceLocation> Locate(std::string_view key);
    // The provider lets go of what it keeps of a key's released object: for
    // assets whose screens are gone for good, so that their memory is freed.
    static void Forget(std::string_view key);

    template <class T>
    static AsyncOperationHandle<T> CreateCompletedOperation(const OperationResult<T>& result,
                                                            std::string error = {}) {
        auto op = std::make_shared<AsyncOperation>(typeid(T), "CompletedOperation");
        const bool ok = error.empty();
        op->CompleteWith<T>(result, ok, std::move(error));
        return AsyncOperationHandle<T>(op);
    }
    // Waits for `dependency` (holding a reference to it while the chain lives),
    // then completes as the operation `function` returns. A failure thrown by
    // the function fails the chain.
    template <class T>
    static AsyncOperationHandle<T> CreateChainOperation(
        const AsyncOperationHandle<>& dependency,
        std::function<AsyncOperationHandle<T>(const AsyncOperationHandle<>&)> function) {
        return AsyncOperationHandle<T>(
            StartChain(typeid(T), dependency,
                       [function](const AsyncOperationHandle<>& d) { return function(d).Untyped(); }));
    }
    template <class T, class TD>
    static AsyncOperationHandle<T> CreateChainOperation(
        const AsyncOperationHandle<TD>& dependency,
        std::function<AsyncOperationHandle<T>(const AsyncOperationHandle<TD>&)> function) {
        return AsyncOperationHandle<T>(
            StartChain(typeid(T), dependency.Untyped(), [function](const AsyncOperationHandle<>& d) {
                return function(AsyncOperationHandle<TD>(d.shared())).Untyped();
            }));
    }
    // Runs op->Execute() once the dependency (if any) has finished.
    template <class T>
    static AsyncOperationHandle<T> StartOperation(std::shared_ptr<AsyncOperation> op,
                                                  const AsyncOperationHandle<>& dependency = {}) {
        return AsyncOperationHandle<T>(StartCustom(std::move(op), dependency));
    }

    // Scenes are listed in the catalog with kind "scene" (the scene name is
    // the entry's class, else its address), or registered with SceneManager.
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(std::string_view key,
                                                              LoadSceneMode mode = LoadSceneMode::Single,
                                                              bool activateOnLoad = true, int priority = 100);
    static AsyncOperationHandle<SceneInstance> UnloadSceneAsync(const SceneInstance& scene,
                                                                bool autoReleaseHandle = true);
    static AsyncOperationHandle<SceneInstance> UnloadSceneAsync(
        const AsyncOperationHandle<SceneInstance>& handle, bool autoReleaseHandle = true);

    // Raised for a sprite atlas that a loaded asset names but that was not
    // loaded with it; a listener hands the atlas to the callback.
    static Event<std::string, std::function<void(Ref<SpriteAtlas>)>>& atlasRequested();

    // Remote content: catalogs that changed at the source, their update, the
    // bytes still to fetch for keys, and the download into the content cache.
    static void SetRemoteSource(RemoteContentSource source);
    static AsyncOperationHandle<bool> InitializeAsync();
    static AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates();
    static AsyncOperationHandle<std::vector<std::shared_ptr<ResourceLocator>>> UpdateCatalogs(
        std::vector<std::string> catalogs);
    static AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(std::vector<std::string> keys);
    // Merges the keys' locations as a union.
    static AsyncOperationHandle<bool> DownloadDependenciesAsync(std::vector<std::string> keys);
    static DownloadStatus GetDownloadStatus(const AsyncOperationHandle<>& download);
    // The folder of downloaded catalogs, directly under the data folder.
    static std::filesystem::path CatalogCacheFolder();
    // The folder of downloaded content files.
    static std::filesystem::path ContentCacheFolder();

    // How many objects are resident now (tests and diagnostics).
    static int ResidentCount();

private:
    template <class T>
    static bool IsA(const Ref<Object>& o) {
        return o.As<T>().IsSet();
    }
    using TypeCheck = bool (*)(const Ref<Object>&);
    static std::shared_ptr<AsyncOperationBase> StartLoad(std::string_view key, std::type_index type,
                                                         TypeCheck check);
    static std::shared_ptr<AsyncOperationBase> StartLoad(const ResourceLocation& location,
                                                         std::type_index type, TypeCheck check);
    static std::shared_ptr<AsyncOperationBase> StartChain(
        std::type_index type, const AsyncOperationHandle<>& dependency,
        std::function<AsyncOperationHandle<>(const AsyncOperationHandle<>&)> function);
    static std::shared_ptr<AsyncOperationBase> StartCustom(std::shared_ptr<AsyncOperation> op,
                                                           const AsyncOperationHandle<>& dependency);
};

// An invalid key for a load: the catalog's error text names the key.
std::string InvalidKeyMessage(std::string_view key, std::type_index type);

// Raised for a key or asset reference that names no catalog entry.
class InvalidKeyError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace Vell
