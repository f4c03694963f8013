/*
 * Draws a piece's jewel slots as filled, open or locked and sends the remove requests, while
 * adding or changing a jewel goes through the jewel bag. OnCreate makes the slot widgets, gives
 * each slot its unlock text and binds buttons after the slot list is complete. From then on,
 * showing the tab, switching the piece and the wear, unwear and level-star events all end in
 * RefreshView, which pushes fresh model data into each slot. The slots remember the last jewel
 * uid, so the socketing effect plays just for a slot whose jewel is new.
 */
#include "App/Runtime/Equipment/Views/EquipJewelView.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/Views/EquipForgWidgets.h"
#include "App/Runtime/Equipment/Views/EquipJewelBagView.h"
#include "App/Runtime/Equipment/Views/EquipViewTexts.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using namespace EquipViewTexts;
using Forg::ChildAs;
using Forg::SetText;

constexpr auto System = &SystemOf<EquipSystem>;
constexpr auto Model = &ModelOf<EquipModel>;

// An installed hook on the system takes the message; otherwise, or with no system, it goes to the
// common toast.
void Toast(const std::string& text) {
    if (auto* system = System(); system && system->Hooks.Toast)
        system->Hooks.Toast(text);
    else
        StaticHelper::ShowToast(text);
}

// Uses the same filter as the bag's list: unworn, with a config row, and of the piece's main
// attribute. Keep the two in step, or the red dot and the add button could lead to an empty bag. A
// null model or piece gives false.
bool HasFreeJewel(const EquipModel* model, const EquipItemData* piece) {
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    if (model == nullptr || cfg == nullptr) return false;
    for (const auto& jewel : model->GetJewelDatas()) {
        const auto* row = jewel && !jewel->IsWear ? jewel->GetCfg() : nullptr;
        if (row && row->AttrType == cfg->MainAttrType) return true;
    }
    return false;
}

}  // namespace

ORU_REGISTER_VIEW(EquipJewelView);

// ---- slot

JewelWearItem::JewelWearItem(const Vell::Ref<Vell::Transform>& root, std::string tipStr, std::int32_t index)
    : _root(root), _tipStr(std::move(tipStr)), _index(index) {
    _infoGme = ChildObject(root, "Info");
    const auto info = Child(root, "Info");
    _jewelQualityBg = ChildAs<Vell::Image>(info, "item/BG");
    _jewelIcon = ChildAs<Vell::Image>(info, "item/Icon");
    _jewelName = ChildAs<Vell::UI::Text>(info, "Name");
    _jewelAttr = ChildAs<Vell::UI::Text>(info, "Attr");
    _changeBtn = ChildAs<Vell::Button>(info, "ChangeBtn");
    _removeBtn = ChildAs<Vell::Button>(info, "RemoveBtn");
    _animation = ChildObject(info, "Effect");
    _nullGme = ChildObject(root, "Null");
    _addBnt = ChildAs<Vell::Button>(Child(root, "Null"), "AddBtn");
    _lockGme = ChildObject(root, "Lock");
    _lockTipBtn = ChildAs<Vell::Button>(Child(root, "Lock"), "LockBtn");
    _tiptext = ChildAs<Vell::UI::Text>(Child(root, "Lock"), "UnlockTip");
    _redDotTip = ChildObject(root, "RedDotTip");
    // The lock text is fixed for the slot's life, so it is written once here and not in
    // RefreshView.
    SetText(_tiptext, _tipStr);
    SetShown(_animation, false);
}

void JewelWearItem::Bind() {
    // The tab keeps its slots for the life of their widgets.
    StaticHelper::BtnAddlistener(_lockTipBtn, [this] { Toast(_tipStr + "！"); });
    // Changing and adding share one path: the bag gets the slot index either way.
    StaticHelper::BtnAddlistener(_changeBtn, [this] { OpenBag(); });
    StaticHelper::BtnAddlistener(_addBnt, [this] { OpenBag(); });
    StaticHelper::BtnAddlistener(_removeBtn, [this] {
        // An empty slot has _jewelUid 0, which must not be sent as a jewel.
        if (!_hasJewel) return;
        if (auto* system = System()) system->UnWearEquipJewel(_jewelUid, _equipPartType);
    });
}

void JewelWearItem::RefreshView(const EquipJewelData* jewel, bool isCanWear, const EquipItemPtr& piece,
                                cfg::item::EquipPartType partType, bool isWear) {
    // Must be worked out before the next two lines overwrite the remembered jewel. After a wear
    // event, a slot going from uid 5 to uid 8, or from empty to 8, plays the effect; a slot that
    // still holds 5 does not, though it is refreshed by the same event.
    const bool play = jewel && isWear && (!_hasJewel || jewel->Uid != _jewelUid);
    _hasJewel = jewel != nullptr;
    _jewelUid = jewel ? jewel->Uid : 0;
    _equipItemData = piece;
    _equipPartType = partType;
    // Exactly one of the three panels is shown. A jewel wins over the lock, so a filled slot stays
    // visible even when the current piece would not open it.
    SetShown(_infoGme, jewel != nullptr);
    SetShown(_nullGme, isCanWear && jewel == nullptr);
    SetShown(_lockGme, jewel == nullptr && !isCanWear);
    SetShown(_redDotTip, isCanWear && jewel == nullptr && HasFreeJewel(Model(), piece.get()));
    if (const auto* row = jewel ? jewel->GetCfg() : nullptr) {
        SetJewelSprites(*row, _jewelQualityBg, _jewelIcon);
        SetText(_jewelName, JewelName(*row));
        SetColor(_jewelName, JewelNameColor(*row));
        SetText(_jewelAttr, JewelAttrText(*row));
    }
    // Any refresh that brings no new jewel hides the effect, even one still playing.
    if (play)
        Forg::PlayOnce(_animation, "PGFX_203");
    else
        SetShown(_animation, false);
}

void JewelWearItem::OpenBag() {
    // This is false for a null piece too, so _equipItemData can be dereferenced below.
    if (!HasFreeJewel(Model(), _equipItemData.get())) {
        Toast("没有可以镶嵌的宝石！");
        return;
    }
    auto p = std::make_shared<EquipJewelBagViewParams>();
    p->EquipUid = _equipItemData->Uid;
    p->Index = _index;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(EquipJewelBagView), p).Forget();
}

// Reads the state back from the widgets rather than from stored data; Lock is also the answer when
// neither other panel is alive and active.
JewelWearItem::State JewelWearItem::Shown() const {
    if (_infoGme.IsAlive() && _infoGme->activeSelf()) return State::Info;
    if (_nullGme.IsAlive() && _nullGme->activeSelf()) return State::Null;
    return State::Lock;
}

bool JewelWearItem::RedDotShown() const {
    return _redDotTip.IsAlive() && _redDotTip->activeSelf();
}

bool JewelWearItem::Playing() const {
    return _animation.IsAlive() && _animation->activeSelf();
}

// ---- tab

void EquipJewelView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    _equipModel = Model();
    _equipSystem = System();
    // A dead card yields an empty button reference instead of being dereferenced.
    StaticHelper::BtnAddlistener(
        c->EquipInfoItem.IsAlive() ? c->EquipInfoItem->TipBtn : Vell::Ref<Vell::Button>(),
        BindWeak(this, [](EquipJewelView& v) { v.TipbtnOnclick(); }));
    _jewelCount = _equipModel ? _equipModel->WearJewelMaxCount : 0;
    StaticHelper::SetTranChild(c->WearJewelRoot, _jewelCount);
    const auto owner = c->gameObject();
    // Builds a handler for any event type with the wear flag fixed. Only WearEquipJewelEvent
    // passes true, so removing a jewel or raising a star never starts the effect.
    const auto refresh = [](bool wear) {
        return [wear](EquipJewelView& v, const auto&) { v.RefreshView(wear); };
    };
    RegisterUntilDestroyed<WearEquipJewelEvent>(owner, BindWeak(this, refresh(true)));
    RegisterUntilDestroyed<UnWearEquipJewelEvent>(owner, BindWeak(this, refresh(false)));
    RegisterUntilDestroyed<EquipLevelStarEvent>(owner, BindWeak(this, refresh(false)));
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<ChangeForgEquipEvent>(
            BindWeak(this, [](EquipJewelView& v, const ChangeForgEquipEvent& e) { v.ChangeEquipData(e); })),
        owner);
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* conditions = t ? t->EquipJewelWearCondition() : nullptr;
    _jewelWearItems.clear();
    // Clamped at 0, since a negative count cast to size_t would ask for a huge reserve.
    _jewelWearItems.reserve(static_cast<std::size_t>(std::max(_jewelCount, 0)));
    // childCount is checked as well, so there is never a slot without a widget behind it.
    for (std::int32_t i = 0;
         i < _jewelCount && c->WearJewelRoot.IsAlive() && i < c->WearJewelRoot->childCount(); ++i) {
        std::string tip;
        // The config counts slots from 1 and the code from 0: slot index 0 asks for the step of
        // slot 1.
        if (const auto step = conditions ? cfg::Rules::JewelSlotLabelStep(*conditions, i + 1) : std::nullopt)
            tip = Vell::Lang::StringFormat::Format("需要装备{0}阶解锁", *step);
        if (tip.empty()) {
            Vell::Log::Error(Vell::Lang::StringFormat::Format(
                "equipment: no EquipJewelWearCondition row opens jewel slot {0}", i + 1));
            tip = "未开放";
        }
        _jewelWearItems.emplace_back(c->WearJewelRoot->GetChild(i), std::move(tip), i);
    }
    // Bound once the list no longer moves.
    for (auto& slot : _jewelWearItems) slot.Bind();
}

void EquipJewelView::OnShow() {
    UIView::OnShow();
    const auto p = std::dynamic_pointer_cast<EquipJewelViewParams>(Param);
    _equipItemData = p ? p->equipItemData : nullptr;
    RefreshView(false);
    const auto& c = controller();
    if (c.IsAlive() && c->JewelScrollRect.IsAlive()) c->JewelScrollRect->verticalNormalizedPosition(1.0f);
}

void EquipJewelView::ChangeEquipData(const ChangeForgEquipEvent& e) {
    // Looked up again by uid so that the tab holds the model's record and not the event's; an
    // unknown piece empties the tab.
    _equipItemData =
        e.equipItemData && _equipModel ? _equipModel->GetEquipItemData(e.equipItemData->Uid) : nullptr;
    RefreshView(false);
}

void EquipJewelView::TipbtnOnclick() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t && t->Vertical()) StaticHelper::ShowRuleView(std::string(t->Vertical()->EquipJewelRule()));
}

void EquipJewelView::RefreshView(bool isWearEvent) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->EquipInfoItem.IsAlive() && _equipItemData) c->EquipInfoItem->RefreshView(*_equipItemData);
    const auto* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    const EquipPartData* part = cfg && _equipModel ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
    // Slots are refreshed even without a piece: each then gets no jewel and cannot be worn, so it
    // shows as locked. With WearJewelCount 2, indexes 0 and 1 are open and index 2 is locked
    // unless it already holds a jewel.
    for (std::size_t i = 0; i < _jewelWearItems.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        _jewelWearItems[i].RefreshView(
            part ? part->GetJewelDataByIndex(index) : nullptr, cfg && index < cfg->WearJewelCount,
            _equipItemData, part ? part->PartType : cfg::item::EquipPartType::PartOne, isWearEvent);
    }
}

}  // namespace App::Runtime::Equipment
