/*
 * Shows the popup of gained rewards: a grid of item cells, a one-shot title animation, the
 * privilege's gold bonus and an optional doubling of a sweep through an ad. OnCreate binds buttons
 * and prepares the title, OnShow fills everything from the parameter, and OnClose hands control
 * back through the parameter's callback. The parameter and the chapter to double are kept from
 * OnShow for the later steps. Feature services are looked up through the game architecture and may
 * be absent, in which case the affected part falls back, logs or does nothing.
 */
#include "App/Runtime/Common/Views/CommonGainRewardView.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/CurrentPrivilege.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_LIST(CommonGainRewardViewGridAdpter);

bool SpendsItemForAds() {
    return StaticHelper::WatchADByCostItem();
}

}  // namespace

ORU_REGISTER_VIEW(CommonGainRewardView);

void CommonGainRewardViewGridAdpter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void CommonGainRewardItemViewsHolder::OnCollected() {
    // The holder outlives no cell: the list owns both.
    StaticHelper::BtnAddlistener(Btn, [this] { OnTap(); });
}

// Fills a cell from scratch. Cells are reused, so the optional parts are hidden first and shown
// again where the new item needs them. The amount is written before the record test, so an item
// without a record still shows its count.
void CommonGainRewardItemViewsHolder::SetData(const CommonGainRewardItem& item) {
    Data = item;
    SetShown(LevelTxt, false);
    SetShown(StarTxt, false);
    SetShown(StarImg, false);
    SetShown(SuitIcon, false);
    const cfg::Items::ItemCfg* cfg = ItemManager::Instance()->GetItemCfg(item.Cid);
    const bool equip = cfg && cfg->Type == ConstantField::EquipItemType;
    SetShown(Step, equip);
    if (equip && StepTxt.IsAlive()) {
        // The step is a property of the equipment row, not of the general item record, so it needs
        // a second lookup by the same id. A row with Step 3 reads 3阶.
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        const auto* row = t && t->Equips() ? t->Equips()->GetOrDefault(item.Cid) : nullptr;
        // A piece without an equipment row shows no step rather than a wrong one.
        SetShown(Step, row != nullptr);
        if (row) StepTxt->text(std::to_string(row->Step) + "阶");
    }
    if (CountTxt.IsAlive()) CountTxt->text("x" + StaticHelper::LongFormat(item.Count));
    if (!cfg) {
        Vell::Log::Error("Reward cell for item " + std::to_string(item.Cid) + " without a record");
        return;
    }
    ShowItem(*cfg);
    SetShown(New, item.IsNew);
    // The suit icon depends on the individual piece, hence the Uid rather than the Cid; the result
    // of setting the icon decides whether it is shown.
    if (const auto* equipment = GameArchitecture::Interface().GetUtility<IEquipQueries>(); equipment && equip)
        SetShown(SuitIcon, equipment->SetSuitIcon(item.Uid, SuitIcon));
}

void CommonGainRewardItemViewsHolder::OnTap() const {
    // A missing list and an empty one mean the same. Equipment that does carry special ids takes
    // the general tip below, which is the one that receives them.
    const bool noSpecial = !Data.SpecialIds || Data.SpecialIds->empty();
    if (Data.Type == ConstantField::EquipItemType && noSpecial) {
        // The return sits outside this test: without the tips service a tap on equipment does
        // nothing and does not fall through to the general tip.
        if (auto* tips = GameArchitecture::Interface().GetUtility<IEquipTips>())
            tips->ShowEquipItemTipByUid(Data.ShowTipID, true, false, false);
        return;
    }
    // ShowTipID is a sid for heroes; the tip wants the item id.
    ItemManager::Instance()->ShowItem(
        Data.Cid, Data.Type, Data.SpecialIds.value_or(std::vector<std::int32_t>{}), Data.Count, false);
}

void CommonGainRewardView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // May be null; OnShow tests it again and takes the fallback row.
    _privilegeModel = GameArchitecture::Interface().GetUtility<IPrivilegeQueries>();
    SetShown(c->DoubleSweepBtn, !SpendsItemForAds());
    // The binding holds the view weakly, so the buttons do not keep it alive. DoubleSweep then
    // gets a shared handle, because it has to last through the ad. Both the ad button and the
    // item-cost button lead to it.
    auto doubleSweep = Oru::Core::UI::BindWeak(this, [](CommonGainRewardView& v) {
        DoubleSweep(std::static_pointer_cast<CommonGainRewardView>(v.shared_from_this())).Forget();
    });
    StaticHelper::BtnAddlistener(c->DoubleSweepBtn, doubleSweep);
    StaticHelper::BtnAddlistener(c->WatchADCostBtn, doubleSweep);
    StaticHelper::BtnAddlistener(c->ReceivedBtn,
                                 Oru::Core::UI::BindWeak(this, [](CommonGainRewardView& v) { v.Close(); }));
    if (c->TitleSpine.IsAlive()) {
        // A skeleton already on the node is reused and one is added otherwise. Unscaled time lets
        // the title play while the game is paused. The data is requested here, ahead of the first
        // PlayTitle, which checks whether it has become usable.
        title_ = c->TitleSpine->GetComponent<Vell::SkeletonGraphic>();
        if (!title_.IsSet()) title_ = c->TitleSpine->AddComponent<Vell::SkeletonGraphic>();
        title_->unscaledTime = true;
        title_->SetData(kTitleSkeleton);
    }
}

void CommonGainRewardView::OnShow() {
    // The parameter must not be null, as the next line reads it. It is kept because OnClose needs
    // its callback.
    _param = param();
    _sweepChapterid = _param->Chapterid;
    if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
        audio->PlayOneShot(AudioPathHelper::GetRewardFX, {}, Oru::Core::Audio::AudioLoadType::AA).Forget();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->GridAdpter.IsAlive()) {
        std::vector<CommonGainRewardItem> items;
        // A ready-made cell list wins over a raw reward, which is converted to cells first. With
        // neither, the empty list still goes to the grid and clears what an earlier showing left
        // there.
        if (_param->CommonGainRewardItems)
            items = *_param->CommonGainRewardItems;
        else if (_param->Reward)
            items = StaticHelper::CommonRewardFormat(*_param->Reward);
        c->GridAdpter->SetItems(std::move(items));
    }
    PlayTitle();
    SetShown(c->SweepDoubleRewardGme, _param->IsShowDoubleSweepReward);
    if (c->GoldGainTxt.IsAlive()) {
        // Without the privilege feature the starting level's row stands in.
        const CurrentPrivilege fallback = _privilegeModel ? CurrentPrivilege{} : CurrentPrivilege::Get();
        const std::int32_t level = _privilegeModel ? _privilegeModel->PrivilegeLevel() : fallback.PrivilegeLevel;
        const cfg::Shop::PrivilegeCfg* row =
            _privilegeModel ? _privilegeModel->CurPrivilegeCfg() : fallback.CurPrivilegeCfg;
        // For level 3 with a gain of 20 the text reads 特权3级 闯关金币收益+20%. A level without a row
        // shows 0%.
        c->GoldGainTxt->text("特权" + std::to_string(level) + "级 闯关金币收益+" +
                             std::to_string(row ? row->BattleGoldGain : 0) + "%");
    }
}

// Relies on OnShow having checked the controller. The node is switched on first because the end of
// an earlier play switched it off, and the skeleton is initialised again so that the animation
// starts from its beginning.
void CommonGainRewardView::PlayTitle() {
    const auto& c = controller();
    if (!c->TitleSpine.IsAlive() || !title_.IsAlive()) return;
    c->TitleSpine->SetActive(true);
    title_->Initialize(true);
    if (!title_->valid()) {
        // No title art yet (its load is still under way or failed).
        c->TitleSpine->SetActive(false);
        return;
    }
    const Vell::Ref<Vell::GameObject> node = c->TitleSpine;
    // Played without looping, so completion comes at the end of the one run and hides the title.
    // The handler captures the node's handle rather than the view, so it does no harm if the popup
    // has closed by then.
    title_->SetAnimation(0, kTitleAnimation, false)->Complete.Add([node](Vell::TrackEntry&) {
        if (node.IsAlive()) node->SetActive(false);
    });
}

// The shared handle lives in the coroutine's frame and keeps the view in existence until the ad is
// over.
Vell::Task<void> CommonGainRewardView::DoubleSweep(std::shared_ptr<CommonGainRewardView> self) {
    const std::string adName = ADNameOf(cfg::ADInfoType::ADChapterSweepDoubleReward);
    // Copied before the wait and captured by value, so the doubling applies to the chapter of this
    // press even if OnShow stores another one meanwhile.
    const std::int32_t chapter = self->_sweepChapterid;
    auto doubled = [chapter](bool ok) {
        if (!ok) return;
        if (auto* prepare = GameArchitecture::Interface().GetUtility<ICombatPrepareActions>())
            prepare->DoubleSweepReward(chapter, {});
        else
            Vell::Log::Error("Sweep doubling without the battle preparation");
    };
    co_await StaticHelper::WatchRewardAd(doubled, adName);
    // The popup closes once the ad call returns, whether or not the reward was earned; the
    // doubling itself depends on ok.
    self->Close();
}

void CommonGainRewardView::OnClose() {
    UIView::OnClose();
    // The callback is moved out and the field cleared before the call. A callback that leads back
    // into OnClose thus finds nothing to run a second time. The explicit null is needed because a
    // moved-from std::function is not guaranteed to be empty.
    if (_param && _param->CallBack) {
        // Once per popup, however it is closed.
        auto callBack = std::move(_param->CallBack);
        _param->CallBack = nullptr;
        callBack();
    }
}

}  // namespace App::Runtime::Common
