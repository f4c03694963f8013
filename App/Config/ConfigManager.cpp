#include "App/Config/ConfigManager.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"

#ifndef ORU_CONFIG_ASSET_DIR
#define ORU_CONFIG_ASSET_DIR "assets"
#endif

namespace Oru::App::Config {

namespace {

struct Registry {
    // The container the tables were built from; none for tables set directly.
    cfg::SharedBytes source;
    std::shared_ptr<const cfg::BlockMap> blocks;
    std::shared_ptr<cfg::Tables> tables;
};

struct State {
    AssetBytesLoader loader;
    AsyncAssetBytesLoader asyncLoader;
    Registry installed;
    // Every registry swapped out. Models, views and battles keep rows (and
    // the registry itself) across frames, so none is freed while the process
    // runs; a reload of unchanged data builds nothing, so only a real change
    // of the data adds one.
    std::vector<Registry> retired;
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

namespace {
cfg::SharedBytes LoadBytes() {
    const AssetBytesLoader loader = Statics().loader;
    return loader(ConfigManager::ConfigAddress());
}

Vell::Task<cfg::SharedBytes> LoadBytesAsync() {
    const AsyncAssetBytesLoader loader = Statics().asyncLoader;
    if (!loader) co_return LoadBytes();
    co_return co_await loader(ConfigManager::ConfigAddress());
}

// Installs `next`; the registry it replaces joins the retired ones.
void SwapIn(State& s, Registry next) {
    Registry old = std::exchange(s.installed, std::move(next));
    if (old.blocks || old.tables) s.retired.push_back(std::move(old));
}

// Builds every table privately; only a complete registry is installed.
void Install(cfg::SharedBytes bytes) {
    State& s = Statics();
    const Registry& now = s.installed;
    // Rows of every registry stay alive for the process: a reload of the same
    // bytes (each battle camera's start asks for one) would keep another whole
    // copy per battle.
    if (bytes && now.source && now.tables && *bytes == *now.source) return;
    auto blocks = std::make_shared<const cfg::BlockMap>(cfg::ParseContainer(bytes));
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load([&](const std::string& file) { return BufferOf(*blocks, file); });
    SwapIn(s, {std::move(bytes), std::move(blocks), std::move(tables)});
}
}  // namespace

Vell::Task<cfg::BlockMap> ConfigManager::LoadConfigData() {
    co_return cfg::ParseContainer(co_await LoadBytesAsync());
}

Vell::Task<void> ConfigManager::Init() {
    Install(co_await LoadBytesAsync());
}

cfg::TableBuffer ConfigManager::LoadByteBuf(const std::string& file) {
    const State& s = Statics();
    if (!s.installed.blocks) throw cfg::TableFormatError(file, "no config container is loaded");
    return BufferOf(*s.installed.blocks, file);
}

cfg::Tables* ConfigManager::Tables() {
    return Statics().installed.tables.get();
}

void ConfigManager::SetTables(std::shared_ptr<cfg::Tables> tables) {
    State& s = Statics();
    // The block map stays installed; the retired entry keeps it alive too.
    SwapIn(s, {nullptr, s.installed.blocks, std::move(tables)});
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
