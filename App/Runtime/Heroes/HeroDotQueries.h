#pragma once
#include <cstdint>

#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "Oru/Core/Architecture/IArchitecture.h"

namespace App::Runtime::Heroes {

// The heroes and decorations as the shared red dots read them.
class HeroDotQueries final : public Common::IHeroQueries, public Common::IDecorationQueries {
public:
    explicit HeroDotQueries(Oru::Core::Architecture::IArchitecture& architecture)
        : architecture_(&architecture) {}

    std::size_t HeroCount() const override;
    // An index past the count gives an empty state.
    Common::HeroDotState Hero(std::size_t index) const override;
    std::int32_t SkinRedCount() const override;
    std::int32_t WeaponRedCount() const override;

private:
    Oru::Core::Architecture::IArchitecture* architecture_;
};

}  // namespace App::Runtime::Heroes
