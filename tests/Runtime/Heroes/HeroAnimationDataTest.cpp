/*
 * Compares the looks that HeroSystem builds, written out as text, with expected strings. The text
 * has three parts split by bars: the body, the models as asset@bone, and the effects as
 * place=effect. The first test takes stars and wing from the player's own models, which each case
 * fills before asking; the second passes all values in and checks that those models have no
 * influence.
 */
#include <gmock/gmock.h>

#include "tests/Runtime/Heroes/DecorationFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

using HeroAnimationDataTest = DecorationTest;

TEST_F(HeroAnimationDataTest, AnOwnedHerosLookTakesTheModelsStarsOrStarOne) {
    struct Case {
        const char* name;
        std::int32_t skin, weapon, wingId;
        std::vector<::Server::DecorationData> held;
        std::string want;
    };
    // In the last case Decoration(5, 1, 3) holds skin 5 at star 3 and Decoration(6, 2, 2) holds
    // weapon 6 at star 2, which gives Fx/Head3 and blade2. With nothing held, skin 5 falls back to
    // star 1 and Fx/Head1.
    const Case cases[] = {
        {"own body and weapon, no wing", 1, 1, 0, {}, "Hero/Feng | Weapon/Feng@RightWeapon |"},
        {"a skin the model lacks shows star 1",
         5,
         1,
         0,
         {},
         "Skin/Five | Weapon/Feng@RightWeapon | DecorationHead=Fx/Head1"},
        {"held stars, and the worn wing; the later effect of a place wins",
         5,
         6,
         3,
         {Decoration(5, 1, 3), Decoration(6, 2, 2)},
         "Skin/Five | Weapon/Six@LeftWeapon Wing/Three@wingpos | DecorationHead=Fx/Head3 "
         "DecorationLeftWeapon=blade2 DecorationLeftHand=Fx/Hand2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The models live through the whole loop, so both dictionaries are emptied first; a star
        // held in one case would otherwise replace the star 1 fallback in another.
        decorations->SkinDecorationDataDict.Clear();
        decorations->WeaponDecorationDataDict.Clear();
        Push(c.held, false);
        Wear(c.skin, c.weapon);
        wing->wingId = c.wingId;
        EXPECT_EQ(Look(heroes->GetHeroAnimationDataByHeroId(200001)), c.want);
    }

    // A held star 0 shows that star's entry, for the skin and the weapon alike.
    LoadDecorationTables({}, [](std::vector<cfg::SkinUpStarCfg>& skins, std::vector<cfg::WeaponUpStarCfg>& weapons) {
        auto zero = [](cfg::DecorationPosType pos, const char* name) {
            cfg::DecorationData d;
            d.Star = 0;
            cfg::DecorationEffectData& e = d.Effects.emplace_back();
            e.PosType = pos;
            e.EffectName = name;
            return d;
        };
        // Index 0 has to be the row of skin 5 here, and of weapon 6 below, for the expected string
        // to come out.
        skins[0].StarData.push_back(zero(cfg::DecorationPosType::DecorationHead, "Fx/Head0"));
        weapons[0].StarData.push_back(zero(cfg::DecorationPosType::DecorationLeftHand, "Fx/Hand0"));
    });
    decorations->SkinDecorationDataDict.Clear();
    decorations->WeaponDecorationDataDict.Clear();
    Push({Decoration(5, 1, 0), Decoration(6, 2, 0)}, false);
    Wear(5, 6);
    // The last case of the loop left wing 3 worn.
    wing->wingId = 0;
    EXPECT_EQ(Look(heroes->GetHeroAnimationDataByHeroId(200001)),
              "Skin/Five | Weapon/Six@LeftWeapon | DecorationHead=Fx/Head0 DecorationLeftHand=Fx/Hand0");

    const auto data = heroes->GetHeroAnimationDataByHeroId(200001);
    EXPECT_EQ(data->Position, Vell::Vector3(1, 2, 3));
    EXPECT_EQ(data->Scale, Vell::Vector3(2, 2, 2));
    EXPECT_EQ(heroes->GetHeroAnimationDataByHeroId(kUnknownHero), nullptr);
}

TEST_F(HeroAnimationDataTest, AnotherPlayersLookComesOnlyFromItsValues) {
    struct Case {
        const char* name;
        std::int32_t skin, skinStar, weapon, weaponStar, wingId;
        std::string want;
    };
    // Wing 77 has no row, so the look simply lacks a wing and the rest is still built.
    const Case cases[] = {
        {"the own body shows its star", 1, 2, 1, 0, 0,
         "Hero/Feng | Weapon/Feng@RightWeapon | DecorationBody=Fx/Body2"},
        {"star 0 shows no effects", 5, 0, 6, 0, 3, "Skin/Five | Weapon/Six@LeftWeapon Wing/Three@wingpos |"},
        {"stars given", 5, 2, 6, 1, 0,
         "Skin/Five | Weapon/Six@LeftWeapon | DecorationHead=Fx/Head2 DecorationLeftWeapon=blade1 "
         "DecorationLeftHand=Fx/Hand1"},
        {"a wing without a row", 1, 0, 1, 0, 77, "Hero/Feng | Weapon/Feng@RightWeapon |"},
    };
    // The player's own stars and wing are not looked at.
    Push({Decoration(5, 1, 3)}, false);
    // These values would show if they were read: skin 5 would give Fx/Head3 where the case with
    // star 2 expects Fx/Head2, and Wing/Three would appear in the cases with wing 0.
    wing->wingId = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Look(HeroSystem::GetHeroAnimationDataByHeroIdBySetValue(200001, c.skin, c.skinStar,
                                                                          c.weapon, c.weaponStar, c.wingId)),
                  c.want);
    }
    EXPECT_EQ(HeroSystem::GetHeroAnimationDataByHeroIdBySetValue(kUnknownHero, 1, 0, 1, 0, 0), nullptr);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
