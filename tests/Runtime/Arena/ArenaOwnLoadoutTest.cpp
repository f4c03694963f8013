/*
 * Checks that the player's own arena loadout is assembled from what the growth features currently
 * hold. The fixture logs in to the game, then Grow loads hand-made replies for equipment, pets,
 * heroes, talents, veins and artifacts into the models and systems that own them.
 * UpdateSelfBattleData gathers the loadout from those features when it is called, so their data
 * must be in place before it. Several replies pair an entry in use with one that is not, so that
 * copying everything owned would fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"

namespace App::Runtime::Arena::Test {
namespace {

// Shipped rows: sword 1001 (part 0), jewel 1, the fox 3001, hero 1, talents 1
// and 2, vein 41600, artifacts 1 and 2.
constexpr std::int32_t kSword = 1001, kFox = 3001, kVein = 41600;

class ArenaOwnLoadoutTest : public Progression::Test::ProgressionFixture {
protected:
    // The features are reached through the game's shared architecture, so the loadout reads the
    // same models that the login and Grow have filled.
    static GameArchitecture& Game() { return GameArchitecture::Interface(); }

    // What the growth features' replies would leave after the login.
    static void Grow() {
        ::Server::GetPlayerEquipDataResponse equip;
        auto* sword = equip.add_equipdatas();
        sword->set_uid(101);
        sword->set_cid(kSword);
        sword->set_level(3);
        auto* line = sword->add_secondattrs();
        line->set_attrtype(static_cast<std::int32_t>(cfg::Role::AttrType::CritRate));
        line->set_index(0);
        auto* spare = equip.add_equipdatas();  // in the bag, worn by no suit
        spare->set_uid(102);
        spare->set_cid(kSword);
        // The link from suit 0 to uid 101 is what makes the first sword the worn one. Both swords
        // share a cid, so the level 3 checked later tells which of them was taken.
        auto* worn = equip.add_equipsuitdata();
        worn->set_suitindex(0);
        worn->set_equipuid(101);
        worn->set_parttype(0);
        auto* part = equip.add_equippartinfodatas();
        part->set_parttype(0);
        part->set_strengthlevel(4);
        part->set_awakelevel(2);
        // The jewel arrives in a list of its own and names its part by parttype; the loadout has
        // to hang it under part 0.
        auto* jewel = equip.add_equipjewelinfodatas();
        jewel->set_uid(7);
        jewel->set_cid(1);
        jewel->set_index(1);
        jewel->set_parttype(0);
        jewel->set_iswear(true);
        Game().GetModel<Equipment::EquipModel>()->InitPlayerEquipData(equip);

        ::App::PetInfoData fox;
        fox.set_cid(kFox);
        fox.set_count(2);
        fox.set_level(5);
        fox.set_isbattle(true);
        Game().GetModel<Growth::PetModel>()->UpdatePetData(&fox);

        ::Server::GetHeroDataListResponse heroes;
        auto* hero = heroes.add_herodatalist();
        hero->set_heroid(1);
        hero->set_level(3);
        hero->set_unlock(true);
        // This flag, not the unlock, marks the hero that the loadout carries as BattleHero.
        hero->set_isgointobattle(true);
        // Heroes and talents go in through their systems' reply handlers, while the other features
        // here load through their models.
        Game().GetSystem<Heroes::HeroSystem>()->OnGetHeroDataListResponse(heroes);

        ::Server::GetActivatedTalentResponse talents;
        for (const std::int32_t id : {1, 2}) talents.add_talentidlist(id);
        // Talents 1 and 2 are both activated but just 2 is in battle, so TanlentSkillid must come
        // out as {2}.
        talents.add_talentidisbattlelist(2);
        Game().GetSystem<Heroes::TalentSystem>()->OnGetActivatedTalentResponse(talents);

        ::Server::GetPlayerVeinDataInfoResponse veins;
        veins.mutable_playerveindata()->set_veinlevel(1);
        auto* dressed = veins.add_haveveins();
        dressed->set_onlyid(1);
        dressed->set_id(kVein);
        dressed->set_level(2);
        dressed->set_isdressed(true);
        auto* main = dressed->add_mainattr();
        main->set_type(static_cast<std::int32_t>(cfg::Role::AttrType::Attack));
        main->set_value(30);
        auto* pending = veins.add_haveveins();  // not dressed: not in battle
        pending->set_onlyid(2);
        pending->set_id(kVein + 1);
        Game().GetModel<Growth::VeinModel>()->LoadData(&veins);

        ::Server::GetArtifactDataResponse artifacts;
        // Level and num derive from the id so that the two artifacts differ: artifact 1 gets level
        // 3 and num 1, artifact 2 gets level 6 and num 2. Reading level 6 later proves that the
        // worn entry was picked.
        for (const std::int32_t id : {1, 2}) {
            auto* a = artifacts.add_artifacts();
            a->set_id(id);
            a->set_level(id * 3);
            a->set_star(1);
            a->set_num(id);
        }
        artifacts.set_currbattleartifact(2);
        Game().GetModel<Growth::Artifacts::ArtifactModel>()->Load(&artifacts);
    }
};

TEST_F(ArenaOwnLoadoutTest, TheOwnLoadoutHoldsWhatEachGrowthFeatureHolds) {
    Login();
    // The login's replies are awaited before Grow runs, so that a late one cannot load over the
    // data Grow puts in.
    ASSERT_TRUE(Answered());
    Grow();
    auto* arena = Game().GetModel<ArenaModel>();
    ASSERT_NE(arena, nullptr);
    // The caller supplies the user id and the power; the rest of the loadout is collected from the
    // features.
    const ArenaPlayerBattleData& l = arena->UpdateSelfBattleData(42, 1234);

    // Sizes are asserted, not just expected, because the indexing that follows would read past the
    // end of an empty vector.
    ASSERT_EQ(l.EquipItemDatas.size(), 1u) << "only the selected suit's pieces";
    EXPECT_EQ(l.EquipItemDatas[0].Cid, kSword);
    EXPECT_EQ(l.EquipItemDatas[0].Level, 3);
    EXPECT_TRUE(l.EquipItemDatas[0].IsWear);
    ASSERT_EQ(l.EquipItemDatas[0].SecondAttrs.size(), 1u);
    EXPECT_EQ(l.EquipItemDatas[0].SecondAttrs[0].type,
              static_cast<std::int32_t>(cfg::Role::AttrType::CritRate));
    // The reply described part 0 alone, yet the loadout lists all six parts, so a part without
    // data still has an entry.
    ASSERT_EQ(l.EquipPartDatas.size(), 6u);
    const Common::LoadoutPart& first = l.EquipPartDatas[0];
    EXPECT_EQ(first.PartType, 0);
    EXPECT_EQ(first.StrengthLevel, 4);
    EXPECT_EQ(first.AwakeLevel, 2);
    ASSERT_EQ(first.EquipJewelDatas.size(), 1u);
    EXPECT_EQ(first.EquipJewelDatas[0].Cid, 1);
    EXPECT_EQ(first.EquipJewelDatas[0].Index, 1);

    ASSERT_EQ(l.PetDatas.size(), 1u) << "the pets held, not the whole table";
    // BattlePet can be empty, so it is tested before it is dereferenced. The fox fills it because
    // its data says isbattle.
    ASSERT_TRUE(l.BattlePet);
    EXPECT_EQ(l.BattlePet->Cid, kFox);
    EXPECT_EQ(l.BattlePet->Level, 5);
    EXPECT_EQ(l.BattlePet->Count, 2);

    // Grow loads no cheats, so the expected values are read from CheatsModel instead of being
    // written out. The empty check keeps the loop below from passing without comparing anything.
    const auto& books = Game().GetModel<Growth::CheatsModel>()->GetAlreadyHaveCheats();
    ASSERT_FALSE(books.empty()) << "the login grants the default books";
    // Equal sizes make the shared index valid in both lists, and comparing by position also fixes
    // their order.
    ASSERT_EQ(l.CheatsInfoDatas.size(), books.size());
    for (std::size_t i = 0; i < books.size(); ++i) {
        EXPECT_EQ(l.CheatsInfoDatas[i].id(), books[i]->id());
        EXPECT_EQ(l.CheatsInfoDatas[i].level(), books[i]->level());
    }

    ASSERT_TRUE(l.BattleHero);
    EXPECT_EQ(l.BattleHero->heroid(), 1);
    EXPECT_EQ(l.BattleHero->level(), 3);
    EXPECT_EQ(l.TanlentSkillid, (std::vector<std::int32_t>{2}));

    ASSERT_EQ(l.VeinDatas.size(), 1u) << "the dressed veins only";
    EXPECT_EQ(l.VeinDatas[0].Id, kVein);
    EXPECT_EQ(l.VeinDatas[0].Level, 2);
    // Cfg points to the vein's table row, which is why the test needs an id that exists in the
    // shipped table.
    ASSERT_NE(l.VeinDatas[0].Cfg, nullptr);
    ASSERT_EQ(l.VeinDatas[0].MainAttr.size(), 1u);
    EXPECT_EQ(l.VeinDatas[0].MainAttr[0].Value, 30);

    EXPECT_EQ(l.WearArtifact, 2);
    ASSERT_EQ(l.ArtifactInfoS.size(), 2u);
    // The worn artifact appears twice in the loadout: as a bare id, and as a full entry that must
    // agree with it.
    ASSERT_TRUE(l.WearArtifactInfo);
    EXPECT_EQ(l.WearArtifactInfo->Id, 2);
    EXPECT_EQ(l.WearArtifactInfo->Level, 6);
    EXPECT_EQ(l.WearArtifactInfo->Num, 2);
    ASSERT_NE(l.WearArtifactInfo->Cfg, nullptr);

    EXPECT_EQ(l.Userid, 42);
    EXPECT_EQ(l.Power, 1234);
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
