#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Arena.h"
#include "App/Config/Gen/TablesForward.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableRecord.h"

namespace cfg {

class Tables;

// One table of the registry, in load order.
struct TableInfo {
    const char* registryName;
    const char* blockName;
    int load;
    const char* shape;
    const char* record;
    void (*build)(Tables&, TableBuffer&);
    void (*resolve)(Tables&);
    void (*translate)(Tables&, const Translator&);
    // Reads a block as this table and drops the result.
    void (*probe)(TableBuffer&);
    // Reads a block as this table and writes its rows back.
    Bytes (*roundTrip)(TableBuffer&);
};

// Destroys a table that lives in the registry's arena; the arena frees it.
struct InArena {
    template <class T>
    void operator()(T* p) const noexcept {
        p->~T();
    }
};
template <class T>
using TablePtr = std::unique_ptr<T, InArena>;

// The registry of every design table. Load builds them all in load order, then
// resolves their references in the same order. The tables, their rows and all
// the rows hold live in one arena; texts view the container's bytes.
class Tables {
public:
    using Loader = std::function<TableBuffer(const std::string& blockName)>;

    Tables();
    ~Tables();
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // Any failure propagates; a TableFormatError then names the table.
    void Load(const Loader& loader);
    void TranslateText(const Translator& translator);

    static const std::vector<TableInfo>& Infos();
    // Heap bytes the tables' storage took.
    std::size_t StorageBytes() const { return arena_.Reserved(); }

private:
    Arena arena_{std::size_t{64} << 10};

public:
#include "App/Config/Gen/TablesMembers.inc"
};

}  // namespace cfg
