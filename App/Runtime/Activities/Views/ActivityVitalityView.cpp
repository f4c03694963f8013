/*
 * Shows a morning and an afternoon reward window, drawn from the model's VitalityData and the
 * first two rows of the vitality table. OnCreate wires the claim buttons and two events; those
 * events and OnShow lead to Refresh, which redraws buttons and rewards and starts loading the grey
 * material while none is held. When that load succeeds, the buttons are drawn once more. A click
 * just passes the claim to the system, so the buttons change when a later refresh reads new model
 * data.
 */
#include "App/Runtime/Activities/Views/ActivityVitalityView.h"

#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

// These are the window numbers passed to ReceiveVitality; they are not the table positions, which
// are 0 and 1 in RefreshRewards.
constexpr std::int32_t kAM = 1;
constexpr std::int32_t kPM = 2;

// Picks a row by position, not by key, so the order of the table decides which window it
// describes. A missing table or too few rows gives null, and RefreshRewards then shows an empty
// tip and no rewards.
const cfg::VitalityCfg* WindowRow(std::size_t index) {
    const cfg::Tables* t = Tables();
    if (!t || !t->Vitality()) return nullptr;
    const auto rows = t->Vitality()->DataList();
    return index < rows.size() ? rows[index] : nullptr;
}

void ShowRewards(const Vell::Ref<Vell::Transform>& root, const cfg::VitalityCfg* row, bool withX) {
    if (!root.IsAlive()) return;
    const std::int32_t n = row ? static_cast<std::int32_t>(row->Rewards.size()) : 0;
    StaticHelper::SetTranChild(root, n);
    // The child count is checked as well as n, so GetChild is not asked for a cell that the root
    // does not have.
    for (std::int32_t i = 0; i < n && i < root->childCount(); ++i) {
        const cfg::item::Simple& reward = row->Rewards[static_cast<std::size_t>(i)];
        const Vell::Ref<Vell::Transform> child = root->GetChild(i);
        const std::string count = StaticHelper::LongFormat(reward.Num, true, false);
        SetText(ChildAs<Vell::UI::Text>(child, "num"), withX ? "X" + count : count);
        const cfg::Items::ItemCfg* item = reward.Id_Ref;
        if (item == nullptr) {
            Vell::Log::Error("free energy: no item " + std::to_string(reward.Id));
            continue;
        }
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(child, "bg"));
        Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(child, "Icon"));
        // The click handler outlives this loop pass, so it takes its own copies instead of
        // references into the table row.
        const std::int32_t id = item->ID;
        const std::int32_t type = item->Type;
        std::vector<std::int32_t> special(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end());
        StaticHelper::BtnAddlistener(child->gameObject()->GetComponent<Vell::Button>(), [id, type, special] {
            Common::ItemManager::Instance()->ShowItem(id, type, special, 1, true);
        });
    }
}

}  // namespace

ORU_REGISTER_VIEW(ActivityVitalityView);

void ActivityVitalityView::OnCreate() {
    UIView::OnCreate();
    _operationActivityModel = ModelOf<OperationActivityModel>();
    _operationActivitySystem = SystemOf<OperationActivitySystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("ActivityVitalityViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->AMReceiveBtn, BindWeak(this, [](ActivityVitalityView& v) {
                                     if (v._operationActivitySystem)
                                         v._operationActivitySystem->ReceiveVitality(kAM);
                                 }));
    StaticHelper::BtnAddlistener(c->PMReceiveBtn, BindWeak(this, [](ActivityVitalityView& v) {
                                     if (v._operationActivitySystem)
                                         v._operationActivitySystem->ReceiveVitality(kPM);
                                 }));
    // The subscriptions are tied to the controller's object, which is why they are made after the
    // check that it is alive.
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<Common::RefreshVitalityStateEvent>(
        owner, BindWeak(this, [](ActivityVitalityView& v, const Common::RefreshVitalityStateEvent&) {
            v.Refresh();
        }));
    RegisterUntilDestroyed<UpdateNewDayDataEvent>(
        owner, BindWeak(this, [](ActivityVitalityView& v, const UpdateNewDayDataEvent&) { v.Refresh(); }));
}

void ActivityVitalityView::OnShow() {
    UIView::OnShow();
    Refresh();
}

void ActivityVitalityView::Refresh() {
    RefreshButtons();
    RefreshRewards();
    // One load runs at a time, and none is started once the material is held. The flag is raised
    // before the call, so a callback that ran at once would not have its reset overwritten.
    if (_uigaryMat.IsSet() || _loadingMat) return;
    _loadingMat = true;
    // The token is owned by the view alone, so lock() fails once the view is destroyed and the
    // callback leaves without touching it.
    std::weak_ptr<ActivityVitalityView*> weak = _self;
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        "UIGray", [weak](Vell::Ref<Vell::Material> material) {
            const auto self = weak.lock();
            if (!self) return;
            ActivityVitalityView& v = **self;
            // Lowered before the failure check, so the next Refresh can try again after a failed
            // load.
            v._loadingMat = false;
            if (!material.IsAlive()) {
                Vell::Log::Error("ActivityVitalityView: the material \"UIGray\" could not be loaded");
                return;
            }
            v._uigaryMat = material;
            // The earlier pass drew closed buttons without the grey material, so they are redrawn
            // now that it is held.
            v.RefreshButtons();
        });
}

void ActivityVitalityView::RefreshButtons() {
    const auto& c = controller();
    if (!c.IsAlive() || _operationActivityModel == nullptr) return;
    const ActivityVitalityData& d = _operationActivityModel->VitalityData;
    // A color string that does not parse falls back to white.
    const Vell::Color active = Oru::Core::Extensions::ColorExtension::TryParseHtmlString("#A64B00").value_or(
        Vell::Color{1, 1, 1, 1});
    const Vell::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const auto window = [&](const Vell::Ref<Vell::Button>& btn, const Vell::Ref<Vell::UI::Text>& caption,
                            const Vell::Ref<Vell::GameObject>& claimedMark, bool claimed, bool open,
                            bool overdue) {
        SetShown(btn, !claimed);
        SetShown(claimedMark, claimed);
        SetText(caption, overdue ? "已过期" : "领取");
        if (!btn.IsAlive()) return;
        // An overdue, unclaimed window that is not open keeps its button visible with the expired
        // caption, but grey and not clickable. A claimed one has its button hidden and the claimed
        // mark shown instead.
        const bool on = open || claimed;
        if (const auto image = btn->gameObject()->GetComponent<Vell::Image>(); image.IsAlive()) {
            if (on)
                image->material = {};
            else
                image->material = _uigaryMat;
        }
        if (const auto text = btn->gameObject()->GetComponentInChildren<Vell::UI::Text>(true); text.IsAlive())
            text->color(on ? active : grey);
        btn->interactable(on);
    };
    window(c->AMReceiveBtn, c->AMReceiveTxt, c->AMReceiveed, d.AMReceive, d.AMIsOpen, d.AMIsOverdue);
    window(c->PMReceiveBtn, c->PMReceiveTxt, c->PMReceiveed, d.PMReceive, d.PMIsOpen, d.PMIsOverdue);
}

void ActivityVitalityView::RefreshRewards() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const cfg::VitalityCfg* am = WindowRow(0);
    const cfg::VitalityCfg* pm = WindowRow(1);
    SetText(c->AMTip, am ? cfg::Rules::VitalityWindowText(*am) : std::string());
    SetText(c->PMTip, pm ? cfg::Rules::VitalityWindowText(*pm) : std::string());
    ShowRewards(c->RewardItemsRoot1, am, true);
    ShowRewards(c->RewardItemsRoot2, pm, false);
}

}  // namespace App::Runtime::Activities
