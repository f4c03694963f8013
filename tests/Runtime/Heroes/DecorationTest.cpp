#include <gmock/gmock.h>

#include "App/Runtime/Heroes/HeroEvents.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "tests/Runtime/Heroes/HeroesFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

using Oru::Core::Storage::PlayerPrefs;
using ::testing::ElementsAre;

::Server::DecorationData Decoration(std::int32_t id, std::int32_t kind, std::int32_t star = 1) {
    ::Server::DecorationData d;
    d.set_decorationid(id);
    d.set_decorationtype(kind);
    d.set_star(star);
    d.set_isunlock(true);
    return d;
}

// Skin 5 and weapon 6 belong to hero 200001; skin 7 to a hero not held.
class DecorationTest : public HeroesTest {
protected:
    void SetUp() override {
        HeroesTest::SetUp();
        std::vector<cfg::SkinBaseCfg> skins(2);
        skins[0].Id = 5;
        skins[0].HeroId = 200001;
        skins[1].Id = 7;
        skins[1].HeroId = 200002;
        std::vector<cfg::WeaponBaseCfg> weapons(1);
        weapons[0].Id = 6;
        weapons[0].HeroId = 200001;
        LoadTables({}, {{cfg::SkinBase::kBlockName, cfg::WriteTable(skins)},
                        {cfg::WeaponBase::kBlockName, cfg::WriteTable(weapons)}});
        auto& arch = HeroesArchitecture::Interface();
        decorations = arch.GetModel<DecorationModel>();
        system = arch.GetSystem<DecorationSystem>();
        system->Hooks.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        system->Hooks.CloseUpStarView = [this] { log.push_back("close up-star"); };
        subs.push_back(
            arch.RegisterEvent<RefreshModelEvent>([this](const auto&) { log.push_back("model"); }));
        subs.push_back(
            arch.RegisterEvent<CombatCapacityChangeEvent>([this](const auto&) { log.push_back("power"); }));
        subs.push_back(
            arch.RegisterEvent<DecorationRedDotEvent>([this](const auto&) { log.push_back("red dot"); }));
        subs.push_back(
            arch.RegisterEvent<RefreshUpStarDecorationEvent>([this](const RefreshUpStarDecorationEvent& e) {
                log.push_back(fmt::format("up-star {}", e.DecorationId));
            }));
        model->CreateHero(Record(200001));
    }
    void TearDown() override {
        for (auto& s : subs) s->Unregister();
        HeroesTest::TearDown();
    }

    void Push(std::vector<::Server::DecorationData> list, bool pushed) {
        ::Server::GetDecorationDataResponse r;
        for (auto& d : list) *r.add_datas() = std::move(d);
        system->OnGetDecorationData(r, pushed);
    }

    DecorationModel* decorations = nullptr;
    DecorationSystem* system = nullptr;
    std::vector<std::string> log;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(DecorationTest, OnlyANewDecorationInAPushLightsItsKindsDot) {
    Push({Decoration(5, 1), Decoration(6, 2)}, false);  // the login
    EXPECT_EQ(decorations->SkinRedCount, 0);
    Push({Decoration(5, 1, 3), Decoration(8, 0), Decoration(9, 3)}, true);
    EXPECT_EQ(decorations->SkinRedCount, 0);
    EXPECT_EQ(decorations->SkinDecorationDataDict.Count(), 1u);
    EXPECT_EQ(decorations->StarOf(1, 5), 3);
    EXPECT_TRUE(log.empty());
    Push({Decoration(10, 1), Decoration(11, 1)}, true);
    EXPECT_EQ(decorations->SkinRedCount, 1);
    EXPECT_EQ(decorations->WeaponRedCount, 0);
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
    const Case cases[] = {
        {"put on a skin, whatever heroId says", 5, 1, 200002, {"toast 幻化成功", "model", "power"}, 5, 0},
        {"put on a weapon", 6, 2, 0, {"toast 幻化成功", "model", "power"}, 5, 6},
        {"take the weapon off", 1, 2, 200001, {"model", "toast 卸下成功"}, 5, 1},
        {"take off from a hero not held", 1, 1, 200002, {"toast 卸下失败"}, 5, 1},
        {"a skin of a hero not held", 7, 1, 200001, {"toast 幻化错误"}, 5, 1},
        {"a skin without a record", 99, 1, 200001, {"toast 幻化错误"}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ::Server::PutOnDecorationResponse r;
        r.set_id(c.id);
        r.set_type(c.kind);
        r.set_heroid(c.heroId);
        system->OnPutOnDecorationResponse(r);
        EXPECT_EQ(log, c.want);
        EXPECT_EQ(model->Find(200001)->Data.skinid(), c.wantSkin);
        EXPECT_EQ(model->Find(200001)->Data.weaponid(), c.wantWeapon);
    }
}

TEST_F(DecorationTest, AStarUpReplyWithoutItsRecordShowsNoSuccess) {
    ::Server::DecorationUpStarResponse empty;
    system->OnDecorationUpStarResponse(empty);
    ::Server::DecorationUpStarResponse noKind;
    *noKind.mutable_data() = Decoration(5, 0, 2);
    system->OnDecorationUpStarResponse(noKind);
    EXPECT_TRUE(log.empty());

    ::Server::DecorationUpStarResponse raised;
    *raised.mutable_data() = Decoration(5, 1, 2);
    system->OnDecorationUpStarResponse(raised);
    EXPECT_THAT(log, ElementsAre("up-star 5", "close up-star", "toast 升星成功", "power"));
    EXPECT_EQ(decorations->StarOf(1, 5), 2);
    EXPECT_EQ(decorations->SkinRedCount, 0);
}

TEST_F(DecorationTest, TheBattleHeroTakesItsWornDecorationsStars) {
    Push({Decoration(5, 1, 4)}, false);
    ::App::HeroInfoData r = Record(200001);
    r.set_isgointobattle(true);
    r.set_skinid(5);
    r.set_weaponid(6);  // not held: star 0
    model->CreateHero(r);
    const Hero* hero = heroes->GetIsGoIntoBattle();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Data.skinstar(), 4);
    EXPECT_EQ(hero->Data.weaponstar(), 0);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
