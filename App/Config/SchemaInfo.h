#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace cfg {
class TableBuffer;
class TableRecord;
}  // namespace cfg

namespace cfg::SchemaInfo {

// The schema as data, for tools that encode readable sources into blocks.
struct EnumInfo {
    const char* name;
    std::vector<std::pair<const char*, std::int32_t>> members;
    // The values a row can hold: those of the integer it is stored in.
    std::int64_t lowest;
    std::int64_t highest;
};
struct FieldInfo {
    const char* name;
    const char* type;  // the schema's type text, e.g. "list<item.Simple>"
    bool l10n;
};
struct RecordInfo {
    const char* name;
    std::int32_t typeId;
    const char* family;  // "" unless a subclass
    std::vector<FieldInfo> fields;
};
struct FamilyInfo {
    const char* name;
    std::vector<const char*> subclasses;
    // The family's reader: the type id, then the subclass it names.
    std::unique_ptr<TableRecord> (*read)(TableBuffer&);
};

const std::vector<EnumInfo>& Enums();
const std::vector<RecordInfo>& Records();
const std::vector<FamilyInfo>& Families();

}  // namespace cfg::SchemaInfo
