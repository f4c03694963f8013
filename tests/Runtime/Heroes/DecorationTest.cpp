/*
 * Checks the decoration rules without a screen, from the server's replies to the values that other
 * features read. Each test feeds records or replies to the system and compares the model, the
 * hero, the log and the sent requests. Where a reply causes several effects their order is checked
 * too. Several tests run a table of cases over one hero, and some of those tables build on the
 * state that the case before has left.
 */
#include <gmock/gmock.h>

#include "App/Runtime/Common/ItemManager.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Heroes/DecorationFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

using Oru::Core::Storage::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(DecorationTest, OnlyANewDecorationInAPushLightsItsKindsDot) {
    Push({Decoration(5, 1), Decoration(6, 2)}, false);  // the login
    EXPECT_EQ(decorations->SkinRedCount, 0);
    // Skin 5 is already held and just gains stars, while kinds 0 and 3 belong to neither
    // dictionary. So nothing here counts as new, and the dictionary stays at one entry.
    Push({Decoration(5, 1, 3), Decoration(8, 0), Decoration(9, 3)}, true);
    EXPECT_EQ(decorations->SkinRedCount, 0);
    EXPECT_EQ(decorations->SkinDecorationDataDict.Count(), 1u);
    EXPECT_EQ(decorations->StarOf(1, 5), 3);
    EXPECT_TRUE(log.empty());
    // Two new skins arrive in one push, yet the counter reads 1 and not 2.
    Push({Decoration(7, 1), Decoration(9, 1)}, true);
    EXPECT_EQ(decorations->SkinRedCount, 1);
    EXPECT_EQ(decorations->WeaponRedCount, 0);
    // The counter is also stored in the preferences, under a key for each kind.
    EXPECT_EQ(PlayerPrefs::GetInt(DecorationModel::kSkinRedKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(DecorationModel::kWeaponRedKey), 0);
}

TEST_F(DecorationTest, WearRepliesChangeTheHeroThenTellInTheirOrder) {
    struct Case {
        const char* name;
        std::int32_t id, kind, heroId;
        std::vector<std::string> want;
        std::int32_t wantSkin, wantWeapon;
    };
    // The cases share one hero and run in this order, so skin 5 from the first row is still worn
    // in the last. A put-on finds its hero through the decoration's own row, which is why 200002
    // or 0 in heroId does no harm. A take-off carries id 1, which names no decoration, so there
    // heroId decides. The order of effects differs as well: a put-on shows its toast first, a
    // take-off refreshes the model first.
    const Case cases[] = {
        {"put on a skin, whatever heroId says", 5, 1, 200002, {"toast 幻化成功", "model", "power"}, 5, 1},
        {"put on a weapon", 6, 2, 0, {"toast 幻化成功", "model", "power"}, 5, 6},
        {"take the weapon off", 1, 2, 200001, {"model", "toast 卸下成功"}, 5, 1},
        {"take off from a hero not held", 1, 1, 200002, {"toast 卸下失败"}, 5, 1},
        {"a skin of a hero not held", 8, 1, 200001, {"toast 幻化错误"}, 5, 1},
        {"a skin without a record", 99, 1, 200001, {"toast 幻化错误"}, 5, 1},
        {"a put-on of no known kind", 5, 3, 200001, {"toast 幻化错误"}, 5, 1},
        {"a take-off of no known kind", 1, 0, 200001, {}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log starts anew for each case, the hero does not.
        log.clear();
        ::Server::PutOnDecorationResponse r;
        r.set_id(c.id);
        r.set_type(c.kind);
        r.set_heroid(c.heroId);
        system->OnPutOnDecorationResponse(r);
        EXPECT_EQ(log, c.want);
        // The worn ids are checked after refused replies as well, since a refusal must leave them
        // alone.
        EXPECT_EQ(model->Find(200001)->Data.skinid(), c.wantSkin);
        EXPECT_EQ(model->Find(200001)->Data.weaponid(), c.wantWeapon);
    }
}

TEST_F(DecorationTest, AStarUpReplyWithoutItsRecordShowsNoSuccess) {
    ::Server::DecorationUpStarResponse empty;
    // A reply without data does nothing at all: no toast, no event and no closing of the screen.
    system->OnDecorationUpStarResponse(empty);
    EXPECT_TRUE(log.empty());

    // A record of no kind is not stored, yet the reply closes the screen as any other.
    ::Server::DecorationUpStarResponse noKind;
    *noKind.mutable_data() = Decoration(5, 0, 2);
    system->OnDecorationUpStarResponse(noKind);
    EXPECT_THAT(log, ElementsAre("up-star 5", "close up-star", "toast 升星成功", "power"));
    EXPECT_EQ(decorations->StarOf(1, 5), 0);
    log.clear();

    ::Server::DecorationUpStarResponse raised;
    *raised.mutable_data() = Decoration(5, 1, 2);
    // The log is the same as for the record without a kind; the difference is that star 2 is now
    // stored.
    system->OnDecorationUpStarResponse(raised);
    EXPECT_THAT(log, ElementsAre("up-star 5", "close up-star", "toast 升星成功", "power"));
    EXPECT_EQ(decorations->StarOf(1, 5), 2);
    // Skin 5 was not held before this reply, yet it lights no dot, since a star-up is not a push.
    EXPECT_EQ(decorations->SkinRedCount, 0);
}

TEST_F(DecorationTest, TheBattleHeroTakesItsWornDecorationsStars) {
    Push({Decoration(5, 1, 3)}, false);
    ::App::HeroInfoData r = Record(200001);
    r.set_isgointobattle(true);
    r.set_skinid(5);
    // The record itself is given no stars here; they have to come from the held decorations, 3 for
    // skin 5.
    r.set_weaponid(6);  // not held: star 0
    model->CreateHero(r);
    const Hero* hero = heroes->GetIsGoIntoBattle();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Data.skinstar(), 3);
    EXPECT_EQ(hero->Data.weaponstar(), 0);
}

TEST_F(DecorationTest, ListRowsShowHeldStarsTextsAndTheNextStarsCost) {
    struct Case {
        const char* name;
        std::vector<::Server::DecorationData> held;
        bool unlocked;
        std::int32_t star;
        std::int64_t debris;
        std::optional<std::string> desc;
        std::vector<std::int64_t> cost;  // amounts of shard item 5
        std::int32_t maxStar;
    };
    // The text comes from the row of the present star and the cost from the row after it: star 2
    // shows row 2's text and row 3's price, 30. Star 3 has no row after it, so its cost is empty.
    // A skin not held is at star 0, which has no row, and borrows the text of row 1.
    const Case cases[] = {
        {"held below the top star", {Decoration(5, 1, 2, 25)}, true, 2, 25, "第2星", {30}, 3},
        {"held at the top star", {Decoration(5, 1, 3, 4)}, true, 3, 4, "第3星", {}, 3},
        {"not held: row 1's texts and no cost", {}, false, 0, 0, "第1星", {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no skin held, so the star of an earlier case can't show up in the
        // one that holds nothing.
        decorations->SkinDecorationDataDict.Clear();
        Push(c.held, false);
        const auto list = system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Clothes);
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->size(), 2u);  // skins 5 and 7, in table order
        const DecorationDataInfo& info = (*list)[0];
        EXPECT_EQ(info.Id, 5);
        EXPECT_EQ(info.Type, 1);
        EXPECT_EQ(info.HeroId, 200001);
        EXPECT_EQ(info.Name, "风之衣");
        EXPECT_EQ(info.IsUnLock, c.unlocked);
        EXPECT_EQ(info.Star, c.star);
        EXPECT_EQ(info.DebrisNum, c.debris);
        EXPECT_EQ(info.Desc, c.desc);
        EXPECT_EQ(info.AttrTitleDesc.size(), 3u);
        std::vector<std::int64_t> cost;
        for (const DecorationCost& s : info.NeedUpStarSimples) cost.push_back(s.Num);
        EXPECT_EQ(cost, c.cost);
        EXPECT_EQ(info.MaxStar, c.maxStar);
        // Skin 7 has no up-star record.
        EXPECT_EQ((*list)[1].Id, 7);
        EXPECT_EQ((*list)[1].Desc, std::nullopt);
        EXPECT_THAT((*list)[1].NeedUpStarSimples, IsEmpty());
        // Skin 5 has three star rows and reports 3; skin 7 has none to go by and reports 5.
        EXPECT_EQ((*list)[1].MaxStar, 5);
    }
    const auto weapons = system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Weapon);
    ASSERT_TRUE(weapons.has_value());
    ASSERT_EQ(weapons->size(), 1u);
    EXPECT_EQ((*weapons)[0].Type, 2);
    // A kind without a list gives no value, while an unknown hero gives an empty list, so a caller
    // can tell the two apart.
    EXPECT_EQ(system->GetDecorationDataByHeroIdAndType(200001, DecorationType::None), std::nullopt);
    EXPECT_EQ(system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Wing), std::nullopt);
    EXPECT_THAT(*system->GetDecorationDataByHeroIdAndType(kUnknownHero, DecorationType::Clothes), IsEmpty());
}

TEST_F(DecorationTest, TakingOffSendsIdOneOfTheSameKindAndHero) {
    const auto list = system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Weapon);
    system->PutOnDecoration((*list)[0], true);
    // The same row goes in with the flag turned; the recorder writes the false flag as id 1.
    system->PutOnDecoration((*list)[0], false);
    system->UpStar((*list)[0]);
    EXPECT_THAT(sent, ElementsAre("put-on 6 2 200001", "put-on 1 2 200001", "up-star 6 2 200001"));
}

TEST_F(DecorationTest, AFailedStarUpIsLoggedAndChangesNothing) {
    Push({Decoration(5, 1, 1, 50)}, false);
    const auto list = system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Clothes);
    // Builds a failed reply whose message holds its code, so that the log shows which of the two
    // replies was written.
    auto reply = [](std::int32_t code) {
        auto r = std::make_shared<::Server::ServerMessage>();
        r->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
        r->mutable_result()->set_errmsg(fmt::format("refused with {}", code));
        return std::shared_ptr<const ::Server::ServerMessage>(r);
    };
    // Each request stores a fresh callback in the recorder, and calling it by hand stands in for
    // the server's answer.
    for (const std::int32_t code : {-1, 2}) {
        system->UpStar((*list)[0]);
        ASSERT_TRUE(recordingApi->lastCallback);
        recordingApi->lastCallback(reply(code));
    }
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "refused with -1"));
    // The two failures are treated differently: the message of -1 goes to the error log, that of 2
    // does not.
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "refused with 2"));
    // The star stays at 1 and no toast or event follows, whichever code came back.
    EXPECT_EQ(decorations->StarOf(1, 5), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(DecorationTest, APreviewSwapsOneDecorationIntoTheHerosRealLook) {
    Push({Decoration(6, 2, 2)}, false);
    Wear(1, 6);
    wing->wingId = 3;
    auto skins = system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Clothes);
    system->SelectTempModel((*skins)[0]);  // skin 5, not held: star 1
    // Now both skin 5 and weapon 6 are worn, so previewing weapon 6 swaps it for itself.
    Wear(5, 6);
    auto weapons = system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Weapon);
    system->SelectTempModel((*weapons)[0]);
    DecorationDataInfo stranger = (*skins)[0];
    stranger.HeroId = kUnknownHero;
    // A hero that is not known gives no preview, so the count below stays at two.
    system->SelectTempModel(stranger);
    ASSERT_EQ(previews.size(), 2u);
    // Skin 5 replaces the body and brings its star 1 effect, while the worn weapon 6 keeps its
    // held star 2 and the wing stays on.
    EXPECT_EQ(Look(previews[0]),
              "Skin/Five | Weapon/Six@LeftWeapon Wing/Three@wingpos | DecorationHead=Fx/Head1 "
              "DecorationLeftWeapon=blade2 DecorationLeftHand=Fx/Hand2");
    // Previewing what is already worn must give the same look that the hero shows outside a
    // preview.
    EXPECT_EQ(Look(previews[1]), Look(heroes->GetHeroAnimationDataByHeroId(200001)));
    EXPECT_TRUE(log.empty()) << "a preview stores and sends nothing";
    EXPECT_TRUE(sent.empty());
}

TEST_F(DecorationTest, TheBattleLookTakesFashionIdsOfTheWornParts) {
    struct Case {
        const char* name;
        std::int32_t skin, weapon, wingId;
        std::optional<std::int32_t> pet;
        BattleRoleDecorationData want;
    };
    // Id 1 resolves to the hero row's own fashion ids, 11 and 12. Skin 5, weapon 6 and wing 3
    // resolve to 51, 61 and 31 from their own tables. The pet's id is passed on as it is, and a
    // missing wing or pet reads 0.
    const Case cases[] = {
        {"own body and weapon, no wing or pet", 1, 1, 0, std::nullopt, {11, 12, 0, 0}},
        {"skin, weapon, wing and pet", 5, 6, 3, 42, {51, 61, 31, 42}},
    };
    ::App::HeroInfoData r = Record(200001);
    // The battle look is asked for without a hero id, so one hero has to be marked as the one in
    // battle.
    r.set_isgointobattle(true);
    model->CreateHero(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wear(c.skin, c.weapon);
        wing->wingId = c.wingId;
        pet->cid = c.pet;
        const auto look = system->GetBattleRoleDecorationData();
        ASSERT_TRUE(look.has_value());
        EXPECT_EQ(look->RoleSkinId, c.want.RoleSkinId);
        EXPECT_EQ(look->RoleWeaponId, c.want.RoleWeaponId);
        EXPECT_EQ(look->RoleWingId, c.want.RoleWingId);
        EXPECT_EQ(look->PetId, c.want.PetId);
    }
}

TEST_F(DecorationTest, TalentsOfEveryHeldDecorationsStarCountTheirFirstMatchingAttribute) {
    std::vector<T::TalentSkillCfg> rows;
    auto row = [&rows](std::int32_t id, std::int32_t battle,
                       std::vector<std::pair<AttrType, std::int64_t>> list) {
        T::TalentSkillCfg& t = rows.emplace_back();
        t.ID = id;
        t.IsBattleEffect = battle;
        for (const auto& [type, value] : list) {
            cfg::Role::AddAttr& a = t.AddAttrs.emplace_back();
            a.Type = type;
            a.Value = value;
        }
    };
    // Talent 901 lists attack twice and the first entry counts, so it gives 100 and not 150.
    // Talent 902 is a battle effect, and its 7 is left out of the sum. In 903 attack comes second,
    // so the search has to go past the HP entry to find 20.
    row(901, 0, {{AttrType::Attack, 100}, {AttrType::Attack, 50}});
    row(902, 1, {{AttrType::Attack, 7}});
    row(903, 0, {{AttrType::HP, 5}, {AttrType::Attack, 20}});
    LoadDecorationTables(std::move(rows));
    // With nothing held there is no talent to count, so the value is 0.
    EXPECT_EQ(system->GetAttrValueByAttrType(AttrType::Attack), 0.0f);
    Push({Decoration(5, 1, 1), Decoration(6, 2, 2)}, false);  // talents 901 and 902
    EXPECT_THAT(system->GetAllDecorationTalentList(), ElementsAre(901, 902));
    EXPECT_EQ(system->GetAttrValueByAttrType(AttrType::Attack), 100.0f);
    // A decoration counts with the talent of its present star alone: 903 takes the place of 901,
    // so attack is 20 and not 120.
    Push({Decoration(5, 1, 3)}, false);  // talent 903
    EXPECT_EQ(system->GetAttrValueByAttrType(AttrType::Attack), 20.0f);
    EXPECT_EQ(system->GetAttrValueByAttrType(AttrType::HP), 5.0f);
}

TEST_F(DecorationTest, TheItemBagOpensADecorationsTipSkinBeforeWeapon) {
    auto bag = Common::ItemManager::Instance();
    // Id 8 is both a skin and a weapon, and the tip opens for the skin, with the hero taken from
    // that skin's row. Id 99 is in neither table and opens nothing.
    for (const std::int32_t id : {5, 6, 8, 99})
        bag->ShowItem(id, DecorationSystem::kDecorationItemType, {}, 1, true);
    EXPECT_THAT(log, ElementsAre("tip 5 1 200001", "tip 6 2 200001", "tip 8 1 200002"));
    log.clear();
    // ClearData also takes the system off the item bag, so the same item no longer opens a tip.
    system->ClearData();
    bag->ShowItem(5, DecorationSystem::kDecorationItemType, {}, 1, true);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
