/*
 * Builds a design-data file in which hero 1 has talents, an exclusive skill and decorations to
 * grow into. Edit fills five one-row tables in memory and sets each under its block name in the
 * writer. HeroesDesignData hands Edit to WriteDesignData and keeps the path, which tests pass to
 * their client.
 */
#include "tests/Tools/PlayServer/HeroesDesignData.h"

#include <vector>

#include "App/Config/BlockWriter.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "tests/Tools/PlayServer/DesignDataFile.h"

namespace PlayServer::Test {
namespace {

cfg::item::Simple Cost(std::int32_t id, std::int32_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

// The block map goes unread, so the tables set below hold just the rows built here.
void Edit(cfg::ContainerWriter& out, const cfg::BlockMap&) {
    using namespace HeroesData;
    std::vector<cfg::Hero::HeroTalentCfg> talents(1);
    talents[0].ID = kHero;
    cfg::Hero::SkillData& slot = talents[0].TalentSkillData.emplace_back();
    slot.SiteId = 1;
    // The second number of a pair fills both UnLevel and Level, so {2, 2} makes talent 2 open at
    // star 2.
    for (const auto& [id, star] : {std::pair{1, 1}, std::pair{2, 2}}) {
        cfg::Hero::LevelUpSkill& step = slot.LevelUpSkill.emplace_back();
        step.Id = id;
        step.UnLevel = star;
        step.Level = star;
    }
    std::vector<cfg::Hero::HeroExclusiveKillUpCfg> skills(1);
    skills[0].ID = kHero;
    cfg::Hero::SkillDataS& skill = skills[0].TalentSkillData.emplace_back();
    skill.SiteId = 1;
    for (const auto& [id, level] : {std::pair{11, 1}, std::pair{12, 2}}) {
        cfg::Hero::LevelUpSkillS& step = skill.LevelUpSkill.emplace_back();
        step.Id = id;
        step.UnLevel = level;
        step.Level = level;
    }
    std::vector<cfg::SkinBaseCfg> skins(1);
    skins[0].Id = kSkin;
    skins[0].HeroId = kHero;
    std::vector<cfg::WeaponBaseCfg> weapons(1);
    weapons[0].Id = kWeapon;
    weapons[0].HeroId = kHero;
    std::vector<cfg::SkinUpStarCfg> skinStars(1);
    skinStars[0].Id = kSkin;
    // Star 1 gets neither a talent nor a cost. Going from star 1 to star 3 takes 5 + 8 = 13 shards
    // and 10 diamonds.
    for (int star = 1; star <= 3; ++star) {
        cfg::DecorationData& row = skinStars[0].StarData.emplace_back();
        row.Star = star;
        if (star >= 2) row.TalentId.push_back(2);
        if (star == 2) row.Consumables.push_back(Cost(kSkin, 5));
        if (star == 3) {
            row.Consumables.push_back(Cost(kSkin, 8));
            row.Consumables.push_back(Cost(kDiamond, 10));
        }
    }
    out.Set(cfg::Hero::HeroTalent::kBlockName, cfg::WriteTable(talents));
    out.Set(cfg::Hero::HeroExclusiveKillUp::kBlockName, cfg::WriteTable(skills));
    out.Set(cfg::SkinBase::kBlockName, cfg::WriteTable(skins));
    out.Set(cfg::WeaponBase::kBlockName, cfg::WriteTable(weapons));
    out.Set(cfg::SkinUpStar::kBlockName, cfg::WriteTable(skinStars));
}

}  // namespace

const std::string& HeroesDesignData() {
    // The static is initialised on the first call only; later calls return the same string without
    // writing again.
    static const std::string path = WriteDesignData("heroes-design", Edit);
    return path;
}

}  // namespace PlayServer::Test
