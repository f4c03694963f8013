/*
 * Runs the hero feature inside the whole game against the play server and checks what other
 * features make of it: the fighter's attributes, the idle gold and the red dots. A case sets up
 * the player's stored records, logs in, and may then feed server replies into the systems by hand.
 * Results are read back through the chapter battle system, the chapter model or the dot tree.
 * Stored records have to be arranged before Login, because `prepare` is what writes them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/RedDot/RedDotMananger.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Heroes::Test {
namespace {

using cfg::Role::AttrType;
namespace T = cfg::Talent;

::App::AttrData Attr(AttrType type, std::int64_t value) {
    ::App::AttrData a;
    a.set_attrtype(static_cast<std::int32_t>(type));
    a.set_value(value);
    return a;
}

// The shipped hero 1 (combat id 1001) as the server reports it at a level,
// with that level's attack and HP.
::App::HeroInfoData ShippedHero(std::int32_t level, std::int64_t attack, std::int64_t hp) {
    ::App::HeroInfoData h;
    // The skill and star fields stay unset, so a fight with this exact record rests on the two
    // attributes given. The cap of 30 leaves room above the levels used in this file: 3, 4 and 20.
    h.set_heroid(1);
    h.set_level(level);
    h.set_maxlevel(30);
    h.set_unlock(true);
    h.set_isgointobattle(true);
    h.set_skinid(1);
    h.set_weaponid(1);
    *h.add_heroattrdata() = Attr(AttrType::Attack, attack);
    *h.add_heroattrdata() = Attr(AttrType::HP, hp);
    return h;
}

// A null `bean` is accepted: talent 10 below has no kind of its own and works through AddAttrs
// alone.
T::TalentSkillCfg Talent(std::int32_t id, std::unique_ptr<T::TalentSkillType> bean) {
    T::TalentSkillCfg t;
    t.ID = id;
    t.TalentSkillType = std::move(bean);
    return t;
}

// The game as it starts over the play server, heroes installed with the rest.
class HeroesInGameTest : public Progression::Test::ProgressionFixture {
protected:
    // Talent 9 adds half the idle gold, talent 10 a tenth of the final attack.
    void UseTalents() {
        std::vector<T::TalentSkillCfg> rows;
        auto gold = std::make_unique<T::HangUpGoldEnhance>();
        // Values count in ten-thousandths: 5000 is 0.5, which turns 60 gold into 90 in the talent
        // case.
        gold->Value = 5000;
        rows.push_back(Talent(9, std::move(gold)));
        T::TalentSkillCfg attack = Talent(10, nullptr);
        attack.AddAttrs.emplace_back().Type = AttrType::FinalAttkEnhance;
        // On the same scale 1000 is 0.1, a factor of 1.1 on the final attack.
        attack.AddAttrs[0].Value = 1000;
        rows.push_back(std::move(attack));
        // Only the talent block is supplied here. The other tables come from the design data,
        // which the hero and idle gold checks still depend on.
        Oru::App::Config::ConfigManager::SetTables(ConfigTest::ContainerTablesWith(
            ORU_PLAYSERVER_DESIGN_DATA, {{T::TalentSkill::kBlockName, cfg::WriteTable(rows)}}));
    }

    void LoginWithHero(std::optional<::App::HeroInfoData> hero, std::int32_t passedChapter = 0) {
        // Captured by value because the fixture's `prepare` keeps the lambda after this function
        // has returned.
        prepare = [hero, passedChapter](PlayServer::PlayerStore& store, std::int64_t userId) {
            if (hero) {
                ::Server::GetHeroDataListResponse list;
                *list.add_herodatalist() = *hero;
                store.SaveRecord(userId, PlayServer::Records::kHeroes.key, list.SerializeAsString());
            }
            // Zero means no chapter record is written at all, rather than one that says chapter 0.
            if (passedChapter > 0) {
                ::Server::ChapterDataResponse chapters;
                chapters.set_passhighestchapter(passedChapter);
                store.SaveRecord(userId, PlayServer::Records::kChapters.key, chapters.SerializeAsString());
            }
        };
        Login();
        // The server completes a stored hero from its design data (skills,
        // stars); these cases fight with the record as given, so the client
        // gets it as the server's reply.
        if (hero) {
            ::Server::GetHeroDataListResponse list;
            *list.add_herodatalist() = *hero;
            Game().GetSystem<HeroSystem>()->OnGetHeroDataListResponse(list);
        }
    }

    static GameArchitecture& Game() { return GameArchitecture::Interface(); }

    void Activate(std::initializer_list<std::int32_t> ids) {
        ::Server::GetActivatedTalentResponse r;
        for (const std::int32_t id : ids) r.add_talentidlist(id);
        Game().GetSystem<TalentSystem>()->OnGetActivatedTalentResponse(r);
    }

    // The fighter the chapter mode would put into battle now.
    static std::optional<std::int64_t> Fighter(AttrType type) {
        // The role data is requested anew on each call, so a case can compare the fighter before
        // and after a reply.
        const Battle::BattleRoleData data =
            Game().GetSystem<System::ChapterBattleSystem>()->GetHeroBattleRoleData(nullptr);
        for (const auto& a : data.extraAttr.roleAttrs)
            if (a.attrId == type) return a.attrvalue;
        // A missing attribute comes back as nullopt, which fails a comparison with a number
        // instead of passing for 0.
        return std::nullopt;
    }
};

TEST_F(HeroesInGameTest, TheBattleHeroFightsWithTheAttributesOfItsLevel) {
    LoginWithHero(ShippedHero(3, 124, 1240));
    const auto* growth = Game().GetUtility<BattleModes::IBattleGrowth>();
    ASSERT_NE(growth, nullptr);
    // This is the combat id, not the hero id 1 that the record carries.
    EXPECT_EQ(growth->GetBattleHeroId(), 1001);
    EXPECT_EQ(Fighter(AttrType::Attack), 124);
    EXPECT_EQ(Fighter(AttrType::HP), 1240);

    ::Server::UpHeroLevelResponse up;
    *up.mutable_heroinfodata() = ShippedHero(4, 136, 1360);
    // The reply is handed over without a request. The next fighter must take its numbers from the
    // new record, 136 and 1360, with no second login.
    Game().GetSystem<HeroSystem>()->OnUpHeroLevelResponse(up);
    EXPECT_EQ(Fighter(AttrType::Attack), 136);
    EXPECT_EQ(Fighter(AttrType::HP), 1360);
}

TEST_F(HeroesInGameTest, AWornPieceRaisesTheFighterThroughTheEquipmentsTotals) {
    // Sets `prepare` directly because LoginWithHero would replace it and has no place for
    // equipment. The hero is therefore not sent again after login, so the server's completed
    // record is the one that fights, and the expected totals below are computed rather than
    // written as literals.
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::GetHeroDataListResponse list;
        *list.add_herodatalist() = ShippedHero(3, 124, 1240);
        store.SaveRecord(userId, PlayServer::Records::kHeroes.key, list.SerializeAsString());
        ::Server::GetPlayerEquipDataResponse equipment;
        ::App::EquipInfoData* sword = equipment.add_equipdatas();
        sword->set_uid(101);
        // A piece of equipment's own id, unrelated to the combat id with the same number.
        sword->set_cid(1001);
        sword->set_iswear(true);
        store.SaveRecord(userId, PlayServer::Records::kEquipment.key, equipment.SerializeAsString());
    };
    Login();
    ASSERT_NE(Game().GetUtility<Common::IEquipQueries>(), nullptr);
    // What the equipment screen shows.
    const auto [attack, hp] = Common::AttributeComposer(Game()).FinalAttackAndHp();
    // One raised attribute is enough, since the piece need not add to both. The fighter must then
    // equal both totals exactly, which ties the battle to what the screen shows.
    EXPECT_TRUE(attack > 124 || hp > 1240) << "the worn piece adds to the hero's " << attack << "/" << hp;
    EXPECT_EQ(Fighter(AttrType::Attack), attack);
    EXPECT_EQ(Fighter(AttrType::HP), hp);
}

TEST_F(HeroesInGameTest, ANewPlayerFightsWithTheServersFirstHeroAndItsFirstSkill) {
    // With no hero nothing is stored and nothing is replayed, so the fighter comes from what the
    // server creates for a new player.
    LoginWithHero(std::nullopt);
    const auto* growth = Game().GetUtility<BattleModes::IBattleGrowth>();
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->GetBattleHeroId(), 1001);
    // The first hero's level 1 row, and 20 of its first exclusive skill.
    EXPECT_EQ(Fighter(AttrType::Attack), 120);
    // The skill's 20 is in the attack, 100 + 20 = 120, while HP is the row's plain 1000.
    EXPECT_EQ(Fighter(AttrType::HP), 1000);
}

TEST_F(HeroesInGameTest, AHeroRecordWithoutHPFightsWithItsLevelsDesignRow) {
    ::App::HeroInfoData bare = ShippedHero(20, 0, 0);
    // Removes both entries, so the attributes are absent rather than present with the value 0; the
    // zeros passed above never reach the client.
    bare.clear_heroattrdata();
    LoginWithHero(bare);
    // Level 20 lies on the same line as the other levels here: 100 + 12 x 19 = 328 attack, and ten
    // times that in HP.
    EXPECT_EQ(Fighter(AttrType::Attack), 328);
    EXPECT_EQ(Fighter(AttrType::HP), 3280);
}

TEST_F(HeroesInGameTest, TalentsRaiseTheFightersFinalAttackAndTheIdleGold) {
    // The talent rows are in place before login, so the game starts with them already loaded.
    UseTalents();
    LoginWithHero(ShippedHero(3, 124, 1240), 1);
    const auto* chapters = Game().GetModel<Progression::ChapterModle>();
    ASSERT_NE(Game().GetUtility<Common::ITalentQueries>(), nullptr);
    const std::int64_t gold = chapters->ChapterHangUpGoldGainAndPJ();
    // An assertion, because the 90 expected after activation means a half more only if the start
    // is 60.
    ASSERT_EQ(gold, 60) << "chapter 1's idle gold per minute";

    Activate({9, 10});
    EXPECT_EQ(chapters->ChapterHangUpGoldGainAndPJ(), 90);
    // 124 x 1.1 in single precision.
    EXPECT_EQ(Fighter(AttrType::Attack), 136);
    // HP stays put because talent 10 names the final attack alone. The 136 above happens to equal
    // level 4's attack, but here the hero is still level 3 and 136.4 has lost its fraction.
    EXPECT_EQ(Fighter(AttrType::HP), 1240);
}

TEST_F(HeroesInGameTest, TheDecorationCountersLightTheSharedDots) {
    LoginWithHero(ShippedHero(3, 124, 1240));
    auto tree = Oru::RedDot::Runtime::RedDotMananger::Instance();
    auto* decorations = Game().GetModel<DecorationModel>();
    ::Server::DecorationData weapon;
    weapon.set_decorationid(7);
    weapon.set_decorationtype(2);
    decorations->SetWeaponDecorationData(weapon, true);
    EXPECT_EQ(tree->GetValue(Common::RedDotSystem::Weapon()), 1);
    // Read right after the weapon dot to show that the two counters do not share a key.
    EXPECT_EQ(tree->GetValue(Common::RedDotSystem::Skin()), 0);
    // Listing the weapons clears the counter.
    decorations->WeaponRedCount = 0;
    // The zero is given both to the model's counter and, under the weapon key, to the dot before
    // the tree is read.
    decorations->SetRedDot(DecorationModel::kWeaponRedKey, 0);
    EXPECT_EQ(tree->GetValue(Common::RedDotSystem::Weapon()), 0);
}

TEST_F(HeroesInGameTest, AHerosLevelDotLightsWhileTheBagAffordsItsNextLevel) {
    LoginWithHero(ShippedHero(3, 124, 1240));
    auto tree = Oru::RedDot::Runtime::RedDotMananger::Instance();
    auto bag = [](std::int64_t xuanYuan, std::int64_t pills) {
        ::Server::GetItemInfoDataListResponse list;
        // Both items are listed even at 0, so bag(0, 0) states that they are used up instead of
        // leaving them out of the reply.
        for (const auto& [id, num] : {std::pair{100008, xuanYuan}, std::pair{101, pills}}) {
            auto* r = list.add_iteminfodatalist();
            r->set_id(id);
            r->set_num(num);
            // An item without a config row keeps the default flag; the check avoids reading
            // through a null pointer.
            if (const auto* c = Common::ItemManager::Instance()->GetItemCfg(id)) r->set_flag(c->Flag);
        }
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
    };
    // The bag is filled before the level-up reply, because the dot raised by that reply is judged
    // against what the bag holds then.
    bag(1'000'000, 100);
    // The level-up reply raises the hero's own level dot event.
    ::Server::UpHeroLevelResponse up;
    *up.mutable_heroinfodata() = ShippedHero(4, 136, 1360);
    Game().GetSystem<HeroSystem>()->OnUpHeroLevelResponse(up);
    EXPECT_EQ(tree->GetValue(Common::RedDotSystem::HeroLevelUp(1)), 1);
    bag(0, 0);
    // The list went straight to the item manager, so the case sends the item event itself before
    // it expects the dot to go out.
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(Common::UpdateItemDataEvent{});
    EXPECT_EQ(tree->GetValue(Common::RedDotSystem::HeroLevelUp(1)), 0);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
