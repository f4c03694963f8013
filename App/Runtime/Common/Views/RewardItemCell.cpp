/*
 * Draws the part of a reward cell that depends only on the item's row, for the list cells that
 * derive from it.
 */
#include "App/Runtime/Common/Views/RewardItemCell.h"

#include <cstdint>

#include "App/Config/Gen/TableClasses.h"

#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"

namespace App::Runtime::Common {

void RewardItemCell::ShowItem(const cfg::Items::ItemCfg& cfg) {
    ItemCfgEx::SetItemIconSprite(cfg, Icon);
    ItemCfgEx::SetItemCubeBgKyeSprite(cfg, IconQuatilyBG);
    const auto q = static_cast<std::int32_t>(cfg.Quality);
    // Tiers compare by enum number, so the order of TypeQuality matters. Above SSR, Glow and
    // URSpine show together.
    SetShown(Glow, q > static_cast<std::int32_t>(cfg::TypeQuality::SR));
    SetShown(SSRSpine, cfg.Quality == cfg::TypeQuality::SSR);
    SetShown(URSpine, q > static_cast<std::int32_t>(cfg::TypeQuality::SSR));
}

}  // namespace App::Runtime::Common
