/*
 * Answers the shared red dots from the live hero and decoration models, looking the model or
 * system up on each call and keeping no copy. An absent model reads as zero heroes, zero counts or
 * an empty state, so callers need no check of their own.
 */
#include "App/Runtime/Heroes/HeroDotQueries.h"

#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"

namespace App::Runtime::Heroes {

std::size_t HeroDotQueries::HeroCount() const {
    const HeroModel* model = architecture_->GetModel<HeroModel>();
    return model ? model->HeroDict.Count() : 0;
}

Common::HeroDotState HeroDotQueries::Hero(std::size_t index) const {
    Common::HeroDotState state;
    const HeroModel* model = architecture_->GetModel<HeroModel>();
    if (model == nullptr || index >= model->HeroDict.Count()) return state;
    auto it = model->HeroDict.begin();
    // The map is walked in order, so index 2 takes two steps; the bound check above keeps the
    // iterator short of the end.
    for (std::size_t i = 0; i < index; ++i) ++it;
    // Qualified because inside this class the plain name Hero means the method.
    const Heroes::Hero& hero = *it->second;
    state.id = hero.HeroId();
    state.Level = hero.Data.level();
    state.MaxLevel = hero.Data.maxlevel();
    state.UnLock = hero.Data.unlock();
    state.UpNextLevelExpend = hero.GetUpNextLevelExpend();
    if (const HeroSystem* system = architecture_->GetSystem<HeroSystem>())
        state.UpStarConsume = system->GetUpStarConsume(hero);
    return state;
}

std::int32_t HeroDotQueries::SkinRedCount() const {
    const DecorationModel* model = architecture_->GetModel<DecorationModel>();
    return model ? model->SkinRedCount : 0;
}

std::int32_t HeroDotQueries::WeaponRedCount() const {
    const DecorationModel* model = architecture_->GetModel<DecorationModel>();
    return model ? model->WeaponRedCount : 0;
}

}  // namespace App::Runtime::Heroes
