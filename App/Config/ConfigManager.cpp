#include "App/Config/ConfigManager.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "Vell/Async/Worker.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"

#ifndef ORU_CONFIG_ASSET_DIR
#define ORU_CONFIG_ASSET_DIR "assets"
#endif

namespace Oru::App::Config {

namespace {

struct State {
    AssetBytesLoader loader;
    AsyncAssetBytesLoader asyncLoader;
    std::shared_ptr<const cfg::BlockMap> blocks;
    std::shared_ptr<cfg::Tables> tables;
};

State Fresh() {
    State s;
    s.loader = ConfigManager::FileAssetLoader(ORU_CONFIG_ASSET_DIR);
    return s;
}

State& Statics() {
    static State state = Fresh();
    static const bool hooked = [] {
        Vell::Engine::AddResetHook([] { state = Fresh(); });
        return true;
    }();
    (void)hooked;
    return state;
}

cfg::TableBuffer BufferOf(const cfg::BlockMap& blocks, const std::string& file) {
    auto it = blocks.find(file);
    if (it == blocks.end()) throw cfg::TableFormatError(file, "no block of that name in the container");
    return it->second.Buffer();
}

bool PlainName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

const std::string& ConfigManager::ConfigPath() {
    static const std::string path = "Assets/App/Config/GenData/AllConfigData.bytes";
    return path;
}

std::string ConfigManager::ConfigAddress() {
    const std::string& path = ConfigPath();
    const auto slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, name.find_last_of('.'));
}

cfg::BlockMap ConfigManager::LoadConfigData() {
    const AssetBytesLoader loader = Statics().loader;
    cfg::SharedBytes bytes = loader(ConfigAddress());
    return cfg::ParseContainer(std::move(bytes));
}

namespace {
// Builds every table privately; only a complete registry is installed.
void Install(cfg::BlockMap map) {
    auto blocks = std::make_shared<const cfg::BlockMap>(std::move(map));
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load([&](const std::string& file) { return BufferOf(*blocks, file); });
    State& s = Statics();
    std::shared_ptr<const cfg::BlockMap> oldBlocks = std::exchange(s.blocks, std::move(blocks));
    std::shared_ptr<cfg::Tables> oldTables = std::exchange(s.tables, std::move(tables));
    // Freeing a whole registry takes a good part of what building one takes;
    // nothing reaches it once swapped out, so a worker frees it.
    Vell::Detail::PostToWorker(
        [oldBlocks = std::move(oldBlocks), oldTables = std::move(oldTables)]() mutable {
            oldTables.reset();
            oldBlocks.reset();
        });
}
}  // namespace

void ConfigManager::Init() {
    Install(LoadConfigData());
}

Vell::Task<cfg::BlockMap> ConfigManager::LoadConfigDataAsync() {
    const AsyncAssetBytesLoader loader = Statics().asyncLoader;
    if (!loader) co_return LoadConfigData();
    cfg::SharedBytes bytes = co_await loader(ConfigAddress());
    co_return cfg::ParseContainer(std::move(bytes));
}

Vell::Task<void> ConfigManager::InitAsync() {
    Install(co_await LoadConfigDataAsync());
}

cfg::TableBuffer ConfigManager::LoadByteBuf(const std::string& file) {
    const State& s = Statics();
    if (!s.blocks) throw cfg::TableFormatError(file, "no config container is loaded");
    return BufferOf(*s.blocks, file);
}

cfg::Tables* ConfigManager::Tables() {
    return Statics().tables.get();
}

void ConfigManager::SetTables(std::shared_ptr<cfg::Tables> tables) {
    Statics().tables = std::move(tables);
}

void ConfigManager::SetAssetLoader(AssetBytesLoader loader) {
    if (!loader) throw Vell::ArgumentNullError::ForParameter("loader");
    Statics().loader = std::move(loader);
}

void ConfigManager::SetAsyncAssetLoader(AsyncAssetBytesLoader loader) {
    Statics().asyncLoader = std::move(loader);
}

AssetBytesLoader ConfigManager::FileAssetLoader(std::string directory) {
    return [directory = std::move(directory)](const std::string& address) -> cfg::SharedBytes {
        if (!PlainName(address)) throw Vell::ArgumentError("not an asset address: " + address);
        const std::string path = directory + "/" + address + ".bytes";
        std::ifstream in(path, std::ios::binary);
        if (!in) throw Vell::Exception("asset \"" + address + "\" not found at " + path);
        auto bytes = std::make_shared<cfg::Bytes>((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
        if (in.bad()) throw Vell::Exception("asset \"" + address + "\" could not be read");
        return bytes;
    };
}

}  // namespace Oru::App::Config
