#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Rules/PowerRules.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Heroes/Hero.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Heroes {

// Every hero the server has reported, in the order first received; an entry
// is updated in place, never removed.
class HeroModel final : public Oru::Core::Architecture::AbstractModel, public Common::IHeroLoadoutQueries {
public:
    using HeroMap = Vell::Lang::OrderedMap<std::int32_t, std::shared_ptr<Hero>>;

    static constexpr std::int32_t kDefaultHeroId = cfg::Rules::kDefaultHeroId;
    // A hero list longer than this is cut: no catalogue holds as many.
    static constexpr std::size_t kMaxHeroes = 1000;

    HeroMap HeroDict;
    std::int32_t BattleHeroId = 0;
    std::int32_t DefaultHeroId = kDefaultHeroId;

    // False when the record was refused (the model is full).
    bool CreateHero(const ::App::HeroInfoData& data);
    Hero* Find(std::int32_t heroId) const;
    std::vector<::App::HeroInfoData> UnlockedHeroes() const override;

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Heroes
