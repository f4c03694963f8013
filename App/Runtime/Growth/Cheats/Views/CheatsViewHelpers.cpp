#include "App/Runtime/Growth/Cheats/Views/CheatsViewHelpers.h"

#include <algorithm>
#include <cmath>

#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"

namespace App::Runtime::Growth {

void SetFetterIcon(const Vell::Ref<Vell::Image>& image, const cfg::Cheatsment::CheatsFetterCfg* fetter) {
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
            return {};
    }
}

std::string CheatsBonusText(const cfg::Cheatsment::CheatsCfg& row, std::int32_t level, std::int32_t star) {
    const float percent = CheatsSystem::GetCheatsFinalAttr(&row, level, star) * 100.0f;
    // Shown truncated, so 4.9999 reads 4; broken design data reads 0 rather than overflowing.
    const double whole = std::isfinite(percent) ? std::trunc(std::clamp<double>(percent, -1e12, 1e12)) : 0.0;
    return GetAttrName(row.AddAttr) + " +" + std::to_string(static_cast<long long>(whole)) + "%";
}

}  // namespace App::Runtime::Growth
