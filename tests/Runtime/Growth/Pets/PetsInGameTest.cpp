#include <gmock/gmock.h>

#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "tests/Runtime/Growth/GrowthFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

// The pets and wings as the game installs them, read by what a battle takes of the player's growth.
class PetsInGameTest : public GrowthTest {};

TEST_F(PetsInGameTest, TheBattleTakesTheBattlePetAndThePetsAndSpiritsAttackAndHp) {
    const BattleModes::DefaultBattleGrowth before;
    const auto [baseAttack, baseHp] = before.GetFinalAttrValue();

    GameArchitecture& game = GameArchitecture::Interface();
    GameArchitecture::MakeSureArchitecture();
    auto* model = game.GetModel<PetModel>();
    auto* wing = game.GetModel<WingModel>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(game.GetUtility<Common::IPetQueries>(),
              static_cast<Common::IPetQueries*>(game.GetSystem<PetSystem>()));
    EXPECT_EQ(game.GetUtility<Common::IBattlePetQueries>(), static_cast<Common::IBattlePetQueries*>(model));
    EXPECT_EQ(game.GetUtility<Common::IWingQueries>(),
              static_cast<Common::IWingQueries*>(game.GetSystem<WingSystem>()));

    ::Server::GetAllPetDataResponse r;
    *r.add_petinfodata() = Pet(1, 0, 1);
    *r.add_petinfodata() = Pet(2, 1, 1, true);
    model->InitPetData(&r.petinfodata());
    wing->UnlockWing(1);  // PE 20, UB 50
    wing->SpiritUseData = {{201, 2}};

    const BattleModes::DefaultBattleGrowth growth;
    EXPECT_EQ(growth.GetBattleRoleDecorationData().PetId, 2);
    // Battle pet SR at level 1: 400 and 4000 at +20 %; the benched R pet's 100 and 1000 at +20 %, then
    // half; two uses of the attack spirit, 50 each.
    EXPECT_EQ(growth.GetFinalAttrValue(),
              (std::pair<std::int64_t, std::int64_t>{baseAttack + 480 + 60 + 100, baseHp + 4800 + 600}));
    const auto crit = growth.GetAllPetFinalAttr();
    ASSERT_EQ(crit.size(), 1u);
    EXPECT_EQ(crit[0].first, AttrType::CritHurtP);
}

// The talents read the pets' levels from the pet model when nothing else is given them.
class TalentsOverPets : public Oru::Core::Architecture::Architecture<TalentsOverPets> {
protected:
    void Init() override {
        auto pets = std::make_shared<PetModel>();
        RegisterModel(pets);
        RegisterUtility<Common::IPetLevelQueries>(pets);
        RegisterSystem(std::make_shared<Heroes::TalentSystem>());
    }
};

TEST_F(PetsInGameTest, ThePetCritTalentCountsThePetModelsLevel) {
    namespace T = cfg::Talent;
    std::vector<T::TalentSkillCfg> rows(1);
    rows[0].ID = 900;
    auto bean = std::make_unique<T::PetUpLevelAddHeroCritAttr>();
    bean->PetId = 1;
    bean->Value = 10;
    bean->LevelStep = 2;
    rows[0].TalentSkillType = std::move(bean);
    extraBlocks = {{T::TalentSkill::kBlockName, cfg::WriteTable(rows)}};
    LoadTables();
    TalentsOverPets::Interface();
    TalentsOverPets::MakeSureArchitecture();
    auto* talentSystem = TalentsOverPets::Interface().GetSystem<Heroes::TalentSystem>();
    ::Server::GetActivatedTalentResponse active;
    active.add_talentidlist(900);
    talentSystem->OnGetActivatedTalentResponse(active);
    ::Server::GetAllPetDataResponse r;
    *r.add_petinfodata() = Pet(1, 5, 1);
    TalentsOverPets::Interface().GetModel<PetModel>()->InitPetData(&r.petinfodata());
    EXPECT_EQ(talentSystem->GetPetUpLevelAddHeroCritAttr(1), 20.0f);  // 10 x (5 / 2)
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
