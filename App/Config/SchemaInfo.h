#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace cfg::SchemaInfo {

// The schema as data, for tools that encode readable sources into blocks.
struct EnumInfo {
    const char* name;
    std::vector<std::pair<const char*, std::int32_t>> members;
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
};

const std::vector<EnumInfo>& Enums();
const std::vector<RecordInfo>& Records();
const std::vector<FamilyInfo>& Families();

}  // namespace cfg::SchemaInfo
