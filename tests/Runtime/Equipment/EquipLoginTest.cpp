#include <gtest/gtest.h>

#include <algorithm>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Equipment::Test {
namespace {

class EquipLoginTest : public Progression::Test::ProgressionFixture {};

// A prepared account's pieces and part stars reach the model through the
// login reply, with its worn pieces in the selected suit.
TEST_F(EquipLoginTest, TheLoginReplyFillsTheModel) {
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::GetPlayerEquipDataResponse record;
        const struct {
            std::int32_t cid, level;
            bool wear, lock;
        } pieces[] = {
            {1001, 3, true, true}, {1004, 7, true, false}, {1001, 0, true, false}, {999, 1, true, false}};
        std::int64_t uid = 100;
        for (const auto& p : pieces) {
            ::App::EquipInfoData* d = record.add_equipdatas();
            d->set_uid(++uid);
            d->set_cid(p.cid);
            d->set_level(p.level);
            d->set_iswear(p.wear);
            d->set_islock(p.lock);
        }
        ::App::EquipPartInfoData* part = record.add_equippartinfodatas();
        part->set_parttype(0);
        part->set_awakelevel(2);
        store.SaveRecord(userId, "equipment", record.SerializeAsString());
    };
    Login();
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetEquipOwnCount(), 4);
    const EquipItemPtr sword = model->GetEquipItemData(101);
    EXPECT_EQ(sword->Level, 3);
    EXPECT_TRUE(sword->IsLock);
    EXPECT_EQ(sword->StarLevel(), 2);
    // One piece per part is worn; the second sword and the piece without a
    // row come as not worn.
    const auto suit = model->GetSelectEquipSuit();
    ASSERT_TRUE(suit.has_value());
    EXPECT_EQ(suit->size(), 2u);
    EXPECT_EQ(suit->at(0)->Uid, 101);
    EXPECT_EQ(suit->at(3)->Uid, 102);
    EXPECT_FALSE(model->GetEquipItemData(103)->IsWear);
    EXPECT_FALSE(model->GetEquipItemData(104)->IsWear);
}

// The login's equipment is applied once: a repeated uid in it is reported once.
TEST_F(EquipLoginTest, TheLoginStateIsAppliedOnce) {
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::GetPlayerEquipDataResponse record;
        for (int i = 0; i < 2; ++i) {
            ::App::EquipInfoData* d = record.add_equipdatas();
            d->set_uid(101);
            d->set_cid(1001);
        }
        store.SaveRecord(userId, "equipment", record.SerializeAsString());
    };
    Vell::Log::ClearEntries();
    Login();
    const auto& log = Vell::Log::Entries();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const Vell::LogEntry& e) {
                                return e.text.find("a second piece with uid 101") != std::string::npos;
                            }),
              1);
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetEquipOwnCount(), 1);
}

TEST_F(EquipLoginTest, AnAccountWithoutEquipmentStartsWithAnEmptyBag) {
    Login();
    auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetEquipOwnCount(), 0);
    EXPECT_EQ(model->GetEquipPartDatas().size(), 6u);
    // No privilege feature answers yet: the bag holds the starting level's limit.
    auto* system = GameArchitecture::Interface().GetSystem<EquipSystem>();
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(system->Hooks.EquipContentLimit);
    EXPECT_EQ(system->Hooks.EquipContentLimit(), 200);
    EXPECT_FALSE(system->EquipContentIsMax());
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
