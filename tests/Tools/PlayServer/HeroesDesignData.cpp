#include "tests/Tools/PlayServer/HeroesDesignData.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"

namespace PlayServer::Test {
namespace {

cfg::item::Simple Cost(std::int32_t id, std::int32_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

std::string Write() {
    using namespace HeroesData;
    std::ifstream in(ORU_PLAYSERVER_DESIGN_DATA, std::ios::binary);
    auto bytes =
        std::make_shared<cfg::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const cfg::BlockMap shipped = cfg::ParseContainer(bytes);
    cfg::ContainerWriter out;
    for (const auto& [name, block] : shipped)
        out.Add(std::string(name),
                cfg::Bytes(bytes->begin() + static_cast<std::ptrdiff_t>(block.offset),
                           bytes->begin() + static_cast<std::ptrdiff_t>(block.offset + block.length)));

    std::vector<cfg::Hero::HeroTalentCfg> talents(1);
    talents[0].ID = kHero;
    cfg::Hero::SkillData& slot = talents[0].TalentSkillData.emplace_back();
    slot.SiteId = 1;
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

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("heroes-design-" + std::to_string(::getpid()) + ".bytes");
    const cfg::Bytes built = out.Build();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(built.data()), static_cast<std::streamsize>(built.size()));
    return file.string();
}

}  // namespace

const std::string& HeroesDesignData() {
    static const std::string path = Write();
    return path;
}

}  // namespace PlayServer::Test
