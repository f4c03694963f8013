#include "Oru/App/Storage/KeyValue/PlayerPrefsStorage.h"

#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Core/Text/Base64.h"

namespace Oru::Core::Storage {

void PlayerPrefsStorage::Delete(std::string_view filename) {
    if (PlayerPrefs::HasKey(filename)) PlayerPrefs::SetString(filename, "");
}

bool PlayerPrefsStorage::FileExists(std::string_view filename) const {
    return !PlayerPrefs::GetString(filename, "").empty();
}

void PlayerPrefsStorage::WriteToDisk() {
    PlayerPrefs::Save();
}

void PlayerPrefsStorage::WriteText(std::string_view filename, const std::string& text) {
    PlayerPrefs::SetString(filename, Vell::Base64::Encode(text));
}

std::optional<std::string> PlayerPrefsStorage::ReadText(std::string_view filename) {
    const std::string stored = PlayerPrefs::GetString(filename, "");
    if (stored.empty()) return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes = Vell::Base64::TryDecode(stored);
    if (!bytes) throw StorageError("Stored \"" + std::string(filename) + "\" is not Base64");
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace Oru::Core::Storage
