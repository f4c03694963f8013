#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/AsyncOperation.h"
#include "Vell/Async/Task.h"

namespace Oru::Core::Manager {

// Loads every asset of a label and books each under its GUID key, the key that
// names the same catalog entry as the label's location.
class LoadAssetsByLabelOperation final : public Vell::AsyncOperation {
public:
    using Books = std::map<ResManager::Key, ResManager::Handle>;
    using LoadedCallback = std::function<void(const ResManager::Key&, const ResManager::Handle&)>;

    // A missing map is replaced by one of the operation's own.
    LoadAssetsByLabelOperation(Books* loadedDictionary, Books* loadingDictionary, std::string label,
                               LoadedCallback loadedCallback);

    void Execute() override;
    Vell::Task<void> DoTask();
    static bool TryGetKeyLocationID(const Vell::ResourceLocator& locator, const ResManager::Key& key,
                                    std::string& internalID);

private:
    template <class F>
    static void Book(const std::map<std::string, ResManager::Handle>& byInternalId, F&& book);

    std::string _label;
    Books* _loadedDictionary;
    Books* _loadingDictionary;
    LoadedCallback _loadedCallback;
    Books ownLoaded_, ownLoading_;
    Vell::Task<void> task_;
};

}  // namespace Oru::Core::Manager
