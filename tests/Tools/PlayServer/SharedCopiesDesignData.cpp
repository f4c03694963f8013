/*
 * Writes a design data file in which one pet and one cheat book each appear a second time under a
 * new id. Edit passes both tables through WithTwin, and the accessor hands out the path of the
 * result.
 */
#include "tests/Tools/PlayServer/SharedCopiesDesignData.h"

#include <functional>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "tests/Tools/PlayServer/DesignDataFile.h"

namespace PlayServer::Test {
namespace {

// The rows of a shipped table block and, after them, a second reading of
// row `original` under the id `twin`.
template <class Row>
std::vector<Row> WithTwin(const cfg::BlockMap& shipped, const char* block, std::int32_t original,
                          std::int32_t twin) {
    std::vector<Row> rows;
    const auto read = [&](const std::function<void(Row &&)>& take) {
        cfg::TableBuffer b = shipped.at(block).Buffer();
        for (std::int32_t n = b.ReadSize(); n > 0; --n) take(Row(b));
    };
    read([&](Row&& row) { rows.push_back(std::move(row)); });
    // The twin is parsed from the block again rather than copied, so Row needs only to be movable.
    // It lands after all shipped rows, and if no row has the id `original`, none is added.
    read([&](Row&& row) {
        if (row.ID != original) return;
        row.ID = twin;
        rows.push_back(std::move(row));
    });
    return rows;
}

void Edit(cfg::ContainerWriter& out, const cfg::BlockMap& shipped) {
    using namespace SharedCopies;
    out.Set(cfg::Pets::Pet::kBlockName, cfg::WriteTable(WithTwin<cfg::Pets::PetCfg>(
                                            shipped, cfg::Pets::Pet::kBlockName, kFox, kTwinPet)));
    out.Set(cfg::Cheatsment::Cheats::kBlockName,
            cfg::WriteTable(WithTwin<cfg::Cheatsment::CheatsCfg>(shipped, cfg::Cheatsment::Cheats::kBlockName,
                                                                 kBook, kTwinBook)));
}

}  // namespace

const std::string& SharedCopiesDesignData() {
    // A function-local static is initialised on the first call only; later calls return the same
    // path.
    static const std::string path = WriteDesignData("shared-copies-design", Edit);
    return path;
}

}  // namespace PlayServer::Test
