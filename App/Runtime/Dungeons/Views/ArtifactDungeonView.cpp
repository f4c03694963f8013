/*
 * Shows the artifact dungeons as a list and leads on to the level screen and the battle pass.
 * RefreshView hands the config rows to the list adapter, which binds each one to a row holder
 * through UpdateItemInfo; a tap then passes that same row to the level screen as DungeonCfg. Locks
 * compare the highest passed chapter with a row's UnlockCondition, both when a row is drawn and
 * again when it is tapped. The sprite atlas is awaited in OnPreload and unloaded in OnDestroy.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonViewHelpers.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using ArtifactDungeonViews::BagCount;
using ArtifactDungeonViews::VerticalText;
using Oru::Core::UI::UIManager;
using Vell::Lang::StringFormat;

ORU_REGISTER_LIST(ArtifactDungeonViewListAdapter);

}  // namespace

ORU_REGISTER_VIEW(ArtifactDungeonView);

void ArtifactDungeonViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Without the chapter queries, a dungeon whose UnlockCondition is 1 or more stays locked.
std::int32_t ArtifactDungeonView::PassHighestChapter() {
    const auto* chapters = UtilityOf<Common::IChapterQueries>();
    return chapters ? chapters->PassHighestChapter() : 0;
}

void ArtifactDungeonViewItemViewsHolder::OnCollected() {
    StaticHelper::BtnAddlistener(_btn, [this] { OnClick(); });
}

void ArtifactDungeonViewItemViewsHolder::UpdateItemInfo(const cfg::ArtifactDungeonCfg* data) {
    // The row is stored before the null check, so after a null bind OnClick finds no data and does
    // nothing.
    _data = data;
    _chapterModle = UtilityOf<Common::IChapterQueries>();
    if (!_data) return;
    const cfg::ArtifactDungeonCfg& d = *_data;
    if (root.IsAlive()) root->gameObject()->name(std::to_string(d.ID));
    // The load is started and not awaited, so the texts and the lock below are filled in without
    // waiting for the sprite.
    if (_icon.IsAlive())
        StaticHelper::SetImageSpriteByResAsync(_icon, std::string(d.IconAtlas), std::string(d.Icon)).Forget();
    SetText(_name, d.Name);
    SetText(_des, d.Des);
    if (d.Currency_Ref) Common::ItemCfgEx::SetItemIconSprite(*d.Currency_Ref, _itemIcon);
    // The linked currency row's ID is preferred; without the link the raw Currency value is looked
    // up instead.
    SetText(_num, std::to_string(BagCount(d.Currency_Ref ? d.Currency_Ref->ID : d.Currency)));
    const std::int32_t passed = _chapterModle ? _chapterModle->PassHighestChapter() : 0;
    // Passing the named chapter itself is enough: with UnlockCondition 5, a highest chapter of 4
    // is locked and 5 is open.
    const bool locked = passed < d.UnlockCondition;
    // Set both ways, because a recycled holder may still show the lock of the row it held before.
    SetShown(_lockGme, locked);
    if (locked) SetText(_lockTip, StringFormat::Format("通关第{0}章开启", d.UnlockCondition));
}

void ArtifactDungeonViewItemViewsHolder::OnClick() const {
    if (!_data) return;
    // The chapter is asked for again here, so a row drawn as locked opens once the chapter is
    // passed, even before the next refresh.
    const std::int32_t passed = _chapterModle ? _chapterModle->PassHighestChapter() : 0;
    if (passed < _data->UnlockCondition)
        return StaticHelper::ShowToast(StringFormat::Format("通关第{0}章解锁", _data->UnlockCondition));
    auto p = std::make_shared<ArtifactDungeonLevelViewParams>();
    p->DungeonCfg = _data;
    UIManager::OpenByName("ArtifactDungeonLevelView", std::move(p));
}

Vell::Task<void> ArtifactDungeonView::OnPreload() {
    co_await UIView::OnPreload();
    // One that never loads ends the open, rather than a wait that never ends.
    const bool loaded =
        co_await Common::WaitForSpriteAtlas(Common::ConstantField::ArtifactDungeonViewAtlas, "ArtifactDungeonView");
    if (!loaded) throw Vell::Exception("ArtifactDungeonView: not opened without its atlas");
}

void ArtifactDungeonView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("ArtifactDungeonViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->TipBtn,
                                 BindWeak(this, [](ArtifactDungeonView& v) { v.TipBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->ShopBtn,
                                 BindWeak(this, [](ArtifactDungeonView& v) { v.ShopBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->TokenBtn,
                                 BindWeak(this, [](ArtifactDungeonView& v) { v.TokenBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 BindWeak(this, [](ArtifactDungeonView& v) { v.BackBtnOnclick(); }));
    // Decided once here; RefreshView does not revisit it.
    SetShown(c->TokenBtn, StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed());
}

void ArtifactDungeonView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

void ArtifactDungeonView::OnFocus() {
    UIView::OnFocus();
    // Refreshed on focus as well, since balances and passed chapters may have changed while
    // another screen was in front.
    RefreshView();
}

void ArtifactDungeonView::OnDestroy() {
    UIView::OnDestroy();
    Oru::Core::Manager::ResManager::Unload(Common::ConstantField::ArtifactDungeonViewAtlas);
}

void ArtifactDungeonView::RefreshView() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->ListAdapter.IsAlive()) return;
    std::vector<const cfg::ArtifactDungeonCfg*> rows;
    if (t && t->ArtifactDungeon()) rows = t->ArtifactDungeon()->DataList();
    c->ListAdapter->SetItems(std::move(rows));
}

void ArtifactDungeonView::TipBtnOnclick() {
    StaticHelper::ShowRuleView(VerticalText(&cfg::Vertical::ArtifacrDungeonMainTip));
}

// The shop belongs to one dungeon and is reached from its level screen; this screen names none.
void ArtifactDungeonView::ShopBtnOnclick() {}

void ArtifactDungeonView::TokenBtnOnclick() {
    const cfg::Tables* t = Tables();
    if (!t || !t->ArtifactDungeon() || t->ArtifactDungeon()->DataList().empty()) {
        Vell::Log::Error("artifact dungeon: no dungeon rows for the battle pass's unlock");
        return;
    }
    // The battle pass unlocks with the first dungeon in table order, so reordering the table can
    // change its chapter. The empty check above keeps front() valid.
    const cfg::ArtifactDungeonCfg* first = t->ArtifactDungeon()->DataList().front();
    if (PassHighestChapter() < first->UnlockCondition)
        return StaticHelper::ShowToast(StringFormat::Format("通关第{0}章解锁！", first->UnlockCondition));
    UIManager::OpenByName("ArtifactDungeonTokenView");
}

void ArtifactDungeonView::BackBtnOnclick() {
    const auto* hub = Oru::Core::UI::UIViewRegistry::FindByName("DungeonView");
    // With the hub already open, closing this view is enough. Otherwise the hub is requested by
    // event, and this view closes only when the callback runs.
    if (hub && UIManager::Instance()->GetSingletonView(hub->type)) return Close();
    Common::CommonButtonViewChangeEvent e;
    e.ViewType = Common::ViewType::Dungeon;
    e.CallBack = BindWeak(this, [](ArtifactDungeonView& v) { v.Close(); });
    GameArchitecture::Interface().SendEvent(e);
}

}  // namespace App::Runtime::Dungeons
