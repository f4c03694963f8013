#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "Oru/Core/Architecture/Rules.h"

// What the arena's copy of the player's own loadout reads of the growth
// features, beyond the battle's growth interface and the ones the combat
// power already reads. The copies
// are plain values, so the loadout never holds a feature's own objects. A
// feature registers its model or system under these; a missing interface
// leaves its share of the loadout empty.
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

struct LoadoutSecondAttr {
    std::int32_t Index = 0;
    std::int32_t type = 0;
};

struct LoadoutEquipItem {
    std::int32_t Cid = 0;
    std::int32_t Level = 0;
    std::int32_t SuitType = 0;
    bool IsWear = false;
    std::vector<LoadoutSecondAttr> SecondAttrs;
};

struct LoadoutJewel {
    std::int32_t Cid = 0;
    std::int32_t Index = 0;
    std::int32_t PartType = 0;
};

struct LoadoutPart {
    std::int32_t PartType = 0;
    std::int32_t StrengthLevel = 0;
    std::int32_t AwakeLevel = 0;
    std::int32_t LevelStarEnhanceRatio = 0;
    std::vector<LoadoutJewel> EquipJewelDatas;
};

struct LoadoutPet {
    std::int32_t Cid = 0;
    std::int32_t Level = 0;
    std::int64_t Count = 0;
    bool IsBattle = false;
    bool IsUnLock = false;
};

struct LoadoutAttr {
    std::int32_t Type = 0;
    std::int64_t Value = 0;
};

struct LoadoutVein {
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    bool IsDressed = false;
    std::vector<LoadoutAttr> MainAttr;
    std::vector<LoadoutAttr> SecondaryAttr;
};

struct LoadoutArtifact {
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::int32_t Star = 0;
    std::int64_t Num = 0;
};

class IEquipLoadoutQueries : public IUtility {
public:
    // The selected suit's pieces in part order; empty without a suit.
    virtual std::vector<LoadoutEquipItem> SelectSuitItems() const = 0;
    // Every part with its jewels.
    virtual std::vector<LoadoutPart> EquipParts() const = 0;
};

class IPetLoadoutQueries : public IUtility {
public:
    // Every pet of the pet table, held or not.
    virtual std::vector<LoadoutPet> AllPets() const = 0;
};

class ICheatsLoadoutQueries : public IUtility {
public:
    virtual std::vector<::App::CheatsInfoData> AlreadyHaveCheats() const = 0;
};

class IHeroLoadoutQueries : public IUtility {
public:
    // The unlocked heroes' records; the fighter has isGoIntoBattle set.
    virtual std::vector<::App::HeroInfoData> UnlockedHeroes() const = 0;
};

class ITalentBattleQueries : public IUtility {
public:
    virtual std::vector<std::int32_t> AlreadyIsBattleTalentList() const = 0;
};

class IVeinLoadoutQueries : public IUtility {
public:
    virtual std::vector<LoadoutVein> DressedVeins() const = 0;
};

class IArtifactLoadoutQueries : public IUtility {
public:
    virtual std::vector<LoadoutArtifact> AllArtifacts() const = 0;
    // 0 without one.
    virtual std::int32_t CurrBattleArtifact() const = 0;
};

}  // namespace App::Runtime::Common
