#pragma once
#include "Oru/App/Storage/KeyValue/IStorage.h"

namespace Oru::Core::Storage {

// One preference per name, holding the object's text in Base64.
class PlayerPrefsStorage final : public IStorage {
public:
    // The key stays, holding the empty text.
    void Delete(std::string_view filename) override;
    bool FileExists(std::string_view filename) const override;
    std::string GetFullPath(std::string_view) const override { return {}; }
    void WriteToDisk() override;

protected:
    void WriteText(std::string_view filename, const std::string& text) override;
    // Text that is not Base64 raises StorageError.
    std::optional<std::string> ReadText(std::string_view filename) override;
};

}  // namespace Oru::Core::Storage
