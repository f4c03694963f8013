/*
 * Shows the running questionnaire's rewards in a grid and offers a button that leads to it. OnShow
 * fills the grid from RewardItems, which joins the questionnaire's table row with the item table.
 * The button hands the work to ActivitySystem together with a callback that closes this screen.
 */
#include "App/Runtime/Activities/Views/QuestionnaireView.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/ActivityModel.h"
#include "App/Runtime/Activities/ActivitySystem.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {
using namespace Common::ViewKit;
}  // namespace

ORU_REGISTER_VIEW(QuestionnaireView);

// Returns an empty list when the model, the running questionnaire, its table row or the item
// manager is missing.
std::vector<Common::CommonGainRewardItem> QuestionnaireView::RewardItems() {
    std::vector<Common::CommonGainRewardItem> items;
    const auto* model = ModelOf<ActivityModel>();
    const cfg::Tables* t = Tables();
    if (!model || !model->QuestionnaireData || !t || !t->Questionnaire()) return items;
    const cfg::Activitys::QuestionnaireCfg* row =
        t->Questionnaire()->GetOrDefault(model->QuestionnaireData->questionnaireid());
    const auto bag = Common::ItemManager::Instance();
    if (row == nullptr || !bag) return items;
    for (const cfg::item::Simple& reward : row->GiftContent) {
        const cfg::Items::ItemCfg* item = bag->GetItemCfg(reward.Id);
        // A reward whose item is unknown is skipped and the others keep their order: three rewards
        // with the second unknown give two entries.
        if (item == nullptr) continue;
        Common::CommonGainRewardItem entry;
        entry.Type = item->Type;
        entry.ShowTipID = reward.Id;
        entry.Cid = reward.Id;
        entry.Uid = 0;
        entry.Count = reward.Num;
        entry.ItemCfg = item;
        items.push_back(entry);
    }
    return items;
}

void QuestionnaireView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("QuestionnaireViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->GoToBut,
                                 BindWeak(this, [](QuestionnaireView& v) { v.OnClickGoToBtn(); }));
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](QuestionnaireView& v) { v.Close(); }));
}

void QuestionnaireView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const auto* model = ModelOf<ActivityModel>();
    const cfg::Tables* t = Tables();
    // Without a running questionnaire or its row the grid keeps what it shows.
    if (!c.IsAlive() || !c->GridAdpter.IsAlive() || !model || !model->QuestionnaireData || !t ||
        !t->Questionnaire() || !t->Questionnaire()->GetOrDefault(model->QuestionnaireData->questionnaireid()))
        return;
    c->GridAdpter->SetItems(RewardItems());
}

// Closing is left to the callback, so the system decides when the screen goes away. Without the
// system a tap does nothing and the screen stays open.
void QuestionnaireView::OnClickGoToBtn() {
    if (auto* system = SystemOf<ActivitySystem>())
        system->GoToQuestionnaire(BindWeak(this, [](QuestionnaireView& v) { v.Close(); }));
}

}  // namespace App::Runtime::Activities
