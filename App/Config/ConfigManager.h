#pragma once
#include <functional>
#include <memory>
#include <string>

#include "App/Config/ConfigContainer.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/Tables.h"
#include "Vell/Async/Task.h"

namespace Oru::App::Config {

// Gives the raw bytes of an asset by its address, or throws. Without an
// asynchronous loader (tools and tests) it is a file-based one over the
// build's compiled design data.
using AssetBytesLoader = std::function<cfg::SharedBytes(const std::string& address)>;
// The same through the asset catalog, which answers at a later frame. The
// game installs one over the resource manager when it is set up.
using AsyncAssetBytesLoader = std::function<Vell::Task<cfg::SharedBytes>(std::string address)>;

// Loads the design data at start-up and at each battle camera's start.
class ConfigManager {
public:
    static const std::string& ConfigPath();
    // The address of ConfigPath: its file name without the extension.
    static std::string ConfigAddress();

    // Loads the container (through the asynchronous loader when one is
    // installed, else the plain one, which completes at once), builds every
    // table and only then replaces the block map and Tables; a failed load
    // leaves the previous ones in place. The previous ones stay readable for
    // the life of the process, as rows taken from them are kept, so a
    // container byte for byte the one the installed tables were built from
    // keeps them instead of building another copy. Tables set directly are
    // replaced like any others.
    static Vell::Task<void> Init();
    // Loads and splits the container; changes no state.
    static Vell::Task<cfg::BlockMap> LoadConfigData();
    // A new buffer over one block of the installed container.
    static cfg::TableBuffer LoadByteBuf(const std::string& file);

    static cfg::Tables* Tables();
    // Installs `tables` until set again or the next Init; the previous ones
    // stay readable.
    static void SetTables(std::shared_ptr<cfg::Tables> tables);

    static void SetAssetLoader(AssetBytesLoader loader);
    static void SetAsyncAssetLoader(AsyncAssetBytesLoader loader);
    // Reads "<directory>/<address>.bytes"; only plain names are accepted as
    // addresses, so no address can walk the file system.
    static AssetBytesLoader FileAssetLoader(std::string directory);
};

}  // namespace Oru::App::Config
