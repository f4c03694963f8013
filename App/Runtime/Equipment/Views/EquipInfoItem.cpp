/*
 * Fills a piece card in one pass from the piece itself, its config row, and the player's own part
 * of the same type, which supplies the strength level and the stars. A missing row or model does
 * not stop the refresh: the level then reads "+0" and no star sprites are set.
 */
#include "App/Runtime/Equipment/Views/EquipInfoItem.h"

#include <string>

#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/Views/EquipViewHelpers.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using namespace ViewSupport;

}  // namespace

ORU_REGISTER_COMPONENT(EquipInfoItem);

void EquipInfoItem::RefreshView(const EquipItemData& piece) {
    const cfg::Equip::EquipItemCfg* cfg = piece.GetCfg();
    const EquipModel* m = Model();
    // Level and stars come from the part type, not from the piece, so two pieces of one PartType
    // show the same values here, worn or not.
    const EquipPartData* part = cfg && m ? m->GetEquipPartData(cfg->PartType) : nullptr;
    SetItemLook(piece, Icon, QualityBG);
    SetShown(LockGme, piece.IsLock);
    SetText(Step, cfg ? Vell::Lang::StringFormat::Format("+{0}阶", cfg->Step) : std::string());
    SetText(StrengthLevel, "+" + std::to_string(part ? part->StrengthLevel : 0));
    const cfg::Items::ItemCfg* item = ItemOf(piece);
    SetText(Name, item ? std::string(item->Name) : std::string());
    if (Name.IsAlive() && cfg) Name->color(QualityColor(cfg->Quality));
    const auto [stepName, stepQuality] = EquipSystem::GetQualityStepName(piece);
    SetText(QualityStep, "【" + stepName + "】");
    if (QualityStep.IsAlive()) QualityStep->color(QualityColor(stepQuality));
    if (item) {
        Common::ItemCfgEx::SetItemRankKey1BgSprite(*item, QualityImgBG);
        Common::ItemCfgEx::SetItemRankKey1Sprite(*item, QualityImg);
    }
    const cfg::Tables* t = Tables();
    const cfg::Equip::EquipLevelStarCfg* star =
        part && t && t->EquipLevelStar() ? t->EquipLevelStar()->GetOrDefault(part->AwakeLevel) : nullptr;
    // Has to run before the loop below, which walks the children it leaves.
    StaticHelper::SetTranChild(StarRoot, star ? star->Star : 0);
    if (!star || !StarRoot.IsAlive()) return;
    // A non-null star row proves that t is non-null, since it was looked up through t.
    const auto* rank = t->RankToRes() ? t->RankToRes()->GetOrDefault(star->Quality) : nullptr;
    if (!rank) return;
    for (int i = 0; i < StarRoot->childCount() && i < star->Star; ++i)
        StaticHelper::SetImageSpriteByRes(StarRoot->GetChild(i)->gameObject()->GetComponent<Vell::Image>(),
                                          kStarAtlas, std::string(rank->QualityStar));
}

}  // namespace App::Runtime::Equipment
