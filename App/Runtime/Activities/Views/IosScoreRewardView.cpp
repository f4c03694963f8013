/*
 * Offers a reward for a store rating and lets the player claim it once the model reports the
 * rating. OnShow and the refresh event lead to RefreshView, which closes the popup if the reward
 * is complete and otherwise sets the look of the claim button and fills the reward cells. The
 * claim and the trip to the store go through the system. The popup also keeps the system's
 * IsShowIosScoreRewardView mark in step with its showing and closing.
 */
#include "App/Runtime/Activities/Views/IosScoreRewardView.h"

#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Runtime/Activities/ActivityModel.h"
#include "App/Runtime/Activities/ActivitySystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ActivitySystemQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {
using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;
}  // namespace

ORU_REGISTER_VIEW(IosScoreRewardView);

void IosScoreRewardView::OnCreate() {
    UIView::OnCreate();
    _system = SystemOf<ActivitySystem>();
    _model = ModelOf<ActivityModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("IosScoreRewardViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn,
                                 BindWeak(this, [](IosScoreRewardView& v) { v.CloseBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->ReceveRewardBtn,
                                 BindWeak(this, [](IosScoreRewardView& v) { v.ReceveRewardBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->ToIosAppStoreScoreBtn, BindWeak(this, [](IosScoreRewardView& v) {
                                     v.ToIosAppStoreScoreBtnOnclick();
                                 }));
    RegisterUntilDestroyed<Common::RefreshIosScoreRewardEvent>(
        c->gameObject(), BindWeak(this, [](IosScoreRewardView& v, const Common::RefreshIosScoreRewardEvent&) {
            v.RefreshView();
        }));
}

// Marked before the refresh: a refresh that finds the reward taken closes the popup at once, and the
// chapter's popups wait on the mark.
void IosScoreRewardView::OnShow() {
    UIView::OnShow();
    if (_system) _system->IsShowIosScoreRewardView = true;
    RefreshView();
}

// Takes back the mark set in OnShow. This also covers the popup that RefreshView closes by itself,
// since that goes through Close too.
void IosScoreRewardView::OnClose() {
    UIView::OnClose();
    if (_system) _system->IsShowIosScoreRewardView = false;
}

void IosScoreRewardView::RefreshView() {
    // Without reward data the popup stays open as it is; a later refresh event can still fill it.
    if (!_model || !_model->IosScoreRewardInfoData) return;
    // A copy, so the checks and calls below work on one state even if the model's data is replaced
    // meanwhile.
    const ::App::IosScoreRewardInfoData data = *_model->IosScoreRewardInfoData;
    if (data.iscomplete()) {
        Close();
        return;
    }
    SetGrey(!data.isscore());
    RefreshRewards(data.activityid());
}

// Changes the look alone: a grey button can still be clicked, and ReceveRewardBtnOnclick then
// answers with a hint to rate first.
void IosScoreRewardView::SetGrey(bool grey) {
    const auto& c = controller();
    if (!c.IsAlive() || !c->ReceveRewardImg.IsAlive()) return;
    if (!grey) {
        c->ReceveRewardImg->material = {};
        return;
    }
    if (_uigaryMat->IsSet()) {
        c->ReceveRewardImg->material = *_uigaryMat;
        return;
    }
    // While a load is running, a further request has nothing to add, because the callback paints
    // the image itself.
    if (_loadingGray) return;
    _loadingGray = true;
    // The callback captures the shared slot and the image instead of the view, so it can store the
    // material after the view has gone, and it checks the image before painting it.
    const std::shared_ptr<Vell::Ref<Vell::Material>> slot = _uigaryMat;
    const Vell::Ref<Vell::Image> image = c->ReceveRewardImg;
    const auto* model = _model;
    ResManager::LoadAssetAsync<Vell::Material>(kGray, [slot, image, model](Vell::Ref<Vell::Material> gray) {
        *slot = gray;
        if (!gray.IsSet())
            Vell::Log::Error("IosScoreRewardView: the material \"UIGray\" could not be loaded");
        // The rating may have come in while the material loaded.
        const bool stillGrey =
            model && model->IosScoreRewardInfoData && !model->IosScoreRewardInfoData->isscore();
        if (image.IsAlive() && stillGrey) image->material = gray;
    });
}

void IosScoreRewardView::RefreshRewards(std::int32_t activityId) {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->RewardContent.IsAlive() || !t || !t->IosScoreReward()) return;
    const cfg::Activitys::IosScoreRewardCfg* row =
        cfg::Rules::StoreRatingRow(*t->IosScoreReward(), activityId);
    // An activity without a reward row leaves the cells untouched.
    if (row == nullptr) return;
    const Vell::Ref<Vell::Transform> parent = c->RewardContent;
    StaticHelper::SetTranChild(parent, static_cast<std::int32_t>(row->GiftContent.size()));
    const auto bag = Common::ItemManager::Instance();
    // Bounded by the child count as well, so a root with fewer cells than gifts is not read past
    // its end.
    for (std::size_t i = 0; i < row->GiftContent.size() && static_cast<int>(i) < parent->childCount(); ++i) {
        const cfg::item::Simple& entry = row->GiftContent[i];
        const Vell::Ref<Vell::Transform> cell = parent->GetChild(static_cast<int>(i));
        const cfg::Items::ItemCfg* item = bag ? bag->GetItemCfg(entry.Id) : nullptr;
        // The amount comes from the item manager, which may work it out from the whole entry;
        // without a manager the plain configured number is shown.
        SetText(ChildAs<Vell::UI::Text>(cell, "num"),
                "X" + StaticHelper::LongFormat(bag ? bag->GetSpecialTypeNumBySimple(entry) : entry.Num, false,
                                               false));
        if (item == nullptr) {
            Vell::Log::Warning("store rating: a reward of unknown item " + std::to_string(entry.Id));
            continue;
        }
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(cell, "bg"));
        Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(cell, "icon"));
        // The handler runs long after this loop, so id, type and special ids are copied rather
        // than read through the entry reference.
        const std::int32_t id = entry.Id;
        const std::int32_t type = item->Type;
        std::vector<std::int32_t> special(entry.SpecialFuncIds.begin(), entry.SpecialFuncIds.end());
        StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(), [id, type, special] {
            // Fetched again at the click instead of captured, so the handler does not rely on the
            // manager seen while the cells were filled.
            if (const auto items = Common::ItemManager::Instance())
                items->ShowItem(id, type, special, 1, true);
        });
    }
}

void IosScoreRewardView::ReceveRewardBtnOnclick() {
    // The rating is read from the model at the click, not from the button's look, so a rating that
    // arrived since the last refresh already counts. Missing data is treated like a missing rating
    // and leads to the toast.
    if (_model && _model->IosScoreRewardInfoData && _model->IosScoreRewardInfoData->isscore()) {
        if (_system) _system->ReceiveIosScoreReward();
        return;
    }
    StaticHelper::ShowToast("请评分后领取奖励！");
}

void IosScoreRewardView::ToIosAppStoreScoreBtnOnclick() {
    if (_system) _system->ToIosAppStoreScore();
}

void IosScoreRewardView::CloseBtnOnclick() {
    Close();
}

}  // namespace App::Runtime::Activities
