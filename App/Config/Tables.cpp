#include "App/Config/Tables.h"

#include <string>

#include "App/Config/Gen/TableClasses.h"

namespace cfg {

Tables::Tables() : arena_(source_) {}

Tables::~Tables() = default;

void Tables::Load(const Loader& loader) {
    const std::vector<TableInfo>& infos = Infos();
    std::string name;
    for (const TableInfo& info : infos) {
        name.assign(info.blockName);
        TableBuffer buffer = loader(name);
        buffer.SetArena(&arena_);
        info.build(*this, buffer);
    }
    // Every table is built, so a row may refer to a table loaded after its own.
    for (const TableInfo& info : infos)
        if (info.resolve) info.resolve(*this, arena_, 0, info.rowCount(*this));
    source_.GiveBack(arena_);
}

void Tables::TranslateText(const Translator& translator) {
    for (const TableInfo& info : Infos()) info.translate(*this, translator);
}

}  // namespace cfg
