/*
 * Stores heroes by id, merging server records into objects that stay in place, and hands out raw
 * pointers or copied records.
 */
#include "App/Runtime/Heroes/HeroModel.h"

#include <fmt/format.h>

#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

bool HeroModel::CreateHero(const ::App::HeroInfoData& data) {
    if (std::shared_ptr<Hero>* held = HeroDict.Find(data.heroid())) {
        (*held)->SetData(&data);
        return true;
    }
    // Checked only after the look-up, so a full model still updates the heroes it holds: with 1000
    // held, only a new id is refused.
    if (HeroDict.Count() >= kMaxHeroes) {
        Vell::Log::Warning(fmt::format("heroes: hero {} refused, the model holds {} already", data.heroid(),
                                       HeroDict.Count()));
        return false;
    }
    HeroDict.Add(data.heroid(), std::make_shared<Hero>(GetArchitecture(), data));
    return true;
}

Hero* HeroModel::Find(std::int32_t heroId) const {
    const std::shared_ptr<Hero>* held = HeroDict.Find(heroId);
    return held ? held->get() : nullptr;
}

std::vector<::App::HeroInfoData> HeroModel::UnlockedHeroes() const {
    // Copies of the records, so later changes to a hero do not reach the caller's list.
    std::vector<::App::HeroInfoData> out;
    for (const auto& [id, hero] : HeroDict)
        if (hero && hero->Data.unlock()) out.push_back(hero->Data);
    return out;
}

}  // namespace App::Runtime::Heroes
