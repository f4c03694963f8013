/*
 * Fills a list with one row per configured floor reward and lets the player claim a reward whose
 * floor has been passed. The view pushes the table's rows into the list adapter, which binds each
 * row to a recycled cell, and the cell asks the dungeon model whether the reward is reached or
 * received. A tap sends a command rather than changing the cell; the row changes when
 * ReceiveLavaSecretRewardEvent arrives and the view rebuilds the list. Cells are reused while a
 * grey material may still be loading, so a serial number ties each load to the binding that
 * started it.
 */
#include "App/Runtime/Dungeons/Views/LavaSecretRewardView.h"

#include <algorithm>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/CommonGrowthFundView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonCommands.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonEvents.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using Common::ItemManager;

ORU_REGISTER_LIST(LavaSecretRewardListAdapter);

}  // namespace

ORU_REGISTER_VIEW(LavaSecretRewardView);

void LavaSecretRewardListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Fetches the model and wires the button once for the cell, not once per row. The listener reads
// _cfg at the time of the tap, so it acts on whichever row is bound then.
void LavaSecretRewardItemViewsHolder::OnCollected() {
    _model = ModelOf<LavaSecretDungeonModel>();
    StaticHelper::BtnAddlistener(ReceiveBtn, [this] { OnReceiveReward(); });
}

void LavaSecretRewardItemViewsHolder::UpdateRewardInfo(const cfg::LavaSecretLevelRewardCfg& r) {
    // Held by pointer and read again on a tap or after the grey material loads, so the config row
    // must outlive the cell's use of it.
    _cfg = &r;
    SetText(Desc, Vell::Lang::StringFormat::Format("通关第{0}层", r.Level));
    const cfg::LavaSecretDungeonCfg* highest = _model ? _model->HighestDungeonCfg() : nullptr;
    const bool received = _model && _model->IsReceived(r.Id);
    // Reached means that the highest dungeon's id is at least the row's level: with DungeonID 12,
    // level 10 is reached and level 15 is not. Without a highest dungeon no row is reached.
    const bool reached = highest && highest->DungeonID >= r.Level;
    SetShown(AlreadyReceive, received);
    SetShown(ReceiveBtn, !received);
    SetShown(RedDot, reached && !received);
    // Raised on every binding, not just on those that load something. If a grey load starts under
    // serial 5 and the cell is then bound to a reached row, the serial becomes 6 and the late
    // reply for 5 is dropped instead of greying the new row.
    const std::uint32_t serial = ++_lookSerial;
    if (!received) {
        SetText(ReceiveBtnDesc, reached ? "领取" : "未达成");
        const Vell::Ref<Vell::Image> image = ReceiveBtn.IsAlive()
                                                 ? ReceiveBtn->gameObject()->GetComponent<Vell::Image>()
                                                 : Vell::Ref<Vell::Image>();
        if (image.IsAlive()) {
            // A recycled cell may still carry the grey of its former row, so the material is
            // cleared before the new state is decided.
            image->material = {};
            // The items follow the grey look; a failed load still fills them.
            if (!reached) {
                Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
                    "UIGreyMat", [this, image, serial](Vell::Ref<Vell::Material> grey) {
                        if (!image.IsAlive() || serial != _lookSerial) return;
                        image->material = grey;
                        if (_cfg) FillRewards(*_cfg, false);
                    });
                // The callback fills the items in this case; going on would fill them twice.
                // Without a live image there is nothing to grey, and the fill below runs at once.
                return;
            }
        }
    }
    FillRewards(r, received);
}

// Shared by the direct path and the grey-material callback. The callback passes false because that
// branch is entered just for rows not yet received.
void LavaSecretRewardItemViewsHolder::FillRewards(const cfg::LavaSecretLevelRewardCfg& r, bool received) {
    if (!Rewards.IsAlive()) return;
    StaticHelper::SetTranChild(Rewards, static_cast<std::int32_t>(r.Reward.size()));
    // Bounded by both counts, so a container with fewer children than rewards shows the first ones
    // instead of indexing past its end.
    for (std::size_t i = 0; i < r.Reward.size() && static_cast<int>(i) < Rewards->childCount(); ++i) {
        const auto cell = Rewards->GetChild(static_cast<int>(i));
        const cfg::item::Simple& item = r.Reward[i];
        Common::FillItemCell(cell, item);
        if (const auto num = ChildObject(cell, "Num"); num.IsSet())
            if (const auto t = num->GetComponent<Vell::UI::Text>(); t.IsAlive())
                t->text("X" + StaticHelper::LongFormat(item.Num, false, false));
        SetShown(ChildObject(cell, "Mask"), received);
        // A claimed item is covered, without its quality glow.
        if (received) {
            SetShown(ChildObject(cell, "SSR"), false);
            SetShown(ChildObject(cell, "UR"), false);
        }
        // Copied so that the tap handler holds a plain id and does not depend on the loop's
        // reference.
        const std::int32_t id = item.Id;
        StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(), [id] {
            const cfg::Items::ItemCfg* row = ItemManager::Instance()->GetItemCfg(id);
            if (row) ItemManager::Instance()->ShowItem(id, static_cast<std::int32_t>(row->Type), {}, 1, true);
        });
    }
}

// Tests the same conditions as the row's look, because the button stays visible on an unreached
// row, where a tap must do nothing.
void LavaSecretRewardItemViewsHolder::OnReceiveReward() {
    if (!_cfg || !_model || _model->IsReceived(_cfg->Id)) return;
    const cfg::LavaSecretDungeonCfg* highest = _model->HighestDungeonCfg();
    if (!highest || highest->DungeonID < _cfg->Level) return;
    GameArchitecture::Interface().SendCommand(ReceiveLavaSecretRewardCommand(_cfg->Id));
}

// Without a controller neither the close button nor the claim event is wired. The event
// subscription is tied to the controller's game object.
void LavaSecretRewardView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("LavaSecretRewardViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->ConfirmBtn, BindWeak(this, [](LavaSecretRewardView& v) { v.Close(); }));
    RegisterUntilDestroyed<ReceiveLavaSecretRewardEvent>(
        c->gameObject(),
        BindWeak(this, [](LavaSecretRewardView& v, const ReceiveLavaSecretRewardEvent&) { v.Refresh(); }));
}

void LavaSecretRewardView::OnShow() {
    UIView::OnShow();
    // Claims and progress may have changed while the view was hidden, so the rows are bound afresh
    // on each show.
    Refresh();
}

void LavaSecretRewardView::Refresh() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->RewardListAdapter.IsAlive()) return;
    std::vector<const cfg::LavaSecretLevelRewardCfg*> rows;
    // A missing table leaves rows empty, and the list is then cleared rather than left with old
    // content. Rows keep the order of the table.
    if (t && t->LavaSecretLevelReward())
        for (const auto* row : t->LavaSecretLevelReward()->DataList()) rows.push_back(row);
    c->RewardListAdapter->SetItems(std::move(rows));
}

}  // namespace App::Runtime::Dungeons
