/*
 * Fills one row of the skill-change list and opens skill tips from its two icons. The list's
 * UpdateViewsHolder passes a row to UpdateViews, which stores it in _data and redraws. The icon
 * listeners read _data at the moment of the tap, so a recycled cell opens the tips of the row it
 * shows now.
 */
#include "App/Runtime/Heroes/Views/UpTipItem.h"

#include <fmt/format.h>

#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Heroes/Views/HeroMainViewHooks.h"

namespace App::Runtime::Heroes {
namespace {

using namespace Common::ViewKit;

}  // namespace

ORU_REGISTER_LIST(HeroUpLevelTipViewScrollView);

void HeroUpLevelTipViewScrollView::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void UpTipItem::OnCollected() {
    // The list owns this holder and its node.
    StaticHelper::BtnAddlistener(LeftIconBtn, [this] { OpenTips(1); });
    StaticHelper::BtnAddlistener(RightIconBtn, [this] { OpenTips(2); });
}

// subType tells the tips which icon was tapped: 1 for the left one, 2 for the right.
void UpTipItem::OpenTips(std::int32_t subType) const {
    HeroSkillTipsArgs args;
    args.SiteId = _data.SiteId;
    args.HeroId = _data.HeroId;
    args.iType = 1;
    args.subType = subType;
    args.Row = _data;
    ShowSkillTips(args);
}

void UpTipItem::UpdateViews(const UpTipItemData& row) {
    _data = row;
    RefreshUI();
}

void UpTipItem::RefreshUI() {
    // An unlocked skill going from level 3 to 4 shows both sides and the arrow; one with equal
    // levels, or with IsUnLock false, shows the left side alone under the new-skill title.
    const bool raise = _data.IsUnLock && _data.LeftLevel != _data.RightLevel;
    SetShown(RightTransform, raise);
    SetShown(ArrowTransform, raise);
    SetText(Title, raise ? "技能等级提升" : "解锁新技能");
    SetText(LeftText, fmt::format("{0}Lv.{1}", _data.Name, _data.LeftLevel));
    if (raise) SetText(RightText, fmt::format("{0}Lv.{1}", _data.Name, _data.RightLevel));
    StaticHelper::SetImageSpriteByRes(LeftIcon, "SkillIconAtlas", _data.Icon);
    StaticHelper::SetImageSpriteByRes(RightIcon, "SkillIconAtlas", _data.Icon);
}

}  // namespace App::Runtime::Heroes
