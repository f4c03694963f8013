/*
 * Loads a start state into the wing model and reads it back through the lookups built on it.
 */
#include <gmock/gmock.h>

#include "tests/Runtime/Growth/GrowthFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

class WingModelTest : public GrowthTest {};

TEST_F(WingModelTest, StartStateSetsTheIdsAndEachSpiritPairOverwrites) {
    ::Server::GetWingDataResponse r;
    r.set_wearwingcid(1);
    r.set_winghighestcid(2);
    *r.add_wingspiritdatas() = Uses(201, 2);
    *r.add_wingspiritdatas() = Uses(201, 3);
    wingModel->InitWingData(&r);
    EXPECT_EQ(wingModel->WearWingCid, 1);
    EXPECT_EQ(wingModel->WingHighestCid, 2);
    EXPECT_EQ(wingModel->GetSpiritUseCount(201), 3);
    EXPECT_EQ(wingModel->GetSpiritUseCount(202), 0);
    // The next wing follows the highest one, 2, not the worn one, 1.
    EXPECT_EQ(wingModel->GetNextWingCfg()->Id, 3);
    EXPECT_EQ(wingModel->GetWearWingCfg()->Id, 1);
    // Id 0 stands for no wing worn, so the lookup gives null.
    wingModel->WearWing(0);
    EXPECT_EQ(wingModel->GetWearWingCfg(), nullptr);
    // A null reply leaves the held ids alone.
    wingModel->InitWingData(nullptr);
    EXPECT_EQ(wingModel->WingHighestCid, 2);
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
