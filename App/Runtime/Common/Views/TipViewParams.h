#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Equipment {
class EquipItemData;
}  // namespace App::Runtime::Equipment

// The parameters of the detail popups that screens of other features open by
// name ("EquipItemTipView", "PetTipsView", "ArtifactTipsView").
namespace App::Runtime::Common {

class PetTipsViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t Id = 0;  // the pet
};

class ArtifactTipsViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t Id = 0;
};

class EquipItemTipViewParam : public Oru::Core::UI::UIViewParam {
public:
    // Pieces of the player's own bag, which only the equipment feature makes.
    std::shared_ptr<Equipment::EquipItemData> EquipItemData;
    std::shared_ptr<Equipment::EquipItemData> CompareData;
    // A piece as a loadout copy holds it (a profile card, maybe another
    // player's): shown as given, never looked up in the bag. Used when
    // EquipItemData is unset.
    std::optional<LoadoutEquipItem> LoadoutEquipItemData;
    bool IsCompare = false;
    // Another player's part comes with the piece; without it the player's own
    // is read from the model, except for a loadout piece, which then has none.
    std::optional<LoadoutPart> EquipPartData;
    // -1: counted from the model.
    std::int32_t SuitCount = -1;
    bool IsShowCfgItem = false;
    std::int32_t Cid = 0;
    std::int32_t CStep = 0;
    std::int32_t CSuitType = 0;
    bool IsShowFunction1 = false;
    bool IsShowFunction2 = false;
};

}  // namespace App::Runtime::Common
