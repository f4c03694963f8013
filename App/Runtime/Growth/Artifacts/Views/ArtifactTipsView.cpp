/*
 * Fills a tips panel for one artifact from its config row and, when the player owns it, from the
 * model's record as well. Open wraps the id in a parameter and hands it to the UI manager; OnShow
 * reads it back, finds the row and writes the widgets in one pass. An owned artifact shows its
 * live level and stars, any other the values a new one starts from. The attribute-name and
 * star-row helpers also serve the other artifact views.
 */
#include "App/Runtime/Growth/Artifacts/Views/ArtifactTipsView.h"

#include <fmt/format.h>

#include <memory>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth::Artifacts {
namespace {

using namespace Common::ViewKit;

}  // namespace

ORU_REGISTER_VIEW(ArtifactTipsView);

std::string ArtifactAttrName(std::int32_t attrType) {
    if (attrType == static_cast<std::int32_t>(cfg::Role::AttrType::FinalAttkEnhance)) return "最终攻击";
    if (attrType == static_cast<std::int32_t>(cfg::Role::AttrType::FinalHPEnhance)) return "最终生命";
    return "";
}

void SetArtifactStars(const Vell::Ref<Vell::Transform>& row, std::int32_t lit) {
    if (!row.IsAlive()) return;
    // The row's own child count decides how many stars are drawn: with 5 children and lit = 3,
    // indexes 0 to 2 get the lit image and 3 and 4 the unlit one. Zero or less lights none, and a
    // value above the child count lights all of them.
    for (int i = 0; i < row->childCount(); ++i) {
        const auto child = row->GetChild(i);
        StaticHelper::SetImageSpriteByRes(child->GetComponent<Vell::Image>(),
                                          Common::ConstantField::CommonAtlas,
                                          i < lit ? "Common_Img_Star_1_1" : "Common_Img_Star_1_0");
    }
}

void ArtifactTipsView::Open(std::int32_t id) {
    auto p = std::make_shared<ArtifactTipsViewParam>();
    p->Id = id;
    // The task is dropped, so the caller does not wait for the panel to open.
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(ArtifactTipsView), p).Forget();
}

void ArtifactTipsView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    // Unfilled without its parameter.
    const auto p = std::dynamic_pointer_cast<ArtifactTipsViewParam>(Param);
    if (!c.IsAlive() || !p) return;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    // A missing table and an unknown id both end as a null row, which is logged below while the
    // widgets keep their contents.
    const cfg::ArtifactCfg* row = t && t->Artifact() ? t->Artifact()->GetOrDefault(p->Id) : nullptr;
    if (!row) {
        Vell::Log::Error(fmt::format("Not Find ArtifactCfg(id:{0})", p->Id));
        return;
    }
    auto& game = GameArchitecture::Interface();
    const auto* model = game.GetModel<ArtifactModel>();
    if (const cfg::Items::ItemCfg* item = row->ItemId_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->QualityBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, c->Icon);
        Common::ItemCfgEx::SetItemRankKey2Sprite(*item, c->QualityKey);
        SetText(c->Name, std::string(item->Name));
        if (c->Name.IsAlive()) c->Name->color(StaticHelper::GetColorByQuality(item->Quality));
    }
    const std::string attr = ArtifactAttrName(static_cast<std::int32_t>(row->AddAttrType));
    const std::int32_t maxStar = ArtifactSystem::MaxStar();
    const ArtifactInfo* owned = model ? model->GetArtifactById(p->Id) : nullptr;
    // Find yields a pointer to the stored skill pointer, hence the double dereference; a star
    // without a skill gives an empty text.
    const auto skillDesc = [row](std::int32_t star) {
        const cfg::ArtifactSkillItem* const* skill = row->Skills_Index.Find(star);
        return skill ? std::string((*skill)->Desc) : std::string();
    };
    if (owned) {
        // The cap depends on star and quality together; without such data it is shown as 0.
        const cfg::ArtifactLevelStarData* star =
            ArtifactSystem::GetArtifactLevelStarData(owned->Star, ArtifactSystem::QualityOf(*row));
        SetText(c->Level, fmt::format("强化等级：{0}/{1}", owned->Level, star ? star->UnlockLevelLimit : 0));
        if (c->StarsItem.IsAlive()) c->StarsItem->SetStars(maxStar, owned->Star);
        const auto* system = game.GetSystem<ArtifactSystem>();
        const std::int64_t value = system ? system->GetArtifactAttrValue(p->Id) : 0;
        SetText(c->Attr, fmt::format("{0} <color=#62E75A>+{1}%</color>", attr, value / 100));
        SetText(c->SkillDesc, skillDesc(owned->Star));
    } else {
        // The R rules of star 1 whatever the quality: what a new artifact starts from.
        const cfg::ArtifactUpStarCfg* first =
            t->ArtifactUpStar() ? t->ArtifactUpStar()->GetOrDefault(1) : nullptr;
        SetText(c->Level, fmt::format("强化等级：0/{0}", first ? first->RCost.UnlockLevelLimit : 0));
        if (c->StarsItem.IsAlive()) c->StarsItem->SetStars(maxStar, 0);
        // An artifact not owned has no record to compute from, so the row's starting value is
        // used. It is in hundredths of a percent: 150 shows as +1.5%.
        SetText(c->Attr, fmt::format("{0} <color=#62E75A>+{1}%</color>", attr, row->StartValue / 100.0));
        SetText(c->SkillDesc, skillDesc(1));
    }
}

}  // namespace App::Runtime::Growth::Artifacts
