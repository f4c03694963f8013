// The display data of hero looks: a hero's own, another player's, and the
// builders the decoration preview and tip share with them.
#include "App/Runtime/Heroes/HeroAnimationData.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/DebugText.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"

namespace App::Runtime::Heroes {
namespace {

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

Vell::Vector3 Of(const cfg::Vector3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

const cfg::DecorationData* DecorationStarRow(std::int32_t kind, std::int32_t id, std::int32_t star) {
    const cfg::Tables* t = Tables();
    return t ? cfg::Rules::DecorationStarRow(*t, kind, id, star) : nullptr;
}

// The key is the text DebugText::Enum gives for the anchor type, so two effects of one type land
// on one key and the later entry wins, both within a row and between rows added one after the
// other.
void AddDecorationEffects(HeroAnimationData& data, const cfg::DecorationData& row) {
    for (const cfg::DecorationEffectData& e : row.Effects)
        data.DecorationEffectDic.Set(cfg::DebugText::Enum(cfg::NameOf(e.PosType), static_cast<std::int32_t>(e.PosType)),
                                     std::string(e.EffectName));
}

std::int32_t ShownStar(const DecorationModel* model, std::int32_t kind, std::int32_t id) {
    // Kind 1 looks among the held skins and any other kind among the weapons. A null model leaves
    // the record null, which then counts the same as a decoration that is not held.
    const ::Server::DecorationData* held =
        !model ? nullptr
               : (kind == 1 ? model->SkinDecorationDataDict : model->WeaponDecorationDataDict).Find(id);
    return cfg::Rules::DecorationStar(held != nullptr, held ? held->star() : 0);
}

std::shared_ptr<HeroAnimationData> BuildHeroAnimationData(const HeroLookSpec& spec) {
    const cfg::Tables* t = Tables();
    // A non-null hero row also proves that the tables are loaded, which is why the code below uses
    // t without testing it again. Only a missing hero row ends in null: a missing skin row leaves
    // the model name empty, and a missing weapon row just adds no weapon.
    const cfg::Hero::HeroBaseCfg* hero =
        t && t->HeroBase() ? t->HeroBase()->GetOrDefault(spec.heroId) : nullptr;
    if (!hero) return nullptr;
    auto data = std::make_shared<HeroAnimationData>();
    // A weapon and a wing at most: screens build a look on every show.
    data->BoneModelResDict.Reserve(2);
    data->Position = Of(hero->Position);
    data->Scale = Of(hero->Scale);
    // Skin 1 takes the body from the hero's own row and never asks the skin table. Position and
    // scale come from the hero row whatever the skin.
    if (spec.skinId == 1) {
        data->RoleModelName = std::string(hero->ResName);
    } else if (const cfg::SkinBaseCfg* skin =
                   t->SkinBase() ? t->SkinBase()->GetOrDefault(spec.skinId) : nullptr) {
        data->RoleModelName = std::string(skin->MdoelRes);
    }
    // The own look asks for the row of any skin but 1, at whatever star it was given; another
    // player's look goes by the star alone. Skin 1 at star 2 therefore gets its effects with
    // ownLook false and none with ownLook true.
    if (spec.ownLook ? spec.skinId != 1 : spec.skinStar > 0)
        if (const cfg::DecorationData* row = DecorationStarRow(1, spec.skinId, spec.skinStar))
            AddDecorationEffects(*data, *row);
    if (spec.weaponId == 1) {
        data->BoneModelResDict.Set(std::string(hero->WeaponRes), std::string(hero->WeaponPosRes));
    } else {
        // This runs after the skin's effects, so where both rows name the same anchor the weapon's
        // effect is the one kept. Weapon 1 never comes here and so shows no star effects in either
        // kind of look.
        if (const cfg::WeaponBaseCfg* weapon =
                t->WeaponBase() ? t->WeaponBase()->GetOrDefault(spec.weaponId) : nullptr)
            data->BoneModelResDict.Set(std::string(weapon->MdoelRes), std::string(weapon->ModelMapPoint));
        if (spec.ownLook || spec.weaponStar > 0)
            if (const cfg::DecorationData* row = DecorationStarRow(2, spec.weaponId, spec.weaponStar))
                AddDecorationEffects(*data, *row);
    }
    // The wing goes in after the weapon to keep the order the map promises; a null wing simply
    // leaves the look without one.
    if (spec.wing)
        data->BoneModelResDict.Set(std::string(spec.wing->WingMdoel), std::string(spec.wing->ModelMapPoint));
    return data;
}

std::shared_ptr<HeroAnimationData> HeroSystem::GetHeroAnimationDataByHeroId(std::int32_t id) const {
    HeroLookSpec spec;
    spec.heroId = id;
    spec.skinId = GetHeroSkinIdByHeroId(id);
    // The own body never shows star effects; a skin not held shows star 1's.
    spec.skinStar = spec.skinId == 1 ? 0 : ShownStar(_decorationModel, 1, spec.skinId);
    spec.weaponId = GetHeroWeaponIdByHeroId(id);
    spec.weaponStar = spec.weaponId == 1 ? 0 : ShownStar(_decorationModel, 2, spec.weaponId);
    spec.wing = GetWearWingCfg();
    // With this set, the builder decides by the id and not by the star, so a worn skin or weapon
    // other than 1 has its star row looked up even when the star is 0.
    spec.ownLook = true;
    return BuildHeroAnimationData(spec);
}

// The stars are used as passed in, without ShownStar, because the values describe a look that need
// not match the player's own records. ownLook stays false, so a star of 0 or less switches that
// decoration's effects off.
std::shared_ptr<HeroAnimationData> HeroSystem::GetHeroAnimationDataByHeroIdBySetValue(
    std::int32_t HeroID, std::int32_t skinid, std::int32_t skinStar, std::int32_t weaponid,
    std::int32_t weaponStar, std::int32_t wingid) {
    HeroLookSpec spec;
    spec.heroId = HeroID;
    spec.skinId = skinid;
    spec.skinStar = skinStar;
    spec.weaponId = weaponid;
    spec.weaponStar = weaponStar;
    const cfg::Tables* t = Tables();
    // A wing counts only if its row exists and its id is above 0; otherwise spec.wing stays null
    // and no wing model is added.
    if (const cfg::WingCfg* wing = t && t->Wing() ? t->Wing()->GetOrDefault(wingid) : nullptr;
        wing && wing->Id > 0)
        spec.wing = wing;
    return BuildHeroAnimationData(spec);
}

std::shared_ptr<HeroAnimationData> HeroSystem::GetBattleHeroAnimationData() {
    const Hero* hero = GetIsGoIntoBattle();
    return hero ? GetHeroAnimationDataByHeroId(hero->HeroId()) : nullptr;
}

std::shared_ptr<HeroAnimationData> HeroSystem::GetBattleHeroAnimationDataByHero(const Hero* hero) const {
    return hero ? GetHeroAnimationDataByHeroId(hero->HeroId()) : nullptr;
}

// The id is used directly as the hero id; unlike the two getters above, no Hero object is needed.
std::shared_ptr<HeroAnimationData> HeroSystem::GetBattleHeroAnimationDataByHeroCid(
    std::int32_t herocid) const {
    return GetHeroAnimationDataByHeroId(herocid);
}

const cfg::WingCfg* HeroSystem::GetWearWingCfg() const {
    // The architecture is tested first, since the utility is looked up through it. Without it, or
    // without the utility, the look is built with no wing.
    const auto* wings = GetArchitecture() ? GetUtility<Common::IWornWingQueries>() : nullptr;
    return wings ? wings->GetWearWingCfg() : nullptr;
}

}  // namespace App::Runtime::Heroes
