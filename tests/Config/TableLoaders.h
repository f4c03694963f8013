#pragma once
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"
#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/Records.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "Vell/Async/Worker.h"
#include "Vell/Core/Exception.h"

namespace ConfigTest {

// A registry loader of the given blocks; every other table empty, the
// one-row tables as given or at their defaults.
inline cfg::Tables::Loader LoaderOf(std::map<std::string, cfg::Bytes> blocks) {
    std::vector<cfg::VerticalDefine> vertical(1);
    std::vector<cfg::Combat::FFVerticalDefine> battle(1);
    blocks.try_emplace("vertical", cfg::WriteTable(vertical));
    blocks.try_emplace("combat_ffvertical", cfg::WriteTable(battle));
    return [blocks = std::move(blocks)](const std::string& name) {
        const auto it = blocks.find(name);
        return cfg::TableBuffer(it == blocks.end() ? cfg::Bytes{0x00} : it->second);
    };
}

// The design data container at `path` with some blocks replaced.
inline std::shared_ptr<cfg::Tables> ContainerTablesWith(const char* path,
                                                        const std::map<std::string, cfg::Bytes>& blocks) {
    std::ifstream in(path, std::ios::binary);
    auto bytes =
        std::make_shared<cfg::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const cfg::BlockMap shipped = cfg::ParseContainer(bytes);
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load([&](const std::string& name) {
        if (const auto it = blocks.find(name); it != blocks.end()) return cfg::TableBuffer(it->second);
        return shipped.find(name)->second.Buffer();
    });
    return tables;
}

// The container LoaderOf reads its tables from: every table's block, the
// given ones as given, the others empty, the one-row tables at their defaults.
inline cfg::ContainerWriter ContainerOf(std::map<std::string, cfg::Bytes> blocks) {
    blocks.try_emplace("vertical", cfg::WriteTable(std::vector<cfg::VerticalDefine>(1)));
    blocks.try_emplace("combat_ffvertical", cfg::WriteTable(std::vector<cfg::Combat::FFVerticalDefine>(1)));
    cfg::ContainerWriter c;
    for (const cfg::TableInfo& t : cfg::Tables::Infos()) {
        const auto it = blocks.find(t.blockName);
        c.Add(t.blockName, it == blocks.end() ? cfg::Bytes{0x00} : it->second);
    }
    return c;
}

// The design data container at `path` with some blocks replaced.
inline cfg::ContainerWriter ContainerWith(const char* path, const std::map<std::string, cfg::Bytes>& blocks) {
    std::ifstream in(path, std::ios::binary);
    auto bytes =
        std::make_shared<cfg::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const cfg::BlockMap shipped = cfg::ParseContainer(bytes);
    cfg::ContainerWriter c;
    for (const auto& [name, block] : shipped) {
        const auto it = blocks.find(std::string(name));
        c.Add(std::string(name),
              it != blocks.end()
                  ? it->second
                  : cfg::Bytes(bytes->begin() + static_cast<std::ptrdiff_t>(block.offset),
                               bytes->begin() + static_cast<std::ptrdiff_t>(block.offset + block.length)));
    }
    return c;
}

// Makes `container` the asset "AllConfigData" that every later Init reads
// (a game's or a battle camera's start reloads it) and loads it; the tables
// it gives.
inline cfg::Tables* ServeDesignData(const cfg::ContainerWriter& container) {
    using Oru::App::Config::ConfigManager;
    auto bytes = std::make_shared<cfg::Bytes>(container.Build());
    ConfigManager::SetAssetLoader([bytes](const std::string& address) -> cfg::SharedBytes {
        if (address != ConfigManager::ConfigAddress()) throw Vell::Exception("no asset \"" + address + "\"");
        return bytes;
    });
    ConfigManager::SetAsyncAssetLoader({});
    ConfigManager::Init().Result();
    return ConfigManager::Tables();
}

// Returns once the worker has run what was posted to it before: a registry
// ConfigManager let go of by then is freed.
inline void FinishWorkerJobs() {
    std::promise<void> done;
    Vell::Detail::PostToWorker([&done] { done.set_value(); });
    done.get_future().wait();
}

}  // namespace ConfigTest
