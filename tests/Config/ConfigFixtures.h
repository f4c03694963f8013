#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"

namespace cfg {
class Tables;
}

namespace ConfigTest {

// "C1 86 BB 01 00" as bytes.
cfg::Bytes Hex(std::string_view text);
std::string ToHex(const cfg::Bytes& bytes);
cfg::SharedBytes Share(cfg::Bytes bytes);

// Every table's block, the one-row tables with one default row.
// A value of `type` with every field at its zero form.
void WriteDefault(cfg::BlockWriter& w, const std::string& type);
cfg::ContainerWriter MinimalContainer();
// The same container with `rows` schema-driven rows in every table.
cfg::ContainerWriter FilledContainer(std::uint32_t seed, int rows);

struct ItemRow {
    int id;
    std::string flag;
    int type = 0;
    int bagType = 0;
};
// Design data whose item table holds these rows; every other table is empty
// (the one-row tables hold one default row).
std::shared_ptr<cfg::Tables> TablesWithItems(const std::vector<ItemRow>& rows);

// What loading these blocks gives: every table's debug text, or the error's.
struct LoadOutcome {
    std::string text;
    bool failed = false;
};
LoadOutcome LoadBlocks(const cfg::BlockMap& blocks);

// Writes valid rows of any record from the schema's description. Top-level
// ints, enums and strings are distinct between rows, so every key and index
// of a table stays unique; nested values are random.
class RowMaker {
public:
    explicit RowMaker(std::uint32_t seed) : rng_(seed) {}
    cfg::Bytes Table(const std::string& record, int rows);
    void Record(cfg::BlockWriter& w, const std::string& record, int row, int depth);
    void Value(cfg::BlockWriter& w, const std::string& type, int row, int depth, int field);

private:
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    std::mt19937 rng_;
};

}  // namespace ConfigTest
