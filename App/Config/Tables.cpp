#include "App/Config/Tables.h"

#include "App/Config/Gen/TableClasses.h"

namespace cfg {

void Tables::Load(const Loader& loader) {
    // One buffer for every name asked for: most are too long to fit inline.
    std::string name;
    for (const TableInfo& info : Infos()) {
        name.assign(info.blockName);
        TableBuffer buffer = loader(name);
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
