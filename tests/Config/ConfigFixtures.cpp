/*
 * Makes design data for tests out of the schema's own description, so a new table or field needs
 * no change here. WriteDefault and RowMaker both walk a type's name recursively, one writing zero
 * forms and the other random or row-unique values; the container builders apply them to each table
 * in cfg::Tables::Infos(). TablesWithItems and LoadBlocks then turn blocks into loaded tables.
 * Values go out in schema order with no field names between them, so a field skipped or written
 * twice shifts everything after it.
 */
#include "tests/Config/ConfigFixtures.h"

#include "tests/Support/HexBytes.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "App/Config/SchemaInfo.h"
#include "App/Config/TableFormatError.h"
#include "App/Config/Tables.h"

namespace ConfigTest {

namespace S = cfg::SchemaInfo;

namespace {

// The index is built on the first call and points into the collection Records() returns. An
// unknown name throws std::out_of_range from at().
const S::RecordInfo& RecordNamed(const std::string& name) {
    static const auto index = [] {
        std::map<std::string, const S::RecordInfo*> m;
        for (const auto& r : S::Records()) m[r.name] = &r;
        return m;
    }();
    return *index.at(name);
}

// Null is an ordinary answer: WriteDefault and RowMaker::Value use it to tell a family from a
// plain record.
const S::FamilyInfo* FamilyNamed(const std::string& name) {
    for (const auto& f : S::Families())
        if (name == f.name) return &f;
    return nullptr;
}

const S::EnumInfo* EnumNamed(const std::string& name) {
    for (const auto& e : S::Enums())
        if (name == e.name) return &e;
    return nullptr;
}

bool IsEnum(const std::string& name) {
    return EnumNamed(name) != nullptr;
}

// `open` is the position of the '<', and the type must end in its '>'. For "list<int>" and 4 this
// takes 3 characters from position 5: "int".
std::string Inner(const std::string& type, std::size_t open) {
    return type.substr(open + 1, type.size() - open - 2);
}

}  // namespace

cfg::Bytes Hex(std::string_view text) {
    return Vell::Test::HexBytes<cfg::Bytes>(text);
}

std::string ToHex(const cfg::Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        // The blank goes before each byte but the first, so the text does not end in one.
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

cfg::SharedBytes Share(cfg::Bytes bytes) {
    return std::make_shared<const cfg::Bytes>(std::move(bytes));
}

// A record with every field at its zero form: 0, "", [], absent.
void WriteDefault(cfg::BlockWriter& w, const std::string& type) {
    // Tested before the list and map prefixes: "list<int>?" starts like a list too, but its absent
    // form is a false flag, not a count.
    if (type.back() == '?') return w.WriteBool(false);
    if (type.rfind("list<", 0) == 0 || type.rfind("map<", 0) == 0) return w.WriteSize(0);
    if (type == "float") return w.WriteFloat(0);
    if (type == "double") return w.WriteDouble(0);
    if (type == "vector2") return w.WriteVector2({});
    if (type == "vector3") return w.WriteVector3({});
    // One zero serves all of these; for a string it is the length.
    if (type == "int" || type == "long" || type == "bool" || type == "string" || IsEnum(type))
        return w.WriteInt(0);
    // A family value starts with the typeId of a concrete subclass, so there is no neutral zero to
    // write.
    if (FamilyNamed(type)) throw std::logic_error("a default record cannot hold a family value");
    for (const auto& f : RecordNamed(type).fields) {
        // An l10n field takes a string ahead of its value. RowMaker::Record and TablesWithItems
        // write the same pair, and must stay in step with this.
        if (f.l10n) w.WriteString("");
        WriteDefault(w, f.type);
    }
}

cfg::ContainerWriter MinimalContainer() {
    cfg::ContainerWriter c;
    for (const cfg::TableInfo& t : cfg::Tables::Infos()) {
        cfg::BlockWriter w;
        if (std::string_view(t.shape) == "one") {
            w.WriteSize(1);
            WriteDefault(w, t.record);
        } else {
            w.WriteSize(0);
        }
        c.Add(t.blockName, w.Take());
    }
    return c;
}

cfg::ContainerWriter FilledContainer(std::uint32_t seed, int rows) {
    cfg::ContainerWriter c;
    // One maker serves all tables, so its generator runs on from one to the next: a field added to
    // an early table changes the random values of the later ones.
    RowMaker maker(seed);
    for (const cfg::TableInfo& t : cfg::Tables::Infos())
        c.Add(t.blockName, maker.Table(t.record, std::string_view(t.shape) == "one" ? 1 : rows));
    return c;
}

// The record is looked up before anything is written, so a wrong name throws even when `rows` is
// 0.
cfg::Bytes RowMaker::Table(const std::string& record, int rows) {
    (void)RecordNamed(record);
    cfg::BlockWriter w;
    w.WriteSize(rows);
    for (int r = 0; r < rows; ++r) Record(w, record, r, 0);
    return w.Take();
}

void RowMaker::Record(cfg::BlockWriter& w, const std::string& record, int row, int depth) {
    const auto& info = RecordNamed(record);
    int field = 0;
    for (const auto& f : info.fields) {
        if (f.l10n) w.WriteString("key" + std::to_string(row));
        // Top-level fields count from 1; inside nested records `field` is 0, which lets the value
        // be random.
        Value(w, f.type, row, depth, depth == 0 ? ++field : 0);
    }
}

// field > 0 marks a top-level field, whose value must differ between rows.
void RowMaker::Value(cfg::BlockWriter& w, const std::string& type, int row, int depth, int field) {
    if (type.back() == '?') {
        // From depth 3 on an optional is absent, and past depth 3 lists and maps are empty. This
        // ends the recursion for records that contain themselves through one of these.
        const bool present = depth < 3 && Below(2) == 0;
        w.WriteBool(present);
        // The value inside gets field 0, so a top-level optional is random and may repeat between
        // rows.
        if (present) Value(w, type.substr(0, type.size() - 1), row, depth + 1, 0);
        return;
    }
    if (type.rfind("list<", 0) == 0) {
        const std::string el = Inner(type, 4);
        // Lists of these types get up to three elements, which may repeat.
        const bool scalar = el == "int" || el == "long" || el == "float" || el == "string" || el == "bool";
        // One record at most: element keys of an index must stay unique.
        const int n = depth > 3 ? 0 : Below(scalar ? 4 : 2);
        w.WriteSize(n);
        for (int i = 0; i < n; ++i) Value(w, el, row, depth + 1, 0);
        return;
    }
    if (type.rfind("map<", 0) == 0) {
        const std::string kv = Inner(type, 3);
        // Split at the first comma, so the value may be a map itself but the key type must hold no
        // comma: "int,map<int,int>" gives "int" and "map<int,int>". With one entry at most, keys
        // cannot collide.
        const auto comma = kv.find(',');
        const int n = depth > 3 ? 0 : Below(2);
        w.WriteSize(n);
        for (int i = 0; i < n; ++i) {
            Value(w, kv.substr(0, comma), row, depth + 1, 0);
            Value(w, kv.substr(comma + 1), row, depth + 1, 0);
        }
        return;
    }
    // Row 2, field 3 gives 3003. Rows stay apart as long as a record has fewer than 1000 fields.
    const std::int32_t unique = 1000 * (row + 1) + field;
    if (type == "int") return w.WriteInt(field ? unique : static_cast<std::int32_t>(rng_()));
    // Longs, bools, floats, doubles and vectors ignore `field`, so they can repeat between rows
    // even at top level.
    if (type == "long") return w.WriteLong(static_cast<std::int64_t>(rng_()) << Below(33) | Below(2));
    if (type == "bool") return w.WriteBool(Below(2) == 1);
    if (type == "float") return w.WriteFloat(static_cast<float>(static_cast<std::int32_t>(rng_())) / 1024.0f);
    if (type == "double") return w.WriteDouble(static_cast<double>(rng_()) / 3.0);
    if (type == "string") {
        if (field) return w.WriteString("r" + std::to_string(row) + "f" + std::to_string(field));
        static const char* pool[] = {"", "abc", "\xE4\xB8\x8D\xE8\xB6\xB3", "Born_", "{0}"};
        return w.WriteString(pool[Below(5)]);
    }
    if (type == "vector2") return w.WriteVector2({static_cast<float>(Below(100)), 0.5f});
    if (type == "vector3") return w.WriteVector3({1.25f, static_cast<float>(Below(100)), -2.0f});
    // With a highest value of 3, rows 0 to 4 get 1, 2, 3, 0, 1: a table keyed by such an enum
    // stays unique for four rows only.
    if (const S::EnumInfo* e = EnumNamed(type)) {
        // Rows differ as far as the enum's integer holds.
        if (field) return w.WriteInt(static_cast<std::int32_t>((row + 1) % (e->highest + 1)));
        // Draws -1 to 3 whatever the enum defines, so the number need not belong to an enumerator.
        return w.WriteInt(Below(5) - 1);
    }
    if (const S::FamilyInfo* fam = FamilyNamed(type)) {
        const std::string sub =
            fam->subclasses[static_cast<std::size_t>(Below(static_cast<int>(fam->subclasses.size())))];
        // The typeId goes first to say which subclass's fields follow.
        w.WriteInt(RecordNamed(sub).typeId);
        return Record(w, sub, row, depth + 1);
    }
    // Whatever is left must be a record; an unknown type name throws in RecordNamed.
    Record(w, type, row, depth + 1);
}

std::shared_ptr<cfg::Tables> TablesWithItems(const std::vector<ItemRow>& rows) {
    const cfg::SchemaInfo::RecordInfo* record = nullptr;
    for (const auto& r : cfg::SchemaInfo::Records())
        if (std::string_view(r.name) == "Items.ItemCfg") record = &r;
    cfg::BlockWriter items;
    items.WriteSize(static_cast<int>(rows.size()));
    for (const ItemRow& row : rows) {
        // Goes through the schema's fields rather than ItemRow's members, so the four known values
        // land in their places and the rest get zero forms.
        for (const auto& f : record->fields) {
            const std::string name = f.name;
            if (f.l10n) items.WriteString("");
            if (name == "ID")
                items.WriteInt(row.id);
            else if (name == "Flag")
                items.WriteString(row.flag);
            else if (name == "Type")
                items.WriteInt(row.type);
            else if (name == "BagType")
                items.WriteInt(row.bagType);
            else
                ConfigTest::WriteDefault(items, f.type);
        }
    }
    std::map<std::string, cfg::Bytes> blocks;
    for (const cfg::TableInfo& t : cfg::Tables::Infos()) {
        cfg::BlockWriter w;
        if (std::string_view(t.shape) == "one") {
            w.WriteSize(1);
            ConfigTest::WriteDefault(w, t.record);
        } else {
            w.WriteSize(0);
        }
        blocks[t.blockName] = w.Take();
    }
    // Must come after the loop, which has given the item table an empty block like the others.
    blocks["items_item"] = items.Take();
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load([&](const std::string& block) { return cfg::TableBuffer(blocks.at(block)); });
    return tables;
}

LoadOutcome LoadBlocks(const cfg::BlockMap& blocks) {
    LoadOutcome out;
    cfg::Tables tables;
    try {
        // `blocks` needs every name that is asked for: at() throws std::out_of_range, which the
        // handler below does not catch.
        tables.Load([&blocks](const std::string& name) { return blocks.at(name).Buffer(); });
        for (const auto& t : cfg::Tables::Infos()) out.text += t.text(tables);
    } catch (const cfg::TableFormatError& e) {
        // Replaces any text gathered so far, so a failed outcome holds the error alone.
        out.text = e.what();
        out.failed = true;
    }
    return out;
}

}  // namespace ConfigTest
