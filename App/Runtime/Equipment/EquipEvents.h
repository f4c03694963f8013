#pragma once

namespace App::Runtime::Equipment {

class EquipItemData;

// Raised after the server has confirmed the change and the model holds it.
struct EquipAddEvent {};
struct EquipLevelUpEvent {};
struct EquipWearEvent {};
struct EquipUnloadEvent {};
struct EquipLevelStarEvent {};
struct EquipWashEvent {};
struct EquipLockEvent {};
struct EquipSecondaryLockEvent {};
struct EquipDecomposeEvent {};
struct EquipSelectEquipSuitIndexEvent {};
struct EquipResonanceLevelUpEvent {};
struct EquipEnhanceEvent {};
struct WearEquipJewelEvent {};
struct UnWearEquipJewelEvent {};
struct SynthesisJewelEvent {};
// The forge's piece list picked a piece; travels on the global bus.
struct ChangeForgEquipEvent {
    const EquipItemData* equipItemData = nullptr;
};

}  // namespace App::Runtime::Equipment
