#include "App/Config/Tables.h"

#include "App/Config/Gen/TableClasses.h"

namespace cfg {

void Tables::Load(const Loader& loader) {
    for (const TableInfo& info : Infos()) {
        TableBuffer buffer = loader(info.blockName);
        buffer.SetArena(&arena_);
        try {
            info.build(*this, buffer);
        } catch (const TableFormatError& e) {
            throw TableFormatError(info.registryName, e.Detail().empty()
                                                          ? "read past the end of the block at byte " +
                                                                std::to_string(buffer.Position())
                                                          : e.Detail());
        }
    }
    for (const TableInfo& info : Infos()) info.resolve(*this);
}

void Tables::TranslateText(const Translator& translator) {
    for (const TableInfo& info : Infos()) info.translate(*this, translator);
}

}  // namespace cfg
