#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "App/Protobuf/Oru.pb.h"
#include "Oru/App/Storage/SaveCipher.h"
#include "Oru/App/Storage/StorageModel.h"
#include "Oru/Core/Extensions/TypeExtension.h"
#include "Oru/Core/Singleton/ShownMonoSingleton.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/OrderedMap.h"

namespace Oru::App::Storage {

// The per-user save: the marked storage models in one enciphered file in
// "UserData", written from a per-frame loop through "<file>.tmp" (flushed,
// then renamed into place with the previous file kept as "<file>.bak"), and
// with cloud sync on, kept in the server's archive.
class StorageManager final : public Singleton::ShownMonoSingleton<StorageManager> {
public:
    using StorageModelMap = Vell::Lang::OrderedMap<std::string, ArchiveObject>;

    // The password of the save and of the stored account record: the
    // settings' security.encryptionKey (existing saves need the shipped
    // value); empty before the settings are loaded, and then nothing is saved.
    static std::string ENCRYPTION_KEY();

    // Fails when no key is configured. Loads (main file, then "<file>.tmp" when it deciphers, then
    // "<file>.bak"; the newer cloud copy when syncing), registers the models, starts the write loop and asks
    // for a first write with upload. A save of another user never finishes loading: the player can only quit.
    static Vell::Task<void> Startup(std::string filename, std::int64_t userId, bool autoSyncCloud,
                                    float uploadInterval = 600.0f);

    // The live object (the next write stores changes to it), or null.
    template <class T>
    static T* GetStorageModel() {
        const Core::Extensions::Type cls = Core::Extensions::TypeRegistry::Of<T>();
        if (cls == nullptr ||
            Core::Extensions::TypeExtension::GetAttribute<StorageModelAttribute>(cls) == nullptr) {
            Vell::Log::Error("存档数据类型需 'StorageModelAttribute' 特性进行标记");
            return nullptr;
        }
        const ArchiveObject* found = StorageModels().Find(Type2Key(cls));
        if (found == nullptr || found->cls != cls) return nullptr;
        return static_cast<T*>(found->data.get());
    }

    static void SaveData(bool uploadNow);
    static const StorageModelMap& StorageModels();
    static std::string Type2Key(Core::Extensions::Type cls);

    // On files of that name in "UserData"; GetFullPath creates the folder.
    static bool FileExists(const std::string& filename);
    static void Delete(const std::string& filename);
    static std::filesystem::path GetFullPath(const std::string& filename);
    // Writes through the file system and reads the file back to compare.
    static bool WriteAllBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path);

    // The save's file form; a null cipher makes one with ENCRYPTION_KEY (an
    // error when none is configured).
    static std::vector<std::uint8_t> EncodeData(const ArchiveContainer& container,
                                                const SaveCipher* cipher = nullptr);
    // Nothing for bytes that do not decipher or parse.
    static std::optional<ArchiveContainer> DecodeData(const std::vector<std::uint8_t>& bytes,
                                                      const SaveCipher* cipher = nullptr);
    static std::optional<ArchiveContainer> ConvertToArchiveContainer(const std::vector<std::uint8_t>& bytes);

    // Writes now, beside the loop (as on a hide); a running write wins.
    static Vell::Task<void> WriteData(bool uploadNow);

    // What tests and the debug overlay read.
    static std::int32_t Progress();
    static bool IsSaving();

    void OnShow() {}
    void OnHide();
};

}  // namespace Oru::App::Storage
