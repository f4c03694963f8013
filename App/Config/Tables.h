#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The registry of every design table. Load builds them all in load order, then
// resolves their references in the same order.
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

#include "App/Config/Gen/TablesMembers.inc"
};

}  // namespace cfg
