#include "Oru/App/Storage/KeyValue/PersistentStorage.h"

#include "Vell/Platform/Files.h"

namespace Oru::Core::Storage {

std::string PersistentStorage::GetFullPath(std::string_view filename) const {
    return (Vell::Files::persistentDataPath() / "UserData" / std::string(filename)).string();
}

bool PersistentStorage::FileExists(std::string_view filename) const {
    return Vell::Files::System().Exists(GetFullPath(filename));
}

void PersistentStorage::Delete(std::string_view filename) {
    const std::string path = GetFullPath(filename);
    if (Vell::Files::System().Exists(path)) Vell::Files::System().Remove(path);
}

void PersistentStorage::WriteText(std::string_view filename, const std::string& text) {
    const std::filesystem::path path = GetFullPath(filename);
    std::error_code ec;
    if (!std::filesystem::is_directory(path.parent_path(), ec))
        throw StorageError("Storage folder is missing: " + path.parent_path().string());
    if (!Vell::Files::System().WriteAtomic(path, text))
        throw StorageError("Storage could not write " + path.string());
}

std::optional<std::string> PersistentStorage::ReadText(std::string_view filename) {
    const std::string path = GetFullPath(filename);
    if (!Vell::Files::System().Exists(path)) return std::nullopt;
    std::optional<std::string> text = Vell::Files::System().Read(path);
    if (!text) throw StorageError("Storage could not read " + path);
    return text;
}

}  // namespace Oru::Core::Storage
