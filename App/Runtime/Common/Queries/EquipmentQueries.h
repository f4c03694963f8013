#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/WingRules.h"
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

// One part per EquipPartType.
inline constexpr std::size_t kEquipPartCount = 6;

// The worn suit's share of the fighter's attack and HP, in single precision.
struct EquipAttrShare {
    float Attack = 0.0f;
    float Hp = 0.0f;
    // What the resonance level adds to the final factor of both (0.05 for 5 %).
    float ResonanceFraction = 0.0f;
};

class IEquipQueries : public IUtility {
public:
    // Writes the six slot dots itself.
    virtual void IsEquipRedDot() = 0;
    virtual bool IsEquipResonanceLevelUp() const = 0;
    // The pieces of the selected suit and its suit bonuses. `mainBonus[part]`
    // is what the talents add to the main value of that part's piece, in
    // ten-thousandths; each piece's raised main value is rounded to whole points.
    virtual EquipAttrShare WornShare(const std::array<float, kEquipPartCount>& mainBonus) const = 0;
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
    // The strength levels of every part, summed.
    virtual std::int32_t SumStrengthLevel() const = 0;
    virtual std::int32_t ResonanceLevel() const = 0;
};

// One piece of the selected suit: its equipment record's quality and the stars
// the wing tasks count for it.
using SuitPiece = cfg::Rules::WingProgress::Piece;

class IEquipSuitPieceQueries : public IUtility {
public:
    // The selected suit's pieces that have an equipment record; empty without a suit.
    virtual std::vector<SuitPiece> SelectSuitPieces() const = 0;
};

class IEquipSuitQueries : public IUtility {
public:
    // The idle gold bonus (GJSYP) of the selected suit and the worn suit, in percent.
    virtual float HangUpGoldSuitPercent() const = 0;
    // Puts the badge of suit `suitType` on `image`, as a piece of that suit
    // shows it (a piece of another player's loadout has only its suit type).
    virtual void SetSuitIconOfType(std::int32_t suitType, const Vell::Ref<Vell::Image>& image) const = 0;
};

}  // namespace App::Runtime::Common
