/*
 * Shows the outcome of a star-up by setting the artifact's new star beside the one before it. Open
 * passes only the id through a parameter, and OnShow reads the current star from the model and
 * subtracts one for the earlier star. The model must therefore already hold the new star when the
 * view shows. The level cap for each of the two stars is then looked up by the artifact's quality.
 */
#include "App/Runtime/Growth/Artifacts/Views/ArtifactUpStarSuccessView.h"

#include <limits>
#include <memory>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactTipsView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth::Artifacts {
namespace {

using namespace Common::ViewKit;

}  // namespace

ORU_REGISTER_VIEW(ArtifactUpStarSuccessView);

void ArtifactUpStarSuccessView::Open(std::int32_t id) {
    auto p = std::make_shared<ArtifactUpStarSuccessViewParam>();
    p->Id = id;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(ArtifactUpStarSuccessView), p).Forget();
}

void ArtifactUpStarSuccessView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const auto p = std::dynamic_pointer_cast<ArtifactUpStarSuccessViewParam>(Param);
    // The cast gives null both for a missing parameter and for one of another type.
    if (!p) {
        Vell::Log::Error("ArtifactUpStarSuccessViewParam Is Null");
        return;
    }
    const auto* model = GameArchitecture::Interface().GetModel<ArtifactModel>();
    const ArtifactInfo* owned = model ? model->GetArtifactById(p->Id) : nullptr;
    // Opened after a star-up, so the artifact is owned; anything else shows nothing.
    if (!c.IsAlive() || !owned || !owned->Cfg) return;
    if (const cfg::Items::ItemCfg* item = owned->Cfg->ItemId_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->CubeBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, c->Icon);
    }
    const std::int32_t s = owned->Star;
    // The star is kept as the server sent it; the one before never wraps.
    const std::int32_t before = s == std::numeric_limits<std::int32_t>::min() ? s : s - 1;
    // For an artifact now at star 4, the first row lights 3 stars and the second 4, and the number
    // texts read 3 and 4.
    SetArtifactStars(c->UpLevelPreStarGroup, before);
    SetArtifactStars(c->UpLevelAfterStarGroup, s);
    SetText(c->PreStarNum, std::to_string(before));
    SetText(c->AfterStarNum, std::to_string(s));
    const cfg::TypeQuality quality = ArtifactSystem::QualityOf(*owned->Cfg);
    // Both caps use the same quality, so they differ only by star; a star without data shows 0.
    const auto limit = [quality](std::int32_t star) {
        const cfg::ArtifactLevelStarData* d = ArtifactSystem::GetArtifactLevelStarData(star, quality);
        return std::to_string(d ? d->UnlockLevelLimit : 0);
    };
    SetText(c->PreLevelLimit, limit(before));
    SetText(c->AfterLevelLimit, limit(s));
}

}  // namespace App::Runtime::Growth::Artifacts
