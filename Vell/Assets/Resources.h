#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Assets/AsyncOperation.h"

namespace Vell {

// The build's built-in resources: a second folder with a catalog of its own
// ("<root>/catalog.json", the same format as the asset catalog), whose
// addresses are resource paths such as "UISetting" or "Audio/Click".
class Resources {
public:
    // Throws FormatError for a broken catalog (nothing changes then).
    static void SetRoot(const std::filesystem::path& root);

    // The resource at the path as a T, or an empty handle (with a warning
    // logged when it exists but cannot be read).
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return LoadObject(path).template As<T>();
    }
    // Completes at the next asset pump.
    template <class T>
    static AsyncOperationHandle<T> LoadAsync(std::string_view path) {
        return AsyncOperationHandle<T>(StartLoad(path, typeid(T)));
    }
    // Every resource below the folder ("" for all) that is a T, in catalog order.
    template <class T>
    static std::vector<Ref<T>> LoadAll(std::string_view folder) {
        std::vector<Ref<T>> out;
        for (const Ref<Object>& o : LoadAllObjects(folder))
            if (Ref<T> t = o.As<T>(); t.IsSet()) out.push_back(t);
        return out;
    }
    // Forgets a loaded resource; the next load reads it again.
    static void UnloadAsset(const Ref<Object>& asset);

private:
    static Ref<Object> LoadObject(std::string_view path);
    static std::vector<Ref<Object>> LoadAllObjects(std::string_view folder);
    static std::shared_ptr<AsyncOperationBase> StartLoad(std::string_view path, std::type_index type);
};

}  // namespace Vell
