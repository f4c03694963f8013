/*
 * Builds the design data the profile tests run on by replacing five blocks of the shipped tables.
 * Rows with many fields start as a copy of a shipped row and change only what the tests depend on,
 * while decorations start from default values. Each finished table is set in the container writer
 * under its block name.
 */
#include "tests/Tools/PlayServer/ProfileDesignData.h"

#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "tests/Tools/PlayServer/DesignDataFile.h"

namespace PlayServer::Test {
namespace {

template <class Row>
Row FirstRow(const cfg::BlockMap& shipped, const char* block) {
    cfg::TableBuffer b = shipped.at(block).Buffer();
    // The block begins with its row count, which must be read off first or the row would take it
    // for its own data. The count is not checked, so the block needs at least one row.
    b.ReadSize();
    return Row(b);
}

template <class Row>
std::vector<Row> Decorations(int n) {
    std::vector<Row> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        rows[static_cast<std::size_t>(i)].Id = i + 1;
        rows[static_cast<std::size_t>(i)].ItemId = i + 1;
    }
    return rows;
}

void Edit(cfg::ContainerWriter& out, const cfg::BlockMap& shipped) {
    using namespace ProfileData;
    std::vector<cfg::VerticalDefine> one;
    cfg::VerticalDefine& vertical =
        one.emplace_back(FirstRow<cfg::VerticalDefine>(shipped, cfg::Vertical::kBlockName));
    vertical.PlayerNameChangeCount = 1;
    vertical.PlayerNameChangeCost.Id = kDiamond;
    vertical.PlayerNameChangeCost.Num = kRenameCost;
    vertical.PlayerNameLength = kNameLength;
    vertical.PlayerDefaultHeadPortrait = kDefaultPortrait;
    vertical.PlayerDefaultHeadFrame = kDefaultFrame;
    out.Set(cfg::Vertical::kBlockName, cfg::WriteTable(one));
    out.Set(cfg::HeadPortrait::kBlockName, cfg::WriteTable(Decorations<cfg::HeadPortraitCfg>(2)));
    out.Set(cfg::HeadFrame::kBlockName, cfg::WriteTable(Decorations<cfg::HeadFrameCfg>(3)));
    std::vector<cfg::NickNameCfg> titles = Decorations<cfg::NickNameCfg>(3);
    // Index 1 is title 2 and index 2 is title 3, as ids start at 1.
    titles[1].GetWay = "通关第2章";
    titles[2].GetWay = "通关第二章";
    out.Set(cfg::NickName::kBlockName, cfg::WriteTable(titles));
    std::vector<cfg::GodWarDungeonCfg> tower;
    for (const int id : {10, 20, 30}) {
        // The reference is used before the next row is added, which may move the vector's storage.
        auto& row =
            tower.emplace_back(FirstRow<cfg::GodWarDungeonCfg>(shipped, cfg::GodWarDungeon::kBlockName));
        row.ID = id;
    }
    out.Set(cfg::GodWarDungeon::kBlockName, cfg::WriteTable(tower));
}

}  // namespace

const std::string& ProfileDesignData() {
    // The static is initialised on the first call, so later calls return the same path without
    // writing again.
    static const std::string path = WriteDesignData("profile-design", Edit);
    return path;
}

}  // namespace PlayServer::Test
