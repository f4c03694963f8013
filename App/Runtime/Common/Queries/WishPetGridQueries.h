#pragma once
#include <cstdint>
#include <vector>

#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Common {

// A pet as the wish box's picker lists it.
struct WishPetEntry {
    std::int32_t Cid = 0;
    std::int32_t Level = 0;
    std::int64_t Count = 0;
    bool IsUnLock = false;
};

// The wish box's pet grid, whose cells the shop feature draws: the picker hands it its pets in order.
class IReplacePetGrid : public Oru::Core::Architecture::IUtility {
public:
    // False when `grid` holds no pet grid.
    virtual bool SetPets(const Vell::Ref<Vell::GameObject>& grid, std::vector<WishPetEntry> pets,
                         std::int32_t currSelectItem) const = 0;
};

}  // namespace App::Runtime::Common
