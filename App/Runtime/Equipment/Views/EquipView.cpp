/*
 * Runs the hero tab: it wires the buttons and events once in OnCreate, then redraws from the
 * equipment model whenever an event reports a change. RefreshAll is the wide redraw and ends in
 * RefreshEquipWearItem, which fills the worn slots, composes the attack and HP totals and hands a
 * difference to ShowChange. Models are drawn through the hooks in EquipModelDisplays, apart from
 * the pet, which has its own controller. OnShow and OnFocus share _wearShownFrame so that opening
 * the screen does not compose the totals twice. Bag cells compare their piece with the one worn in
 * the selected suit.
 */
#include "App/Runtime/Equipment/Views/EquipView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/Views/EquipViewHelpers.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;
using namespace ViewSupport;

// OnPreload waits for this name and OnDestroy unloads it, so both have to use the same one.
constexpr const char* kAtlas = "EquipViewAtlas";
constexpr std::int32_t kArtifactFunctionId = 24;
constexpr std::int32_t kClothes = 2;

const Vell::Color kRise(0, 1, 0, 1);
const Vell::Color kFall(1, 0, 0, 1);

bool ArtifactUnlocked() {
    // With no artifact utility registered the feature counts as locked.
    const auto* q = GameArchitecture::Interface().GetUtility<Common::IArtifactQueries>();
    return q && q->IsUnlock();
}

// The piece worn on the piece's part in the selected suit; null when none.
EquipItemPtr WornOnPartOf(const EquipItemData& piece) {
    const EquipModel* m = Model();
    const cfg::Equip::EquipItemCfg* cfg = piece.GetCfg();
    // The lookup goes from the selected suit to the uid on the piece's part, then to that uid's
    // data. A piece already worn there finds itself. A missing model, config or suit, or an empty
    // part, gives null.
    const EquipModel::Suit* suit = m ? m->GetSuit(m->SelectEquipSuitIndex) : nullptr;
    if (!cfg || !suit) return nullptr;
    const std::int64_t* uid = suit->Find(static_cast<std::int32_t>(cfg->PartType));
    return uid ? m->GetEquipItemData(*uid) : nullptr;
}

template <class E, class V, class F>
void On(const Vell::Ref<Vell::GameObject>& owner, V* view, F f) {
    // Drops the event's payload, since the handlers read the current model anyway. The
    // registration ends with the owner's game object, and the weak binding keeps a handler from
    // holding the view alive.
    RegisterUntilDestroyed<E>(owner, BindWeak(view, [f](V& v, const E&) { (v.*f)(); }));
}

}  // namespace

ORU_REGISTER_VIEW(EquipView);
ORU_REGISTER_LIST(EquipBagViewGridAdapter);

void EquipBagViewGridAdapter::Remap(const Vell::RefRemap& remap) {
    // Adds no remapping of its own; the registry does it for the whole adapter.
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

EquipModelDisplays& EquipModelDisplays::Instance() {
    // Built on the first call and kept until the program ends, so hooks set before a screen opens
    // are still there for it.
    static EquipModelDisplays displays;
    return displays;
}

void EquipItemViewsHolder::OnCollected() {
    // The grid owns both the cell and this holder.
    StaticHelper::BtnAddlistener(_itemBtn, [this] {
        // The piece is read at the tap rather than captured, so a cell reused for another row
        // opens the piece it shows now.
        if (!equipItemData) return;
        if (EquipSystem* s = System()) s->ShowEquipItemTipByUid(equipItemData->Uid, true, true, true);
    });
}

void EquipItemViewsHolder::UpdateIetmInfo(const EquipItemPtr& piece) {
    // Stored before the null check, so a cell given no piece also stops reacting to taps. Cells
    // are reused, which is why the marks below are set both on and off instead of just being
    // switched on.
    equipItemData = piece;
    if (!piece) return;
    SetShown(_lockGme, piece->IsLock);
    SetItemLook(*piece, _itemIcon, _itemQuatilyBg);
    SetText(_step, StepText(*piece));
    SetSuit(*piece, _suitTypeImg);
    const cfg::Items::ItemCfg* item = ItemOf(*piece);
    SetShown(_ssrEffect, IsSSR(item));
    SetShown(_urEffect, IsUR(item));
    const EquipSystem* s = System();
    const EquipItemPtr worn = WornOnPartOf(*piece);
    // An empty part scores 0, so a piece with a positive score gets the arrow there. The
    // comparison is strict: 120 against a worn 100 shows it, while 120 against 120 does not, nor
    // does a worn piece measured against itself.
    const float wornScore = s && worn ? s->CalcEquipAttr(*worn) : 0.0f;
    SetShown(_enhanceArrow, s && s->CalcEquipAttr(*piece) > wornScore);
}

Vell::Task<void> EquipView::OnPreload() {
    co_await UIView::OnPreload();
    // One that never loads opens the screen without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(kAtlas, "EquipView");
}

void EquipView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->EquipResonanceBtn, [] { OpenScreen("EquipResonanceView"); });
    StaticHelper::BtnAddlistener(c->LockEquipResonanceBtn, [] {
        const EquipModel* m = Model();
        Toast("装备共鸣需通关第" + StaticHelper::NumberToChinese(m ? m->EquipResonanceUnlockChapterID : 0) +
              "章后解锁");
    });
    StaticHelper::BtnAddlistener(c->HeroBtn, [] { OpenScreen("HeroMainView"); });
    StaticHelper::BtnAddlistener(c->PetBtn, [] { OpenScreen("PetView"); });
    // The wing screen opens on its enhance tab by default.
    StaticHelper::BtnAddlistener(c->WingBtn, [] { OpenScreen("WingMainView"); });
    StaticHelper::BtnAddlistener(c->ClotheBtn, [] {
        if (auto* decoration = GameArchitecture::Interface().GetUtility<Common::IDecorationOpener>())
            return decoration->OpenDecoration(kClothes);
        Vell::Log::Info("equipment: the decoration hub is not part of this build");
    });
    StaticHelper::BtnAddlistener(c->ArtifactBtn, [] {
        if (ArtifactUnlocked()) return OpenScreen("ArtifactView");
        const EquipSystem* s = System();
        // The hook returns a pair whose second value is the chapter to name in the message.
        // Without a system or a hook the message names chapter 0.
        const std::int32_t chapter = s && s->Hooks.UnlockFunctionAndChapter
                                         ? s->Hooks.UnlockFunctionAndChapter(kArtifactFunctionId).second
                                         : 0;
        Toast(Vell::Lang::StringFormat::Format("通关第{0}章解锁", chapter));
    });
    StaticHelper::BtnAddlistener(c->VeinBtn, [] { OpenScreen("VeinView"); });
    StaticHelper::BtnAddlistener(c->DecomposeBtn, [] { OpenScreen("EquipQuickDisassembleView"); });
    StaticHelper::BtnAddlistener(c->BagTipBtn, [] {
        const cfg::Tables* t = Tables();
        StaticHelper::ShowRuleView(t && t->Vertical() ? std::string(t->Vertical()->EquipBagRule())
                                                      : std::string());
    });
    StaticHelper::BtnAddlistener(c->QuicklyWearBtn, [] {
        if (EquipSystem* s = System())
            s->QuickWearEquip([](std::int32_t result) {
                // Results other than -1 and 0 are reported as a completed change.
                Toast(result == -1  ? "没有可以替换的装备!"
                      : result == 0 ? "已经穿戴最佳装备!"
                                    : "一键穿戴完毕!");
            });
    });
    if (c->EquipSuitDropDown.IsAlive())
        c->EquipSuitDropDown->onValueChanged.AddListener(
            BindWeak(this, [](EquipView& v, int index) { v.EquipSuitDropDownChang(index); }));
    // A child's position becomes its slot number, and RefreshEquipWearItem looks up the suit's
    // piece by that same number. Reordering the children in the layout would therefore put pieces
    // in the wrong slots.
    if (c->EquipWearItem.IsAlive())
        for (int i = 0; i < c->EquipWearItem->childCount(); ++i)
            _equipWearItems.emplace_back(std::make_unique<EquipWearItem>())
                ->Init(c->EquipWearItem->GetChild(i), true);
    if (c->PetAniCtrl.IsAlive()) c->PetAniCtrl->SetPetData();
    const auto& owner = c->gameObject();
    On<EquipAddEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipLevelUpEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipWearEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipUnloadEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipLevelStarEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipWashEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipLockEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipDecomposeEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipSelectEquipSuitIndexEvent>(owner, this, &EquipView::RefreshAll);
    On<EquipResonanceLevelUpEvent>(owner, this, &EquipView::RefreshAll);
    On<Common::HeroRefreshUIEvent>(owner, this, &EquipView::RefreshAll);
    On<Common::RefreshUpStarDecorationEvent>(owner, this, &EquipView::RefreshAll);
    On<Common::TalentRefreshEvent>(owner, this, &EquipView::RefreshAll);
    // Pets and wings alter the totals but not the bag, so these events skip the sort and rebuild
    // of the list that RefreshAll would do.
    On<Common::SetBattlePetEvent>(owner, this, &EquipView::RefreshEquipWearItem);
    On<Common::PetLevelUpEvent>(owner, this, &EquipView::RefreshEquipWearItem);
    On<Common::UnlockWingEvent>(owner, this, &EquipView::RefreshEquipWearItem);
    // The models are loaded again only when what they show changed, never on a focus.
    On<Common::WearWingEvent>(owner, this, &EquipView::SetHeroModel);
    On<Common::HeroGoToBattleEvent>(owner, this, &EquipView::SetHeroModel);
    On<Common::RefreshModelEvent>(owner, this, &EquipView::SetHeroModel);
    // This event also has RefreshAll registered above, which updates texts, bag and totals but
    // leaves the model alone.
    On<Common::RefreshUpStarDecorationEvent>(owner, this, &EquipView::SetHeroModel);
    On<Common::ArtifactToBattleEvent>(owner, this, &EquipView::SetPetModel);
}

void EquipView::OnShow() {
    UIView::OnShow();
    ShowSelectedSuit();
    RefreshAll();
    // RefreshEquipWearItem does nothing while the canvas is off, so the frame is recorded just
    // when the totals were really composed. Otherwise the next focus would skip a refresh that is
    // still owed.
    _wearShownFrame = CanvasEnabled() ? Vell::Time::frameCount : -1;
    SetHeroModel();
    ShowArtifact();
}

void EquipView::OnFocus() {
    if (const auto& c = controller(); c.IsAlive() && c->HeroAniCtrl.IsAlive()) {
        ShowDisplays(true);
        if (const auto& idle = EquipModelDisplays::Instance().SetIdle) idle(c->HeroAniCtrl);
    }
    // The focus that ends this frame's show finds the totals just composed.
    const bool fresh = _wearShownFrame == Vell::Time::frameCount;
    // Cleared after one use. A show and focus both in frame 900 compose the totals once; coming
    // back to the screen in frame 1500 composes them again, which picks up changes made while the
    // canvas was off.
    _wearShownFrame = -1;
    if (!fresh) RefreshEquipWearItem();
}

void EquipView::OnBlur() {
    // Losing focus is not enough to hide the models: while the canvas stays enabled the screen can
    // still be seen, so they stay too.
    if (const auto& c = controller(); c.IsAlive() && c->HeroAniCtrl.IsAlive() && !CanvasEnabled())
        ShowDisplays(false);
}

void EquipView::OnDestroy() {
    ResManager::Unload(kAtlas);
    _timer.Cancel();
    _timer = {};
}

bool EquipView::CanvasEnabled() const {
    const auto& c = controller();
    // A controller without a canvas counts as enabled. A dead controller gives false, and
    // RefreshEquipWearItem relies on that as its check before it touches the widgets.
    return c.IsAlive() && (!c->canvas.IsAlive() || c->canvas->enabled());
}

void EquipView::ShowDisplays(bool shown) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const EquipModelDisplays& d = EquipModelDisplays::Instance();
    // One hook serves both the hero and artifact roots. Unset, it leaves them as they are, while
    // the pet below is still switched directly.
    if (d.SetShown) {
        d.SetShown(c->HeroAniCtrl, shown);
        d.SetShown(c->ArtifactModelCtrl, shown);
    }
    if (c->PetAniCtrl.IsAlive()) c->PetAniCtrl->gameObject()->SetActive(shown);
}

void EquipView::EquipSuitDropDownChang(int index) {
    // _suitIndex is not changed here, because the choice is still just a request. With suit 0
    // shown and 2 picked, a refusal leaves the model at 0 and ShowSelectedSuit puts the selector
    // back. Both outcomes can use the same callback since it rereads the model.
    if (index == _suitIndex) return;
    // The selector shows the suit the server selected, or the old one when it refused.
    if (EquipSystem* s = System())
        s->SetSelectEquipSuitIndex(index, BindWeak(this, [](EquipView& v) { v.ShowSelectedSuit(); }),
                                   BindWeak(this, [](EquipView& v) { v.ShowSelectedSuit(); }));
}

void EquipView::ShowSelectedSuit() {
    const EquipModel* m = Model();
    // Written before the selector is touched, so EquipSuitDropDownChang compares against the suit
    // on display. The value is set without notifying, which keeps this from passing as a player's
    // choice.
    _suitIndex = m ? m->SelectEquipSuitIndex : 0;
    if (const auto& c = controller(); c.IsAlive() && c->EquipSuitDropDown.IsAlive())
        c->EquipSuitDropDown->SetValueWithoutNotify(_suitIndex);
}

void EquipView::RefreshAll() {
    const auto& c = controller();
    const EquipModel* m = Model();
    const EquipSystem* s = System();
    if (!c.IsAlive() || !m || !s) return;
    SetText(c->EquipResonanceLevelTxt, Vell::Lang::StringFormat::Format("Lv：{0}", m->GetResonanceLevel()));
    SetText(c->LockEquipResonanceTip,
            Vell::Lang::StringFormat::Format("通关第{0}章解锁", m->EquipResonanceUnlockChapterID));
    SetText(c->HeroName, BattleHeroName());
    const bool resonance =
        s->Hooks.PassHighestChapter && s->Hooks.PassHighestChapter() >= m->EquipResonanceUnlockChapterID;
    // The two buttons exclude each other. With an unlock chapter of 5, having passed 5 shows the
    // open one and having passed 4 the locked one. An unset chapter hook counts as locked.
    SetShown(c->EquipResonanceBtn, resonance);
    SetShown(c->LockEquipResonanceBtn, !resonance);
    RefreshEquipBag();
    RefreshEquipWearItem();
}

void EquipView::RefreshEquipBag() {
    const auto& c = controller();
    const EquipModel* m = Model();
    const EquipSystem* s = System();
    if (!c.IsAlive() || !m || !s) return;
    std::vector<EquipItemPtr> bag = s->GetAllEquipItemDataBySort();
    // The sorted list also holds worn pieces, which have their own slots on this screen. Erasing
    // keeps the order of the rest.
    std::erase_if(bag, [](const EquipItemPtr& p) { return !p || p->IsWear; });
    if (c->EquipBagViewGrid.IsAlive()) c->EquipBagViewGrid->SetItems(std::move(bag));
    const std::int32_t limit = s->Hooks.EquipContentLimit ? s->Hooks.EquipContentLimit() : 0;
    // The count comes from the model, not from the list just built, and the limit reads 0 when its
    // hook is unset.
    SetText(c->BagTipTxt, Vell::Lang::StringFormat::Format("{0}/{1}", m->GetEquipCountByBag(), limit));
}

void EquipView::RefreshEquipWearItem() {
    // Skipping here while hidden also holds back the change display, so a gain is not shown on a
    // screen nobody sees. OnFocus catches up later.
    if (!CanvasEnabled()) return;
    const auto& c = controller();
    const EquipModel* m = Model();
    EquipSystem* s = System();
    if (!m || !s) return;
    const auto suit = m->GetSelectEquipSuit();
    for (std::size_t i = 0; i < _equipWearItems.size(); ++i) {
        // Starts null for each slot, so a part the suit lacks is refreshed as empty instead of
        // keeping the piece drawn before.
        EquipItemPtr piece;
        if (suit)
            if (const auto it = suit->find(static_cast<std::int32_t>(i)); it != suit->end())
                piece = it->second;
        _equipWearItems[i]->OnRefresh(piece);
    }
    // Composed once: the change is taken against the totals shown.
    const auto totals = Common::AttributeComposer(GameArchitecture::Interface()).FinalAttackAndHp();
    SetText(c->AttackValue, StaticHelper::LongFormat(totals.first, false, false));
    SetText(c->HpValue, StaticHelper::LongFormat(totals.second, false, false));
    const auto [da, dh] = s->GetValueChange(totals);
    // Returning here leaves an earlier change on display to run out its time; a refresh that
    // alters nothing neither hides nor restarts it.
    if (da == 0 && dh == 0) return;
    ShowChange(da, dh);
}

void EquipView::ShowChange(std::int64_t da, std::int64_t dh) {
    const auto& c = controller();
    const auto show = [](std::int64_t d, const Vell::Ref<Vell::GameObject>& group,
                         const Vell::Ref<Vell::GameObject>& high, const Vell::Ref<Vell::GameObject>& low,
                         const Vell::Ref<Vell::UI::Text>& text) {
        // A zero hides the group, which matters when the last change had shown it. With 150 attack
        // and 0 HP, the attack group appears and an HP group left from before goes away.
        SetShown(group, d != 0);
        if (d == 0) return;
        SetShown(high, d > 0);
        SetShown(low, d < 0);
        // The magnitude goes through single precision, as the totals do.
        const auto magnitude = static_cast<std::int64_t>(std::fabs(static_cast<float>(d)));
        // The sign is added by hand because the magnitude has lost it. Single precision can round
        // large values: -16777217 becomes 16777216 and is shown with a minus.
        SetText(text, (d > 0 ? "+" : "-") + StaticHelper::LongFormat(magnitude));
        if (text.IsAlive()) text->color(d > 0 ? kRise : kFall);
    };
    show(da, c->ValueChangeAttackGme, c->ValueChangeAttackHighGme, c->ValueChangeAttackLowGme,
         c->ValueChangeAttackTxt);
    show(dh, c->ValueChangeHpGme, c->ValueChangeHpHighGme, c->ValueChangeHpLowGme, c->ValueChangeHpTxt);
    // One change display at a time: the last one is ended, not left paused.
    _timer.Cancel();
    // Restarted for each change, so a new one gets its full time even if it arrives just before
    // the last would have ended.
    _changeShownFor = 0.0f;
    // The view stores the timer, so a strong pointer in the timer's callback would keep the view
    // alive through its own member.
    const std::weak_ptr<EquipView> weak = std::static_pointer_cast<EquipView>(shared_from_this());
    const Vell::Ref<EquipViewController> owner = c;
    // There is no completion callback and the interval is zero; the update below does the counting
    // and ends the loop itself.
    _timer = Vell::Timer::Start(0.0f, {},
                                Vell::TimerSettings()
                                    .Loop()
                                    .OnUpdate([weak](float) {
                                        const auto self = weak.lock();
                                        // Time counts just while the canvas is enabled. Two
                                        // seconds in view, five hidden and one more in view hide
                                        // the change after about eight seconds, not three.
                                        if (!self || !self->CanvasEnabled()) return;
                                        self->_changeShownFor += Vell::Time::deltaTime;
                                        if (self->_changeShownFor < kChangeShownSeconds) return;
                                        const auto& ctrl = self->controller();
                                        SetShown(ctrl->ValueChangeAttackGme, false);
                                        SetShown(ctrl->ValueChangeHpGme, false);
                                        self->_timer.Cancel();
                                    })
                                    .OwnedBy({this, [owner] { return owner.IsAlive(); }}));
}

void EquipView::SetHeroModel() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The name goes with the model, so another battle hero never stands under the last one's name.
    SetText(c->HeroName, BattleHeroName());
    // The hook is optional: unset, the name above still changes and no model is drawn.
    if (const auto& show = EquipModelDisplays::Instance().ShowBattleHero; show) show(c->HeroAniCtrl);
}

void EquipView::SetPetModel() {
    const auto& c = controller();
    if (const auto& show = EquipModelDisplays::Instance().ShowBattleArtifact; show && c.IsAlive())
        show(c->ArtifactModelCtrl);
}

void EquipView::ShowArtifact() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->ArtifactBtn.IsAlive()) return;
    const Vell::Ref<Vell::Graphic> image = c->ArtifactBtn->targetGraphic;
    // While locked, the button is greyed and returns before SetPetModel, so no artifact model is
    // requested.
    if (!ArtifactUnlocked()) {
        if (!image.IsAlive()) return;
        ResManager::LoadAssetAsync<Vell::Material>("UIGreyMat", [image](Vell::Ref<Vell::Material> material) {
            // The load can finish after the screen has gone, so the button's graphic is checked
            // again here. The callback holds that graphic and not the view.
            if (image.IsAlive() && material.IsAlive()) image->material = material;
        });
        return;
    }
    // Clearing the material removes the grey left by an earlier show, when the feature was still
    // locked.
    if (image.IsAlive()) image->material = {};
    SetPetModel();
}

}  // namespace App::Runtime::Equipment
