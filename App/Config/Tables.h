#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "App/Config/Arena.h"
#include "App/Config/ArenaSource.h"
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
    // Resolves the loaded table's rows [from, to), building what that needs
    // in the arena; null when its rows hold no reference.
    void (*resolve)(Tables&, Arena&, std::size_t from, std::size_t to);
    std::size_t (*rowCount)(const Tables&);
    // The load indices of the tables its rows refer to.
    std::span<const std::uint16_t> refersTo;
    void (*translate)(Tables&, const Translator&);
    // Reads a block as this table and drops the result.
    void (*probe)(TableBuffer&);
    // Reads a block as this table and writes its rows back.
    Bytes (*roundTrip)(TableBuffer&);
    // The loaded table's rows as debug text, one a line, each reference
    // shown by the row it found; empty when the table is not loaded.
    std::string (*text)(const Tables&);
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

// The registry of every design table. Load builds the tables in load order,
// then resolves their references in the same order. The tables, their rows
// and all the rows hold live in one arena; texts view the container's bytes.
class Tables {
public:
    using Loader = std::function<TableBuffer(const std::string& blockName)>;

    Tables();
    ~Tables();
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // Asks the loader for each table's block in load order, building that
    // table before the next block is asked for. Any failure propagates as it
    // was raised.
    void Load(const Loader& loader);
    void TranslateText(const Translator& translator);

    static const std::vector<TableInfo>& Infos();
    // Heap bytes the tables' storage took.
    std::size_t StorageBytes() const { return source_.Reserved(); }

private:
    ArenaSource source_{std::size_t{64} << 10};
    Arena arena_;

public:
#include "App/Config/Gen/TablesMembers.inc"
};

}  // namespace cfg
