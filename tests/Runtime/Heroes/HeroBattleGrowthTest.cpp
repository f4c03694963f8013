/*
 * Checks what HeroBattleGrowth hands to a fight: fashions of body, weapon and wing, the pet, star
 * bonuses and skills. SetUp puts its own small tables in place before the object is created, and
 * Hold adds the one hero in battle. Wing and pet come from stub utilities registered in the shared
 * architecture, and a last test covers a player with no battle hero.
 */
#include <gmock/gmock.h>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Heroes/HeroBattleGrowth.h"
#include "tests/Runtime/Heroes/HeroesFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Hero 200001 (combat id 1001, its own body fashion 11 and weapon fashion
// 12), skins 5 and weapons 6 of fashions 55 and 66, and star 1 of hero
// 200001 with addition 101 and halo 201.
class HeroBattleGrowthTest : public HeroesTest {
protected:
    void SetUp() override {
        HeroesTest::SetUp();
        std::vector<cfg::Hero::HeroBaseCfg> base(1);
        base[0].ID = 200001;
        base[0].BattleHeroId = 1001;
        base[0].RoleFashionId = 11;
        base[0].WeaponFashionId = 12;
        std::vector<cfg::Combat::FFHeroCfg> fighters(1);
        fighters[0].ID = 1001;
        std::vector<cfg::SkinBaseCfg> skins(1);
        skins[0].Id = 5;
        skins[0].FashionId = 55;
        std::vector<cfg::WeaponBaseCfg> weapons(1);
        weapons[0].Id = 6;
        weapons[0].FashionId = 66;
        std::vector<cfg::Hero::HeroUpStarCfg> stars(1);
        stars[0].ID = 200001;
        cfg::Hero::UpStarData& star = stars[0].UpStarData.emplace_back();
        star.StarLevel = 1;
        star.AdditionID = 101;
        star.HaloSkinID = 201;
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Hero::HeroBase::kBlockName, cfg::WriteTable(base)},
            {cfg::Combat::FFHero::kBlockName, cfg::WriteTable(fighters)},
            {cfg::SkinBase::kBlockName, cfg::WriteTable(skins)},
            {cfg::WeaponBase::kBlockName, cfg::WriteTable(weapons)},
            {cfg::Hero::HeroUpStar::kBlockName, cfg::WriteTable(stars)}};
        // A new table set is built and put in force in place of the one before, so the
        // expectations depend on the five blocks listed here.
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
        // The object works on the shared architecture, so wing and pet utilities registered later
        // in a test still reach it.
        growth = std::make_unique<HeroBattleGrowth>(HeroesArchitecture::Interface());
    }

    // Skin and weapon vary by case, while star 1 and skill 30 at level 2 stay fixed; the
    // expectations on addition, halo and skills rest on those.
    void Hold(std::int32_t skin, std::int32_t weapon) {
        ::App::HeroInfoData r = Record(200001);
        r.set_isgointobattle(true);
        r.set_starlevel(1);
        r.set_skinid(skin);
        r.set_weaponid(weapon);
        auto* s = r.add_exclusivekilldatalist();
        s->set_siteid(1);
        s->set_skillid(30);
        s->set_level(2);
        model->CreateHero(r);
    }

    std::unique_ptr<HeroBattleGrowth> growth;
};

// Stands in for the wing feature with one wing whose fields a test sets directly. The pointer it
// returns is to its own member, so it is valid only as long as the stub lives.
class WornWing final : public Common::IWornWingQueries {
public:
    const cfg::WingCfg* GetWearWingCfg() const override { return &wing; }
    std::int32_t WornWingCid() const override { return wing.Id; }
    cfg::WingCfg wing;
};

// Reports pet 9 as the one in battle, the id expected in the look.
class BattlePet final : public Common::IBattlePetQueries {
public:
    std::optional<std::int32_t> BattlePetCid() const override { return 9; }
};

TEST_F(HeroBattleGrowthTest, TheBattleTakesTheHeldHerosLookWingPetStarAndSkills) {
    const struct {
        std::int32_t skin, weapon;
        int cloth, weaponSkin;
    } cases[] = {
        {1, 1, 11, 12},  // the hero's own body and weapon
        {5, 6, 55, 66},
        {9, 0, 0, 0},  // a skin without a row, no weapon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        // Each case holds the same hero 200001 again, so the previous record is removed first.
        model->HeroDict.Clear();
        Hold(c.skin, c.weapon);
        const auto look = growth->GetBattleRoleDecorationData();
        EXPECT_EQ(look.RoleSkinId, c.cloth);
        EXPECT_EQ(look.RoleWeaponId, c.weaponSkin);
    }
    // The worn wing's fashion and the battle pet go into the fight with the look.
    auto wing = std::make_shared<WornWing>();
    wing->wing.FashionId = 77;
    HeroesArchitecture::Interface().RegisterUtility<Common::IWornWingQueries>(wing);
    HeroesArchitecture::Interface().RegisterUtility<Common::IBattlePetQueries>(std::make_shared<BattlePet>());
    // The hero of the last loop case is still held, so this look combines skin 9 with the wing and
    // pet just registered.
    const auto worn = growth->GetBattleRoleDecorationData();
    EXPECT_EQ(worn.RoleWingId, 77);
    EXPECT_EQ(worn.PetId, 9);
    EXPECT_EQ(worn.RoleSkinId, 0) << "the last case's skin has no row";
    EXPECT_EQ(growth->GetBattleHeroId(), 1001);
    EXPECT_EQ(growth->GetBattleHeroStarAdditionID(), 101);
    EXPECT_EQ(growth->GetBattleHeroStarHaloSkinID(), 201);
    EXPECT_THAT(growth->GetBattleHeroSkills(), ElementsAre(Pair(30, 2)));
}

TEST_F(HeroBattleGrowthTest, WithoutABattleHeroTheDefaultLookAndSkillsStand) {
    // No Hold call comes before this, so the model has no battle hero. Each query must answer with
    // zero or an empty list and not rely on finding one.
    const auto look = growth->GetBattleRoleDecorationData();
    EXPECT_EQ(look.RoleSkinId, 0);
    EXPECT_EQ(look.RoleWeaponId, 0);
    EXPECT_EQ(growth->GetBattleHeroStarAdditionID(), 0);
    EXPECT_TRUE(growth->GetBattleHeroSkills().empty());
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
