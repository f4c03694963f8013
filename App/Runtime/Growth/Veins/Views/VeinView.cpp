/*
 * Runs the main vein screen: it draws the model's state, sends punch commands and plays the punch
 * result. OnCreate wires buttons and events, and each event redraws just the parts it affects. A
 * successful punch starts a chain from StartPunchAnimation through PlayStage and OnStageComplete,
 * one stage per quality row, to FinishPunch, which redraws and then opens the tips or sends the
 * next automatic punch. Slots are drawn in a second chain that waits for each effect to load. Both
 * chains carry a serial number, so a callback from a replaced run is ignored.
 */
#include "App/Runtime/Growth/Veins/Views/VeinView.h"

#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Veins/VeinCommands.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "App/Runtime/Growth/Veins/Views/AutoPunchHoleSettingView.h"
#include "App/Runtime/Growth/Veins/Views/PubicRegionViews.h"
#include "App/Runtime/Growth/Veins/Views/VeinGiftViews.h"
#include "App/Runtime/Growth/Veins/Views/VeinRealmViews.h"
#include "App/Runtime/Growth/Veins/Views/VeinTipsView.h"
#include "App/Runtime/Growth/Veins/Views/VeinViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/Convert.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {
namespace {

using Common::ItemManager;
using Oru::Core::UI::UIManager;
using namespace VeinViews;

constexpr const char* kExpEffect = "VeinExpEffect";
constexpr const char* kPunchButtonEffect = "VeinPunchBtnEffect";
constexpr const char* kPromoteEffect = "VeinRealmBtnEffect";

template <class V>
void Open(std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
    UIManager::Instance()->OpenView(typeid(V), std::move(param)).Forget();
}

// Either side may be null: a slot click passes only the dressed vein, and a pending vein may have
// no dressed counterpart to compare with.
void OpenTips(VeinPtr current, VeinPtr pending) {
    auto p = std::make_shared<VeinTipsParam>();
    p->CurrVeinData = std::move(current);
    p->NewVeinData = std::move(pending);
    Open<VeinTipsView>(p);
}

// Null while the tables are absent. Callers then take the unlock level as 0, which leaves
// automatic punching open.
const cfg::Vertical* Vertical() {
    const cfg::Tables* t = Tables();
    return t ? t->Vertical() : nullptr;
}

// Loads a skeleton at an address and plays one animation once it is there;
// `loaded` hears the end of the load, whether it succeeded or not.
void LoadEffect(const Vell::Ref<Vell::GameObject>& node, const std::string& address,
                const std::string& animation, bool loop, std::function<void()> loaded) {
    const auto skeleton = Effect(node);
    // With nothing to load, the callback still runs, and at once, so the slot chain in RefreshSlot
    // moves on instead of stopping here. Unlike in PlayEffect, the callback is called without a
    // check and must not be empty.
    if (!skeleton.IsAlive() || address.empty()) {
        loaded();
        return;
    }
    skeleton->SetData(address, [skeleton, animation, loop, loaded = std::move(loaded)](bool ok) {
        if (ok) Play(skeleton, animation, loop);
        loaded();
    });
}

// Loads a skeleton at an address (again each time, the asset is cached) and
// plays one animation once it is there; `done` hears the entry's completion.
void PlayEffect(const Vell::Ref<Vell::GameObject>& node, const std::string& address,
                const std::string& animation, bool loop, std::function<void()> done = {}) {
    const auto skeleton = Effect(node);
    // An effect that cannot play counts as finished. The punch climb relies on this: a quality row
    // with an empty address is passed over at once rather than leaving the punch open.
    if (!skeleton.IsAlive() || address.empty()) {
        if (done) done();
        return;
    }
    skeleton->SetData(address, [skeleton, animation, loop, done = std::move(done)](bool loaded) {
        // Play returning true means that track 0 has just been given an entry, which is what
        // allows GetCurrent(0) to be read below without a check.
        if (!loaded || !Play(skeleton, animation, loop)) {
            if (done) done();
            return;
        }
        // The next step reloads this skeleton, which must not happen inside its own animation's callback.
        if (done)
            skeleton->animationState()->GetCurrent(0)->Complete.Add(
                [done](Vell::TrackEntry&) { Vell::Timer::Start(0.0f, done); });
    });
}

}  // namespace

ORU_REGISTER_VIEW(VeinView);

void VeinView::OnCreate() {
    UIView::OnCreate();
    _veinModel = Model();
    _veinSystem = System();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](VeinView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->PunchHoleBtn, BindWeak(this, [](VeinView& v) { v.OnPunchHole(); }));
    StaticHelper::BtnAddlistener(c->AdditionalVeinBtn,
                                 BindWeak(this, [](VeinView& v) { v.OpenPendingTips(); }));
    StaticHelper::BtnAddlistener(c->UpRealmBtn, [] { Open<VeinRealmView>(); });
    StaticHelper::BtnAddlistener(c->AutoPunchBtn, BindWeak(this, [](VeinView& view) {
        const VeinModel* m = view._veinModel;
        const cfg::Vertical* v = Vertical();
        // The setting opens from the unlock level upward: with 10 in the table, level 9 gets the
        // toast and level 10 the view. RefreshInfo shows the lock by the same comparison, so the
        // two must change together.
        const std::int32_t unlock = v ? v->UnlockAutoPunchVeinLevel() : 0;
        if (m && m->VeinLevel < unlock)
            return Toast(Vell::Lang::StringFormat::Format("经脉等级达到{0}级后解锁", unlock));
        Open<AutoPunchHoleSettingView>();
    }));
    StaticHelper::BtnAddlistener(c->PubicRegionBtn, [] { Open<PubicRegionView>(); });
    StaticHelper::BtnAddlistener(c->GiftBtn, [] { Open<VeinGiftView>(); });
    StaticHelper::BtnAddlistener(c->GrowthFundBtn, [] { Open<VeinGrowthFundView>(); });
    // Both conditions must hold for the two paid entries to show. They are read once here, so a
    // later change shows only when the view is created again.
    const bool paying = StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed();
    SetShown(c->GiftBtn, paying);
    SetShown(c->GrowthFundBtn, paying);
    // Hidden until StartPunchAnimation shows them for the first punch.
    for (const auto& effect : {c->ExpEffect, c->PunchEffect, c->PunchBtnEffect}) SetShown(effect, false);

    const auto owner = c->gameObject();
    RegisterUntilDestroyed<SuccessPunchHoleEvent>(
        owner, BindWeak(this, [](VeinView& v, const SuccessPunchHoleEvent& e) { v.StartPunchAnimation(e); }));
    // A manual punch that never left or was refused would otherwise leave the control inert.
    RegisterUntilDestroyed<PunchHoleFailedEvent>(
        owner,
        BindWeak(this, [](VeinView& v, const PunchHoleFailedEvent&) { v._isOpeningPunchHole = false; }));
    // Dressing moves a vein between the pending place and a slot and changes the totals, so all
    // three parts are redrawn. The realm does not depend on it.
    RegisterUntilDestroyed<DressVeinEvent>(owner, BindWeak(this, [](VeinView& v, const DressVeinEvent&) {
                                               v.RefreshSlots();
                                               v.RefreshAdditional();
                                               v.RefreshInfo();
                                           }));
    RegisterUntilDestroyed<DecomposeVeinEvent>(
        owner, BindWeak(this, [](VeinView& v, const DecomposeVeinEvent&) { v.RefreshAdditional(); }));
    RegisterUntilDestroyed<SuccessPromoteRealmEvent>(
        owner, BindWeak(this, [](VeinView& v, const SuccessPromoteRealmEvent&) {
            v.RefreshRealm();
            v.RefreshInfo();
        }));
    RegisterUntilDestroyed<SuccessUpPubicLevelEvent>(
        owner, BindWeak(this, [](VeinView& v, const SuccessUpPubicLevelEvent&) { v.RefreshInfo(); }));
    // Uses nothing of the view, so it needs no weak binding. An unknown item id gives a toast with
    // the number alone, such as "+5".
    RegisterUntilDestroyed<GetDecomposeVeinRewardEvent>(owner, [](const GetDecomposeVeinRewardEvent& e) {
        const cfg::Items::ItemCfg* item = ItemManager::Instance()->GetItemCfg(e.Id);
        Toast(Vell::Lang::StringFormat::Format("{0}+{1}", item ? std::string(item->Name) : std::string(),
                                               e.Num));
    });
    // Kept in a field because OnDestroy must hand the same listener back to unregister it. The
    // events above are tied to the owner object instead.
    _costListener = BindWeak(this, [](VeinView& v, std::int64_t count) { v.RefreshCost(count); });
    ItemManager::Instance()->RegisterOnValueChangedWithInitValue(Common::ItemFlag::JLMedicine, _costListener);
}

// Redraws what comes from the model. The cost is left out, as its listener keeps it up to date.
void VeinView::OnShow() {
    UIView::OnShow();
    RefreshRealm();
    RefreshSlots();
    RefreshAdditional();
    RefreshInfo();
}

void VeinView::OnClose() {
    // A punch still under way must not leave the button blocked when the screen is shown again.
    _isOpeningPunchHole = false;
    StopAuto();
    UIView::OnClose();
}

void VeinView::OnDestroy() {
    // Gone without a close (a scene change): the automatic punching ends with it.
    StopAuto();
    ItemManager::Instance()->UnRegisterOnValueChanged(Common::ItemFlag::JLMedicine, _costListener);
    UIView::OnDestroy();
}

void VeinView::StopAuto() {
    GameArchitecture::Interface().SendCommand(SetOpenAutoPunchHoleStateCommand(false));
}

// Handles a manual punch. The click is ignored while automatic punching runs or while an earlier
// manual punch is unresolved. FinishPunch, the failure event and OnClose are what free the button
// again.
void VeinView::OnPunchHole() {
    const VeinSystem* s = _veinSystem;
    const VeinModel* m = _veinModel;
    if (!s || !m || s->IsOpeningAutoPunchHole || _isOpeningPunchHole) return;
    // A pending vein has to be decided on first, so the click reopens its tips and no punch is
    // sent.
    if (m->AdditionalVein) return OpenPendingTips();
    // Set before the command goes out: if the failure event fired inside the send, setting it
    // afterwards would block the button for good.
    _isOpeningPunchHole = true;
    GameArchitecture::Interface().SendCommand(PunchHoleCommand(false));
}

void VeinView::OpenPendingTips() {
    const VeinModel* m = _veinModel;
    if (!m || !m->AdditionalVein) return;
    const cfg::VeinCfg* row = m->AdditionalVein->Cfg;
    // The pending vein's type picks the dressed one to compare with. Without a config row there is
    // no type, and the pending vein is shown alone.
    OpenTips(row ? m->GetVeinDataByType(row->VeinType) : nullptr, m->AdditionalVein);
}

void VeinView::RefreshRealm() {
    const auto& c = controller();
    const VeinModel* m = _veinModel;
    const VeinSystem* s = _veinSystem;
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !m || !s || !t || !t->VeinRealm()) return;
    if (const cfg::VeinRealmCfg* realm = t->VeinRealm()->GetOrDefault(m->RealmLevel))
        StaticHelper::SetImageSpriteByRes(c->RealmName, realm->Atlas, realm->Icon);
    // Meeting the promotion condition is not enough: at the top realm there is nothing to promote
    // to, so the button effect stays hidden.
    const bool promotable = s->IsFullRealmPromoteCondition() && !s->IsRealmFullLevel();
    SetShown(c->UpRealmEffect, promotable);
    if (promotable) PlayEffect(c->UpRealmEffect, kPromoteEffect, kPromoteAnimation, true);
}

void VeinView::RefreshSlots() {
    // Raising the serial ends a chain that is still waiting. If refresh 4 waits on slot 3 when
    // refresh 5 starts, its callback finds 5 and stops, while the new chain begins again at slot
    // 0.
    RefreshSlot(0, ++_slotsSerial);
}

// Draws slots in a loop until one needs an effect, then returns and lets the load callback call it
// again for the next slot. With slots 0 and 1 empty and 2 dressed, the first call draws 0, 1 and
// 2, and the callback resumes at 3. When LoadEffect calls back at once the calls nest, but no
// deeper than the slot count.
void VeinView::RefreshSlot(int i, int serial) {
    const auto& c = controller();
    const VeinModel* m = _veinModel;
    const cfg::Tables* t = Tables();
    if (serial != _slotsSerial || !c.IsAlive() || !m || !t || !c->VeinGroup.IsAlive()) return;
    for (; i < 8 && i < c->VeinGroup->childCount(); ++i) {
        // The child index is used as the vein type, so the children of VeinGroup must stand in the
        // order of the enum values.
        const auto type = static_cast<cfg::VeinType>(i);
        const Vell::Ref<Vell::Transform> slot = c->VeinGroup->GetChild(i);
        const auto find = [&slot](const char* path) {
            const auto n = slot->Find(path);
            return n.IsSet() ? n->gameObject() : Vell::Ref<Vell::GameObject>();
        };
        const auto name = find("Name");
        const auto icon = find("Icon");
        const auto level = find("Level");
        const auto quality = find("Quality");
        const VeinPtr vein = m->GetVeinDataByType(type);
        const cfg::VeinTypeNameCfg* typeName =
            t->VeinTypeName() ? t->VeinTypeName()->GetOrDefault(type) : nullptr;
        if (name.IsSet())
            SetText(name->GetComponent<Vell::UI::Text>(), typeName ? std::string(typeName->TypeName) : "");
        const bool dressed = vein && vein->Cfg;
        // An empty slot keeps its type name but hides the icon, level and quality effect.
        for (const auto& part : {icon, level, quality}) SetShown(part, dressed);
        if (!dressed) continue;
        const cfg::VeinQualityTypeCfg* row = QualityRow(vein->Cfg);
        if (name.IsSet()) SetNameColours(name->GetComponent<Vell::UI::Text>(), row);
        if (icon.IsSet())
            StaticHelper::SetImageSpriteByRes(icon->GetComponent<Vell::Image>(), vein->Cfg->AltasName,
                                              vein->Cfg->Icon);
        if (level.IsSet())
            SetText(level->GetComponent<Vell::UI::Text>(),
                    Vell::Lang::StringFormat::Format("Lv.{0}", vein->Level));
        // The click handler holds its own vein pointer, so it opens the vein this refresh drew.
        // Another vein in the slot reaches it only through a new refresh.
        if (icon.IsSet())
            StaticHelper::BtnAddlistener(icon->GetComponent<Vell::Button>(),
                                         [vein] { OpenTips(vein, nullptr); });
        // Without a quality row there is no effect to wait for, so the loop goes straight on to
        // the next slot.
        if (!row) continue;
        // The next slot waits for this one's effect asset, loaded or not.
        LoadEffect(quality, row->SkeletonName, row->AnimationName, true,
                   BindWeak(this, [next = i + 1, serial](VeinView& v) { v.RefreshSlot(next, serial); }));
        // The callback carries on from here. Continuing the loop as well would draw the later
        // slots twice and start their loads together.
        return;
    }
}

void VeinView::RefreshAdditional() {
    const auto& c = controller();
    const VeinModel* m = _veinModel;
    if (!c.IsAlive() || !m) return;
    const VeinPtr pending = m->AdditionalVein;
    SetShown(c->AdditionalVeinTrans, pending != nullptr);
    if (!pending || !pending->Cfg) return;
    StaticHelper::SetImageSpriteByRes(c->AdditionalVeinIcon, pending->Cfg->AltasName, pending->Cfg->Icon);
    if (const cfg::VeinQualityTypeCfg* row = QualityRow(pending->Cfg))
        PlayEffect(c->AdditionalVeinEffect, row->SkeletonName, row->AnimationName, true);
}

void VeinView::RefreshInfo() {
    const auto& c = controller();
    const VeinModel* m = _veinModel;
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !m || !t) return;
    SetText(c->VeinLevel, std::to_string(m->VeinLevel));
    const cfg::VeinLevelCfg* level = t->VeinLevel() ? t->VeinLevel()->GetOrDefault(m->VeinLevel) : nullptr;
    // A level without a config row shows 0 as the need, for example "30/0" instead of "30/120".
    SetText(c->VeinExp,
            Vell::Lang::StringFormat::Format("{0}/{1}", m->VeinExp, level ? level->NeedExpValue : 0));
    if (c->VeinProgress.IsAlive()) c->VeinProgress->fillAmount(cfg::Rules::VeinExpFill(m->VeinExp, level));
    RefreshAttrs(c->MainAttrs, true);
    RefreshAttrs(c->SecondaryAttrs, false);
    SetText(c->PubicReginLevel, Vell::Lang::StringFormat::Format("Lv.{0}", m->PubicRegionLevel));
    const cfg::Vertical* v = Vertical();
    SetShown(c->AutoPunchLock, m->VeinLevel < (v ? v->UnlockAutoPunchVeinLevel() : 0));
}

// Fills one of the two attribute lists in two passes over the same table: the first counts the
// rows of the wanted kind to size the list, the second writes them. With 10 rows of which 4 are
// main, the main list asks for 4 children and the secondary one for 6.
void VeinView::RefreshAttrs(const Vell::Ref<Vell::Transform>& parent, bool isMain) {
    const VeinSystem* s = _veinSystem;
    const cfg::Tables* t = Tables();
    if (!parent.IsAlive() || !s || !t || !t->VeinRandomAttrType()) return;
    int n = 0;
    for (const auto* row : t->VeinRandomAttrType()->DataList()) n += row->IsMainAttr == isMain ? 1 : 0;
    StaticHelper::SetTranChild(parent, n);
    int i = 0;
    for (const auto* row : t->VeinRandomAttrType()->DataList()) {
        // The child index moves only on matching rows, so the items stay packed from 0. The bound
        // check covers a parent that ended up with fewer children than asked for.
        if (row->IsMainAttr != isMain || i >= parent->childCount()) continue;
        const Vell::Ref<Vell::Transform> item = parent->GetChild(i++);
        const double total = s->GetVeinAttrTotalValueByType(row->AttrType);
        if (const auto name = item->Find("Name"); name.IsSet())
            SetText(name->gameObject()->GetComponent<Vell::UI::Text>(), std::string(row->Name));
        if (const auto value = item->Find("Value"); value.IsSet())
            SetText(value->gameObject()->GetComponent<Vell::UI::Text>(),
                    // Summed from server values: a total past the 64-bit range must not be a plain cast.
                    cfg::Rules::VeinAttrText(isMain, Vell::Lang::Convert::CastToInt64(total)));
    }
}

// The number shown is the count held, as the listener passes it, and not the price of a punch. The
// icon comes from row 1 of the rate table while the count follows the JLMedicine item, so the two
// agree only while that row names the same item.
void VeinView::RefreshCost(std::int64_t count) {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive()) return;
    const cfg::VeinPunchHoleRateCfg* rate =
        t && t->VeinPunchHoleRate() ? t->VeinPunchHoleRate()->GetOrDefault(1) : nullptr;
    if (rate)
        if (const cfg::Items::ItemCfg* item = ItemManager::Instance()->GetItemCfg(rate->Cost.Id))
            Common::ItemCfgEx::SetItemIconSprite(*item, c->CostIcon);
    SetText(c->CostNum, StaticHelper::LongFormat(count, false, false));
}

void VeinView::StartPunchAnimation(const SuccessPunchHoleEvent& e) {
    const VeinModel* m = _veinModel;
    const cfg::VeinCfg* rolled = m ? m->GetVeinCfg(e.NewVeinId) : nullptr;
    // Copied because FinishPunch reads the automatic and decompose flags after the whole
    // animation, long after the event is gone.
    _punch = e;
    // 0 stands for an unknown roll. Unless a row has that quality, the climb then runs through the
    // whole table and ends at its end.
    _targetQuality = rolled ? static_cast<int>(rolled->VeinQuality) : 0;
    _stage = -1;
    // Cuts off the stage callbacks of an earlier punch, and its delayed start if that has not run
    // yet.
    const int serial = ++_punchSerial;
    // One frame later, as the effect widgets settle after the refresh the reply caused.
    std::weak_ptr<UIView> weak = weak_from_this();
    Vell::Timer::Start(0.0f, [weak, serial] {
        const auto v = std::static_pointer_cast<VeinView>(weak.lock());
        if (!v || v->_punchSerial != serial) return;
        const auto& c = v->controller();
        if (!c.IsAlive()) return;
        SetShown(c->ExpEffect, true);
        PlayEffect(c->ExpEffect, kExpEffect, kExpAnimation, false);
        SetShown(c->PunchEffect, true);
        SetShown(c->PunchBtnEffect, true);
        v->_stage = 0;
        v->PlayStage();
    });
}

// Plays the row at the current stage and waits for its completion. If the rolled quality stands
// only in the third row and is not VeinQuality1, stages 0, 1 and 2 play and then the punch
// finishes.
void VeinView::PlayStage() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    const auto* table = t ? t->VeinQualityType() : nullptr;
    // A missing table gives an empty list, so stage 0 is already out of range and the punch
    // finishes at once. FinishPunch still has to run then, since it frees the button and keeps
    // automatic punching going.
    const auto rows = table ? table->DataList() : decltype(table->DataList()){};
    // No row of the rolled quality left to climb to: end rather than run off the list.
    if (!c.IsAlive() || _stage < 0 || static_cast<std::size_t>(_stage) >= rows.size()) return FinishPunch();
    const cfg::VeinQualityTypeCfg* row = rows[static_cast<std::size_t>(_stage)];
    PlayEffect(c->PunchBtnEffect, kPunchButtonEffect, kPunchButtonAnimation, false);
    const int serial = _punchSerial;
    std::weak_ptr<UIView> weak = weak_from_this();
    PlayEffect(c->PunchEffect, row->PunchSkeletonName, row->PunchAnimationName, false, [weak, serial] {
        const auto v = std::static_pointer_cast<VeinView>(weak.lock());
        if (v && v->_punchSerial == serial) v->OnStageComplete();
    });
}

void VeinView::OnStageComplete() {
    const cfg::Tables* t = Tables();
    const auto* table = t ? t->VeinQualityType() : nullptr;
    const auto rows = table ? table->DataList() : decltype(table->DataList()){};
    // The first stage ends the climb only for the lowest quality, whatever the
    // table's first row is; later stages end on the row of the rolled quality.
    const bool last = _stage == 0 ? _targetQuality == static_cast<int>(cfg::VeinTypeQuality::VeinQuality1)
                                  : static_cast<std::size_t>(_stage) >= rows.size() ||
                                        static_cast<int>(rows[static_cast<std::size_t>(_stage)]->VeinQuality) ==
                                            _targetQuality;
    if (last) return FinishPunch();
    // The finished stage's serial is used up here, so a second completion from the same animation
    // is dropped and cannot skip a stage.
    ++_punchSerial;
    ++_stage;
    PlayStage();
}

// Ends a punch in a fixed order: late callbacks are cut off, the screen is redrawn from the model,
// the button is freed, and only then do the tips open or the next punch go out.
void VeinView::FinishPunch() {
    ++_punchSerial;
    _stage = -1;
    RefreshSlots();
    RefreshAdditional();
    RefreshInfo();
    RefreshRealm();
    _isOpeningPunchHole = false;
    const VeinModel* m = _veinModel;
    const VeinSystem* s = _veinSystem;
    // Only an automatic punch whose vein was decomposed goes on to another. A manual punch, or an
    // automatic one that kept its vein, ends here with the time scale set to 1.
    if (!_punch.IsAuto || !_punch.IsDecompose) {
        GameArchitecture::Interface().SendCommand(SetTimeScaleCommand(1));
        // The tips open only over this screen or over tips already there, so they do not cover
        // another view the player has opened meanwhile. The comparison is by name, so renaming
        // either view must be followed here.
        const auto top = UIManager::Instance()->GetTopView();
        const bool onTop = top && (top->Name == "VeinView" || top->Name == "VeinTipsView");
        // Nothing kept (the server decomposed a manual punch's vein): nothing to decide on.
        if (onTop && m && m->AdditionalVein) OpenPendingTips();
        return;
    }
    // The switch is read again because automatic punching may have been stopped while the
    // animation played. Sending from here makes the pace of punching follow the animation.
    if (s && s->IsOpeningAutoPunchHole) GameArchitecture::Interface().SendCommand(PunchHoleCommand(true));
}

}  // namespace App::Runtime::Growth
