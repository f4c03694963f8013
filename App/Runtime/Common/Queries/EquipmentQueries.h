#pragma once
#include <cstdint>
#include <optional>
#include <utility>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Core/Ref.h"

namespace Vell {
class Image;
}

// What the other features and the shared services read of the equipment.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IEquipQueries : public IUtility {
public:
    // Writes the six slot dots itself.
    virtual void IsEquipRedDot() = 0;
    virtual bool IsEquipResonanceLevelUp() const = 0;
    // The player's total (attack, HP) from every growth feature, which the
    // hero's battle attributes and combat power start from.
    virtual std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const = 0;
    // The bag holds as many unworn pieces as the privilege allows.
    virtual bool EquipContentIsMax() const = 0;
    // Puts the suit icon of piece `uid` on `image`; false for a piece the bag
    // lacks or one of no suit, whose cell shows no icon.
    virtual bool SetSuitIcon(std::int64_t uid, const Vell::Ref<Vell::Image>& image) const = 0;
};

// What the shared popups ask of the equipment and battle features.
class IEquipTips : public IUtility {
public:
    virtual void ShowEquipItemTipByUid(std::int64_t uid, bool isCompare, bool showBtn1, bool showBtn2) = 0;
};

// What the wing tasks count of the equipment.
class IEquipWingTaskQueries : public IUtility {
public:
    // Pieces of the selected suit whose record's quality is at least `quality`; 0 without a suit.
    virtual std::int32_t CountSelectSuitFromQuality(cfg::TypeQuality quality) const = 0;
    // Pieces of the selected suit at `star` stars or more; 0 without a suit.
    virtual std::int32_t CountSelectSuitFromStar(std::int32_t star) const = 0;
    // The strength levels of every part, summed.
    virtual std::int32_t SumStrengthLevel() const = 0;
    virtual std::int32_t ResonanceLevel() const = 0;
};

class IEquipSuitQueries : public IUtility {
public:
    // The idle gold bonus (GJSYP) of the selected suit and the worn suit, in percent.
    virtual float HangUpGoldSuitPercent() const = 0;
};

// What the equipment's totals read of the other growth features. Each
// feature registers the source it answers; a source not registered adds
// nothing. Per type, so a total is read without building a map.
class IEquipHeroAttrSource : public IUtility {
public:
    virtual float GetAllHeroFinalAttrByAttrType(cfg::Role::AttrType attrType) const = 0;
};

class IEquipTalentAttrSource : public IUtility {
public:
    // Ten-thousandths the talents add to the main value of a part's piece.
    virtual float GetAddAttrToEquipMainValueTalent(cfg::item::EquipPartType part) const = 0;
    // FinalAttkEnhance / FinalHPEnhance in ten-thousandths.
    virtual float GetAttrValueByAttrType(cfg::Role::AttrType attrType) const = 0;
};

class IEquipPetAttrSource : public IUtility {
public:
    virtual std::pair<std::int64_t, std::int64_t> GetPetFinalAttackAndHp() const = 0;
};

class IEquipVeinAttrSource : public IUtility {
public:
    virtual std::optional<double> GetVeinAttrValue(cfg::Role::AttrType attrType) const = 0;
};

class IEquipArtifactAttrSource : public IUtility {
public:
    virtual std::optional<std::int64_t> GetAttrTotalValue(cfg::Role::AttrType attrType) const = 0;
    // FinalAttkEnhance / FinalHPEnhance in ten-thousandths.
    virtual std::int64_t GetAttrTotalValueByType(cfg::Role::AttrType attrType) const = 0;
};

class IEquipWingAttrSource : public IUtility {
public:
    virtual std::optional<std::int64_t> GetSpiritAttr(cfg::Role::AttrType attrType) const = 0;
};

}  // namespace App::Runtime::Common
