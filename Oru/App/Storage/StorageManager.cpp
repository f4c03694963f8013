#include "Oru/App/Storage/StorageManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/Core/ObjectPool/ObjectPoolManager.h"
#include "Oru/Core/Utils/FileUtil.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Platform/Files.h"

namespace Oru::App::Storage {

namespace TypeExtension = Core::Extensions::TypeExtension;
using Core::Extensions::Type;
using Core::Utils::TimeUtil;
using Json = StorageModelAttribute::Json;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr const char* kCheatText = "检测到您的存档数据存在作弊行为！";
constexpr const char* kDownloadFailedText = "存档下载失败，请检查网络连接是否正常！";

struct State {
    std::unique_ptr<SaveCipher> aes;
    std::int32_t progress = 0;
    std::int64_t userId = 0;
    std::string filename;
    bool autoSyncCloud = false;
    bool uploadNow = false;
    float uploadInterval = 600.0f;
    double lastUploadTime = 0;
    StorageManager::StorageModelMap storageModels;
    bool isSaving = false;
    bool hasSaveReq = false;
    std::int32_t reqCountDuringSaving = 0;
    // Set once the models are registered: a write before that would store an
    // empty save over the player's file.
    bool isLoaded = false;
    bool loopStarted = false;
    bool isPassDownloadCheck = false;
    bool isPassDownloadFile = false;
    // The passed description request found no cloud save.
    bool isNoRemoteData = false;
    std::optional<ArchiveContainer> remoteData;
};

State& S() {
    static State* state = [] {
        // The reset destroys the loop's frame too, so no stale loop runs on.
        Vell::Engine::AddResetHook([] { S() = State{}; });
        return new State();
    }();
    return *state;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

std::filesystem::path Sibling(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

std::string_view AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void ShowAlert(std::string content, std::string button, bool dontClose, std::function<void()> onConfirm) {
    IAppDialogs* dialogs = AppDialogs::Current();
    if (dialogs == nullptr) {
        Vell::Log::Error(content);
        return;
    }
    AlertParam p;
    p.onlyOneButton = true;
    p.content = std::move(content);
    p.btnConfirmText = std::move(button);
    p.dontCloseOnConfirm = dontClose;
    p.btnConfirmCallback = std::move(onConfirm);
    dialogs->ShowAlert(std::move(p));
}

std::optional<ArchiveContainer> ReadLocal(const std::filesystem::path& path) {
    if (!Vell::Files::Exists(path)) return std::nullopt;
    const std::optional<Bytes> bytes = StorageManager::ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return StorageManager::DecodeData(*bytes, S().aes.get());
}

Vell::Task<void> DownloadFile();

void RetryDownload() {
    DownloadFile().Forget();
}

// Runs started by the alert's retry share the flags; a run that did not pass
// the description request itself leaves the download to the run that did.
Vell::Task<void> DownloadFile() {
    State& s = S();
    if (!s.autoSyncCloud) co_return;
    const auto described = co_await Api::ArchiveApi::Instance().GetArchiveInfo(s.userId);
    const auto& [result, info] = described;
    const bool answered = result && result->errcode() == ::Oru::ErrorCode_Success;
    if (answered && (!info || info->progress() <= 0)) {
        s.isNoRemoteData = true;
        s.isPassDownloadCheck = true;
        co_return;
    }
    const bool passed = answered && info->progress() > 0;
    if (passed) {
        s.isPassDownloadCheck = true;
    } else {
        ShowAlert(kDownloadFailedText, "重试", false, RetryDownload);
        co_await Vell::WaitUntil([] { return S().isPassDownloadCheck; });
        if (s.isNoRemoteData) co_return;
        co_await Vell::WaitUntil([] { return S().isPassDownloadFile || S().isNoRemoteData; });
        co_return;
    }
    const auto fetched = co_await Api::ArchiveApi::Instance().DownloadArchive(info->url(), info->hash());
    const auto& [downloaded, bytes] = fetched;
    std::optional<ArchiveContainer> remote;
    if (bytes) remote = StorageManager::DecodeData(Bytes(bytes->begin(), bytes->end()), s.aes.get());
    if (downloaded.errcode() == ::Oru::ErrorCode_Success && remote) {
        s.remoteData = std::move(remote);
        s.isPassDownloadFile = true;
        co_return;
    }
    ShowAlert(kDownloadFailedText, "重试", false, RetryDownload);
    co_await Vell::WaitUntil([] { return S().isPassDownloadFile || S().isNoRemoteData; });
}

// The local save: the main file, else "<file>.tmp" (the newest copy when a
// write stopped before its last copy) when it deciphers, else "<file>.bak".
// An unreadable main file is moved aside, never overwritten.
Vell::Task<std::optional<ArchiveContainer>> LoadData() {
    State& s = S();
    const std::filesystem::path main = StorageManager::GetFullPath(s.filename);
    const std::filesystem::path tmp = Sibling(main, ".tmp"), bak = Sibling(main, ".bak");
    std::optional<ArchiveContainer> local = ReadLocal(main);
    if (!local && Vell::Files::Exists(main)) Vell::Files::MoveAside(main);
    // Also when the unreadable main file could not be moved aside: the copies are read all the
    // same (it is then left in place, not overwritten).
    if (!local) {
        const bool mainLeft = Vell::Files::Exists(main);
        for (const std::filesystem::path& copy : {tmp, bak}) {
            if (!Vell::Files::Exists(copy)) continue;
            const std::optional<Bytes> bytes = StorageManager::ReadAllBytes(copy);
            if (!bytes) continue;
            local = StorageManager::DecodeData(*bytes, s.aes.get());
            if (!local) continue;
            if (!mainLeft) StorageManager::WriteAllBytes(main, *bytes);
            break;
        }
    }
    if (local && local->userId != s.userId) {
        ShowAlert(kCheatText, "退出游戏", true, [] { PluginBridgeService::ExitGame(); });
        // The player can only quit: loading never goes on.
        co_await Vell::WaitUntil([] { return false; });
    }
    s.remoteData.reset();
    co_await DownloadFile();
    if (s.remoteData && (!local || (s.remoteData->progress > 0 && local->progress < s.remoteData->progress)))
        co_return std::move(s.remoteData);
    co_return local;
}

Vell::Task<void> RegisterAllStorageModel() {
    State& s = S();
    s.storageModels.Clear();
    std::optional<ArchiveContainer> container = co_await LoadData();
    if (container) {
        s.progress = container->progress;
        for (ArchiveObject& o : container->archiveObjects) {
            const std::string key = o.assembly + "|" + o.type;
            s.storageModels.Set(key, std::move(o));
        }
    }
    for (Type cls : TypeExtension::GetTypesWithClassAttributeInAssemblies<StorageModelAttribute>()) {
        if (cls->isAbstract || cls->isInterface) continue;
        const std::string key = StorageManager::Type2Key(cls);
        if (s.storageModels.Find(key) != nullptr) continue;
        const auto* mark = TypeExtension::GetAttribute<StorageModelAttribute>(cls);
        s.storageModels.Set(key, ArchiveObject{mark->create(), cls, cls->module, cls->fullName});
    }
    s.isLoaded = true;
}

Vell::Task<void> Loop() {
    for (;;) {
        co_await Vell::NextFrame();
        State& s = S();
        if (!s.hasSaveReq) continue;
        const bool uploadNow = s.uploadNow;
        s.hasSaveReq = false;
        s.uploadNow = false;
        try {
            co_await StorageManager::WriteData(uploadNow);
        } catch (...) {
            // A failed write must not end the loop: later saves still go out.
            Vell::Log::Exception("Save failed: " + FailureText(std::current_exception()));
        }
        if (s.reqCountDuringSaving > 0) {
            s.reqCountDuringSaving = 0;
            s.hasSaveReq = true;
        }
    }
}

// Copies over the destination; the file system replaces it as one step, so a
// failed copy leaves the destination as it was.
bool RenameFile(const std::filesystem::path& srcPath, const std::filesystem::path& destPath) {
    try {
        Vell::FileSystem& fs = Vell::Files::System();
        const std::optional<std::string> content = fs.Read(srcPath);
        if (!content) return false;
        fs.Write(destPath, *content);
        return true;
    } catch (...) {
        return false;
    }
}

// The attempt opens a new throttle window whatever it meets: a failing
// server is asked again only after the interval.
Vell::Task<bool> UploadFile(bool uploadToCloud, std::int32_t progress, Bytes bytes, bool uploadNow) {
    State& s = S();
    // No stored account uploads nothing, as a visitor does.
    const std::optional<Systems::UserInfo> account = Systems::LoginSystem::UserInfo();
    if (!uploadToCloud || !account || account->authSource == ::Oru::AuthSource_Visitor) co_return true;
    if (!uploadNow && TimeUtil::CurrentUnixTime() - s.lastUploadTime <= s.uploadInterval) co_return true;
    s.lastUploadTime = TimeUtil::CurrentUnixTime();
    const auto described = co_await Api::ArchiveApi::Instance().GetArchiveInfo(s.userId);
    const auto& [result, info] = described;
    if (!result || result->errcode() != ::Oru::ErrorCode_Success || (info ? info->progress() : 0) >= progress)
        co_return true;
    auto uploaded =
        co_await Api::ArchiveApi::Instance().UploadArchive(s.userId, std::string(AsText(bytes)), progress);
    co_return uploaded && uploaded->errcode() == ::Oru::ErrorCode_Success;
}

Vell::Task<bool> WriteFileCallback(std::string filename, Bytes bytes, std::int32_t progress,
                                   bool uploadToCloud, bool uploadNow) {
    const std::filesystem::path main = StorageManager::GetFullPath(filename);
    const std::filesystem::path tmp = Sibling(main, ".tmp"), bak = Sibling(main, ".bak");
    if (!Vell::Files::Exists(tmp)) co_return false;
    if (Vell::Files::Exists(main) && !RenameFile(main, bak)) co_return false;
    if (!RenameFile(tmp, main)) co_return false;
    co_return co_await UploadFile(uploadToCloud, progress, std::move(bytes), uploadNow);
}

Vell::Task<bool> WriteFile(std::string filename, Bytes bytes, std::int32_t progress, bool uploadToCloud,
                           bool uploadNow) {
    if (IsBlank(filename)) {
        Vell::Log::Error("Please enter filename.");
        co_return false;
    }
    try {
        const std::filesystem::path tmp = Sibling(StorageManager::GetFullPath(filename), ".tmp");
        if (!co_await Core::Utils::FileUtil::WriteFileWithMD5Async(tmp, bytes)) co_return false;
        co_return co_await WriteFileCallback(std::move(filename), std::move(bytes), progress, uploadToCloud,
                                             uploadNow);
    } catch (...) {
        Vell::Log::Exception("Save could not be written: " + FailureText(std::current_exception()));
    }
    co_return false;
}

std::shared_ptr<ArchiveContainer> SpawnContainer() {
    if (!ObjectPool::ObjectPoolManager::IsApplicationQuit())
        if (auto pool = ObjectPool::ObjectPoolManager::Instance(); pool.IsAlive())
            return pool->Spawn<ArchiveContainer>();
    return std::make_shared<ArchiveContainer>();
}

void RecycleContainer(const std::shared_ptr<ArchiveContainer>& container) {
    container->archiveObjects.clear();
    if (ObjectPool::ObjectPoolManager::IsApplicationQuit()) return;
    if (auto pool = ObjectPool::ObjectPoolManager::Instance(); pool.IsAlive()) pool->Recycle(container);
}

}  // namespace

std::string StorageManager::ENCRYPTION_KEY() {
    return Settings::AppPreferences::IsLoaded() ? Settings::AppPreferences::Instance().security.encryptionKey
                                                : std::string();
}

const StorageManager::StorageModelMap& StorageManager::StorageModels() {
    return S().storageModels;
}

std::string StorageManager::Type2Key(Type cls) {
    return cls->module + "|" + cls->fullName;
}

std::int32_t StorageManager::Progress() {
    return S().progress;
}

bool StorageManager::IsSaving() {
    return S().isSaving;
}

Vell::Task<void> StorageManager::Startup(std::string filename, std::int64_t userId, bool autoSyncCloud,
                                         float uploadInterval) {
    if (IsBlank(filename)) throw Vell::ArgumentError("请提供有效的 filename");
    if (userId < 1) throw Vell::ArgumentError("请提供有效的 userId", "userId");
    if (ENCRYPTION_KEY().empty())
        throw Vell::InvalidOperationError("The save's key is not configured (security.encryptionKey)");
    (void)Instance();
    State& s = S();
    s.aes = std::make_unique<SaveCipher>(ENCRYPTION_KEY());
    s.filename = std::move(filename);
    s.userId = userId;
    s.autoSyncCloud = autoSyncCloud;
    s.uploadInterval = uploadInterval;
    co_await RegisterAllStorageModel();
    if (!s.loopStarted) {
        s.loopStarted = true;
        Loop().Forget();
    }
    SaveData(true);
}

void StorageManager::SaveData(bool uploadNow) {
    State& s = S();
    if (s.isSaving) {
        ++s.reqCountDuringSaving;
    } else {
        s.hasSaveReq = true;
        s.reqCountDuringSaving = 0;
    }
    if (uploadNow) s.uploadNow = true;
}

Vell::Task<void> StorageManager::WriteData(bool uploadNow) {
    State& s = S();
    if (s.isSaving || !s.isLoaded) co_return;
    s.isSaving = true;
    s.progress += 1;
    const std::int32_t progress = s.progress;
    try {
        const std::shared_ptr<ArchiveContainer> container = SpawnContainer();
        container->archiveObjects = s.storageModels.Values();
        container->progress = progress;
        container->userId = s.userId;
        Bytes bytes;
        try {
            bytes = EncodeData(*container, s.aes.get());
        } catch (...) {
            RecycleContainer(container);
            throw;
        }
        RecycleContainer(container);
        co_await WriteFile(s.filename, std::move(bytes), progress, s.autoSyncCloud, uploadNow);
    } catch (...) {
        // Cleared on every path: a stuck flag would drop every later save.
        s.isSaving = false;
        throw;
    }
    s.isSaving = false;
}

std::vector<std::uint8_t> StorageManager::EncodeData(const ArchiveContainer& container,
                                                     const SaveCipher* cipher) {
    std::optional<SaveCipher> own;
    if (cipher == nullptr) {
        if (ENCRYPTION_KEY().empty())
            throw Vell::InvalidOperationError("The save's key is not configured (security.encryptionKey)");
        cipher = &own.emplace(ENCRYPTION_KEY());
    }
    Json root = Json::object();
    root["progress"] = container.progress;
    root["userId"] = container.userId;
    Json& objects = root["archiveObjects"] = Json::array();
    for (const ArchiveObject& o : container.archiveObjects) {
        const auto* mark = TypeExtension::GetAttribute<StorageModelAttribute>(o.cls);
        if (mark == nullptr) throw Vell::InvalidOperationError("'" + o.type + "' is not a storage model");
        Json element = Json::object();
        element["data"] = mark->write(o.data.get());
        element["assembly"] = o.assembly;
        element["type"] = o.type;
        objects.push_back(std::move(element));
    }
    const std::string text = root.dump();
    return cipher->EncodeBinary(Bytes(text.begin(), text.end()));
}

std::optional<ArchiveContainer> StorageManager::DecodeData(const std::vector<std::uint8_t>& bytes,
                                                           const SaveCipher* cipher) {
    std::optional<SaveCipher> own;
    if (cipher == nullptr) {
        if (ENCRYPTION_KEY().empty()) {
            Vell::Log::Error("The save's key is not configured (security.encryptionKey)");
            return std::nullopt;
        }
        cipher = &own.emplace(ENCRYPTION_KEY());
    }
    Bytes plain;
    try {
        plain = cipher->DecodeBinary(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return ConvertToArchiveContainer(plain);
}

std::optional<ArchiveContainer> StorageManager::ConvertToArchiveContainer(
    const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    Json root;
    try {
        root = Json::parse(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!root.is_object()) return std::nullopt;
    const auto objects = root.find("archiveObjects");
    const auto progress = root.find("progress");
    const auto userId = root.find("userId");
    if (objects == root.end() || !objects->is_array() || progress == root.end() || userId == root.end() ||
        !progress->is_number_integer() || !userId->is_number_integer())
        return std::nullopt;
    ArchiveContainer container;
    if (progress->is_number_unsigned()) {
        if (progress->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
    } else if (const std::int64_t p = progress->get<std::int64_t>();
               p < std::numeric_limits<std::int32_t>::min() || p > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    if (userId->is_number_unsigned() &&
        userId->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    container.progress = progress->get<std::int32_t>();
    container.userId = userId->get<std::int64_t>();
    std::string type;
    for (const Json& element : *objects) {
        try {
            if (!element.is_object()) throw Vell::FormatError("The element is not an object.");
            const std::string assembly = element.at("assembly").get<std::string>();
            type = element.at("type").get<std::string>();
            const Type cls = TypeExtension::GetType(assembly, type);
            const auto* mark =
                cls == nullptr ? nullptr : TypeExtension::GetAttribute<StorageModelAttribute>(cls);
            if (mark == nullptr)
                throw Vell::InvalidOperationError("'" + type + "' of '" + assembly +
                                                  "' is not a storage model");
            container.archiveObjects.push_back(
                ArchiveObject{mark->read(element.at("data")), cls, assembly, type});
        } catch (const std::exception& e) {
            Vell::Log::Error(type + "存档数据存在错误：" + e.what() + "\n");
        }
    }
    return container;
}

bool StorageManager::FileExists(const std::string& filename) {
    return Vell::Files::Exists(GetFullPath(filename));
}

void StorageManager::Delete(const std::string& filename) {
    const std::filesystem::path path = GetFullPath(filename);
    if (Vell::Files::Exists(path)) Vell::Files::Delete(path);
}

std::filesystem::path StorageManager::GetFullPath(const std::string& filename) {
    const std::filesystem::path folder = Vell::Files::persistentDataPath() / "UserData";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder / filename;
}

bool StorageManager::WriteAllBytes(const std::filesystem::path& path,
                                   const std::vector<std::uint8_t>& bytes) {
    return Core::Utils::FileUtil::WriteFileWithMD5(path, std::span<const std::uint8_t>(bytes));
}

std::optional<std::vector<std::uint8_t>> StorageManager::ReadAllBytes(const std::filesystem::path& path) {
    const std::optional<std::string> text = Vell::Files::ReadAllText(path);
    if (!text) return std::nullopt;
    return Bytes(text->begin(), text->end());
}

void StorageManager::OnHide() {
    WriteData(true).Forget();
}

}  // namespace Oru::App::Storage
