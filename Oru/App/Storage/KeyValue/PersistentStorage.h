#pragma once
#include "Oru/App/Storage/KeyValue/IStorage.h"

namespace Oru::Core::Storage {

// One file per name in the "UserData" folder of the persistent data path. A
// write replaces the whole file in one step, so no bytes of an older, longer
// object stay behind and a crash leaves the old object or the new one.
class PersistentStorage final : public IStorage {
public:
    void Delete(std::string_view filename) override;
    bool FileExists(std::string_view filename) const override;
    // The folder is not created.
    std::string GetFullPath(std::string_view filename) const override;
    void WriteToDisk() override {}

protected:
    // A missing "UserData" folder or a failed write raises StorageError.
    void WriteText(std::string_view filename, const std::string& text) override;
    std::optional<std::string> ReadText(std::string_view filename) override;
};

}  // namespace Oru::Core::Storage
