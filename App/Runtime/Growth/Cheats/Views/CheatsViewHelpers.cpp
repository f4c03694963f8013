/*
 * Turns config rows into what the views show: a fetter's icon and the text of a book's bonus.
 */
#include "App/Runtime/Growth/Cheats/Views/CheatsViewHelpers.h"

#include "App/Config/Rules/CheatRules.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"

namespace App::Runtime::Growth {

void SetFetterIcon(const Vell::Ref<Vell::Image>& image, const cfg::Cheatsment::CheatsFetterCfg* fetter) {
    // A null fetter leaves the image with the sprite it already has.
    if (fetter != nullptr)
        Common::StaticHelper::SetImageSpriteByRes(image, std::string(fetter->AltasName),
                                                  std::string(fetter->Icon));
}

std::string GetAttrName(cfg::Role::AttrType type) {
    switch (type) {
        case cfg::Role::AttrType::AttackP:
            return "攻击力";
        case cfg::Role::AttrType::HPP:
            return "血量上限";
        default:
            // Other types give an empty name, so their bonus text starts with the space before the
            // plus sign.
            return {};
    }
}

std::string CheatsBonusText(const cfg::Cheatsment::CheatsCfg& row, std::int32_t level, std::int32_t star) {
    // The bonus is computed first, then made a whole percent; 35 for attack gives "攻击力 +35%".
    const std::int32_t percent =
        cfg::Rules::CheatBonusPercent(CheatsSystem::GetCheatsFinalAttr(&row, level, star));
    return GetAttrName(row.AddAttr) + " +" + std::to_string(percent) + "%";
}

}  // namespace App::Runtime::Growth
