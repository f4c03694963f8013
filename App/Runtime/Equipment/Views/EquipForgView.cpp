/*
 * Runs the forge screen: a strip of equipment slots, five tab buttons and the tab view opened
 * beneath them. Open passes the wanted tab and part, OnCreate binds buttons, events and slots, and
 * OnShow fills the slots from the selected suit before it opens the tab. A slot click sends a
 * global ChangeForgEquipEvent, which this view also receives and uses to replace its current
 * piece. That piece goes into the param of the next tab opened and decides the jewel red dot.
 * Level, enhance and star events redraw the strip from the model.
 */
#include "App/Runtime/Equipment/Views/EquipForgView.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/AtlasWait.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/Views/EquipForgWidgets.h"
#include "App/Runtime/Equipment/Views/EquipJewelView.h"
#include "App/Runtime/Equipment/Views/EquipLevelStarView.h"
#include "App/Runtime/Equipment/Views/EquipStrengthView.h"
#include "App/Runtime/Equipment/Views/EquipWashView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Async/Waits.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using Forg::ChildAs;

// Gives an empty reference when the root is gone or the path finds nothing, so a missing child
// does not stop the rest of a slot from being bound.
Vell::Ref<Vell::GameObject> ChildObject(const Vell::Ref<Vell::Transform>& root, const char* path) {
    const auto t = root.IsAlive() ? root->Find(path) : Vell::Ref<Vell::Transform>();
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

// Shifts just the icon inside a tab button; the button keeps its place, which the selection marker
// copies.
void MoveIcon(const Vell::Ref<Vell::Transform>& button, Vell::Vector3 to) {
    if (!button.IsAlive()) return;
    if (const auto icon = button->Find("Icon"); icon.IsSet()) icon->localPosition(to);
}

// Works for any tab param type that has an equipItemData member. A null piece is passed on
// unchanged, so a tab can be opened on an empty slot.
template <class Params>
std::shared_ptr<Oru::Core::UI::UIViewParam> TabParam(const EquipItemPtr& piece) {
    auto p = std::make_shared<Params>();
    p->equipItemData = piece;
    return p;
}

}  // namespace

ORU_REGISTER_VIEW(EquipForgView);

void EquipForgView::Open(EquipForgViewType viewType, cfg::item::EquipPartType partType) {
    auto p = std::make_shared<EquipForgViewParams>();
    p->ViewType = viewType;
    p->PartType = partType;
    // The opening task is not awaited, so callers carry on without waiting for the screen.
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(EquipForgView), p).Forget();
}

Vell::Task<void> EquipForgView::OnPreload() {
    co_await UIView::OnPreload();
    // One that never loads opens the screen without its art, rather than never.
    co_await Common::WaitForSpriteAtlas(Common::ConstantField::EquipForgViewAtlas, "EquipForgView");
}

void EquipForgView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("EquipForgViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](EquipForgView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->StrengthBtn, BindWeak(this, [](EquipForgView& v) {
                                     v.ChangeView(EquipForgViewType::StrengthView);
                                 }));
    StaticHelper::BtnAddlistener(
        c->WashBtn, BindWeak(this, [](EquipForgView& v) { v.ChangeView(EquipForgViewType::WashView); }));
    // The lock buttons raise their own click only while unlocked.
    const std::pair<Vell::Ref<Common::CanShadowed>, EquipForgViewType> locked[] = {
        {c->LevelUpBtn, EquipForgViewType::LevelUpView},
        {c->JewelBtn, EquipForgViewType::JewelView},
        {c->LevelStarBtn, EquipForgViewType::LevelStarView}};
    // The type is copied into each handler because the array is gone by the time a click arrives.
    for (const auto& [btn, type] : locked)
        if (btn.IsAlive())
            StaticHelper::BtnAddlistener(&btn->onClick,
                                         BindWeak(this, [t = type](EquipForgView& v) { v.ChangeView(t); }));

    // Must come before the slot loop below, which copies the model pointer into each slot.
    auto& game = GameArchitecture::Interface();
    _equipModel = game.GetModel<EquipModel>();
    _equipSystem = game.GetSystem<EquipSystem>();

    // The registration is tied to the view's game object, so the handler is dropped when that
    // object is destroyed.
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<ChangeForgEquipEvent>(
            BindWeak(this, [](EquipForgView& v, const ChangeForgEquipEvent& e) { v.ChangeEquipData(e); })),
        c->gameObject());
    // The event type cannot be deduced from an argument, as there is none, so the calls below have
    // to name it through template operator().
    const auto refresh = [this]<class E>() {
        RegisterUntilDestroyed<E>(controller()->gameObject(),
                                  BindWeak(this, [](EquipForgView& v, const E&) { v.RefreshView(); }));
    };
    refresh.template operator()<EquipLevelUpEvent>();
    refresh.template operator()<EquipEnhanceEvent>();
    refresh.template operator()<EquipLevelStarEvent>();
    // Wearing or removing a jewel changes nothing drawn on the strip, so these two events update
    // just the red dot.
    RegisterUntilDestroyed<WearEquipJewelEvent>(
        c->gameObject(),
        BindWeak(this, [](EquipForgView& v, const WearEquipJewelEvent&) { v.ShowJewelReddot(); }));
    RegisterUntilDestroyed<UnWearEquipJewelEvent>(
        c->gameObject(),
        BindWeak(this, [](EquipForgView& v, const UnWearEquipJewelEvent&) { v.ShowJewelReddot(); }));

    // Child 0 of Equips is the selection marker, not a slot.
    constexpr int kParts = 6;
    _equipItems.clear();
    _equipItems.reserve(kParts);
    for (int i = 1; i <= kParts; ++i) {
        // A missing child ends the loop, and the slots built so far stay usable. Code that walks
        // the strip therefore goes by the vector's size and not by kParts.
        if (!c->Equips.IsAlive() || i >= c->Equips->childCount()) {
            Vell::Log::Error(Vell::Lang::StringFormat::Format("EquipForgView: Equips has no slot {0}", i));
            break;
        }
        EquipItem& slot = _equipItems.emplace_back();
        // Child 1 gets part value 0 and child 6 gets 5. The same value is the key used to look up
        // the slot's piece in the suit.
        slot.PartType = static_cast<cfg::item::EquipPartType>(i - 1);
        slot.Root = c->Equips->GetChild(i);
        slot.Info = ChildObject(slot.Root, "Info");
        slot.Null = ChildObject(slot.Root, "null");
        slot.Btn = slot.Root->gameObject()->GetComponent<Vell::Button>();
        slot.Bg = ChildAs<Vell::Image>(slot.Root, "Info/BG");
        slot.Icon = ChildAs<Vell::Image>(slot.Root, "Info/Icon");
        slot.Level = ChildAs<Vell::UI::Text>(slot.Root, "Info/Level");
        slot.Step = ChildAs<Vell::UI::Text>(slot.Root, "Info/Step/Step");
        slot.Lock = ChildObject(slot.Root, "Info/Lock");
        slot.SuitIcon = ChildAs<Vell::Image>(slot.Root, "Info/SuitIcon");
        slot.SelectImg = c->SelectEquipImg;
        slot._equipModel = _equipModel;
        slot._showJewelReddot =
            BindWeak(this, [](EquipForgView& v, const EquipItemPtr& item) { v.ShowJewelReddot(item); });
        // The handler keeps an index instead of a pointer into the vector, and checks it against
        // the current size when clicked.
        const std::size_t index = _equipItems.size() - 1;
        StaticHelper::BtnAddlistener(slot.Btn, BindWeak(this, [index](EquipForgView& v) {
                                         if (index < v._equipItems.size()) v._equipItems[index].Onclick();
                                     }));
    }
}

void EquipForgView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    // Without this reset, a view closed on the wash tab and shown again with the wash tab would
    // return early from ChangeView and open nothing.
    _curViewType = EquipForgViewType::None;
    const auto suit = _equipModel ? _equipModel->GetSelectEquipSuit() : std::nullopt;
    // No selected suit and a part with nothing worn both come out as null, which a slot draws as
    // empty.
    const auto at = [&suit](cfg::item::EquipPartType part) -> EquipItemPtr {
        if (!suit) return nullptr;
        const auto it = suit->find(static_cast<std::int32_t>(part));
        return it == suit->end() ? nullptr : it->second;
    };
    const cfg::item::EquipPartType partType = p ? p->PartType : cfg::item::EquipPartType::PartOne;
    // Must be set before ChangeView, which copies it into the tab's param, and before the red-dot
    // check.
    _equipItemData = at(partType);
    for (EquipItem& slot : _equipItems) slot.RefreshView(at(slot.PartType), slot.PartType == partType);
    // Without a param this is None, which equals the value just set, so no tab is opened.
    ChangeView(p ? p->ViewType : EquipForgViewType::None);
    ShowJewelReddot();
}

Vell::Ref<Vell::Transform> EquipForgView::TabButton(EquipForgViewType t) const {
    const auto& c = controller();
    if (!c.IsAlive()) return {};
    // The tab buttons are of two different types; the generic lambda reduces both to a transform,
    // or to an empty one when the button is gone.
    const auto of = [](const auto& btn) {
        return btn.IsAlive() ? btn->transform() : Vell::Ref<Vell::Transform>();
    };
    switch (t) {
        case EquipForgViewType::StrengthView:
            return of(c->StrengthBtn);
        case EquipForgViewType::WashView:
            return of(c->WashBtn);
        case EquipForgViewType::LevelUpView:
            return of(c->LevelUpBtn);
        case EquipForgViewType::JewelView:
            return of(c->JewelBtn);
        case EquipForgViewType::LevelStarView:
            return of(c->LevelStarBtn);
        case EquipForgViewType::None:
            break;
    }
    return {};
}

void EquipForgView::ChangeView(EquipForgViewType t) {
    // Choosing the tab that is already current does nothing, so it is not opened a second time.
    if (t == _curViewType) return;
    // The previous icon has to drop back before _lastBtn is overwritten further down, or it would
    // stay raised.
    if (_lastBtn.IsAlive()) MoveIcon(_lastBtn, Vell::Vector3(0, -5.7f, 0));
    // Recorded before the registry lookup, so a tab that turns out to be unregistered still counts
    // as current, and clicking it again does not repeat the warning.
    _curViewType = t;
    std::shared_ptr<Oru::Core::UI::UIViewParam> p;
    // By name: the wash and jewel tabs are registered by their own sources.
    const char* tab = nullptr;
    switch (t) {
        case EquipForgViewType::StrengthView:
            tab = "EquipStrengthView";
            p = TabParam<EquipStrengthViewParams>(_equipItemData);
            break;
        case EquipForgViewType::WashView:
            tab = "EquipWashView";
            p = TabParam<EquipWashViewParams>(_equipItemData);
            break;
        case EquipForgViewType::LevelUpView:
            tab = "EquipEnhanceView";
            p = TabParam<EquipEnhanceViewParams>(_equipItemData);
            break;
        case EquipForgViewType::JewelView:
            tab = "EquipJewelView";
            p = TabParam<EquipJewelViewParams>(_equipItemData);
            break;
        case EquipForgViewType::LevelStarView:
            tab = "EquipLevelStarView";
            p = TabParam<EquipLevelStarViewParam>(_equipItemData);
            break;
        case EquipForgViewType::None:
            break;
    }
    const auto& c = controller();
    // None ends here: the old icon has been lowered and no tab is opened.
    if (!tab || !c.IsAlive()) return;
    _lastBtn = TabButton(t);
    // The tab is opened as a child of this view, placed under ChildViewRoot. An unregistered name
    // is only logged, and the button below is still marked as selected.
    if (const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName(tab))
        Oru::Core::UI::UIManager::Instance()
            ->OpenView(entry->type, p, Oru::Core::UI::ParentViewInfo{shared_from_this(), c->ChildViewRoot})
            .Forget();
    else
        Vell::Log::Warning(std::string("EquipForgView: the tab ") + tab + " is not a registered screen");
    // Local positions can be copied because the marker and the tab buttons share the parent
    // Panel/Tabs.
    if (c->SelectTran.IsAlive() && _lastBtn.IsAlive())
        c->SelectTran->localPosition(_lastBtn->localPosition());
    MoveIcon(_lastBtn, Vell::Vector3(0, 17, 0));
}

// Replaces the piece used by later tabs and red-dot checks; the tab already open is not reopened
// here. An event without a piece, or a missing model, clears the selection to null.
void EquipForgView::ChangeEquipData(const ChangeForgEquipEvent& e) {
    // The event's pointer lives only while it is sent; the model's record is kept.
    _equipItemData =
        e.equipItemData && _equipModel ? _equipModel->GetEquipItemData(e.equipItemData->Uid) : nullptr;
}

// Reads the suit again instead of redrawing the pieces the slots hold, so a piece swapped in the
// model shows up. Passing false leaves the selection marker where it is, and the view's current
// piece is not changed.
void EquipForgView::RefreshView() {
    const auto suit = _equipModel ? _equipModel->GetSelectEquipSuit() : std::nullopt;
    for (EquipItem& slot : _equipItems) {
        EquipItemPtr item;
        if (suit)
            if (const auto it = suit->find(static_cast<std::int32_t>(slot.PartType)); it != suit->end())
                item = it->second;
        slot.RefreshView(item, false);
    }
}

// The dot shows when the jewel tab is unlocked, the piece has room for another jewel, and an
// unworn jewel matches its main attribute. Missing data on the way (no piece, config or part
// record) hides it.
void EquipForgView::ShowJewelReddot(const EquipItemPtr& item) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    bool shown = false;
    const cfg::Equip::EquipItemCfg* cfg = item ? item->GetCfg() : nullptr;
    const EquipPartData* part = cfg && _equipModel ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
    // The model pointer can be used below without a check, because a non-null part was obtained
    // through it.
    if (part && c->JewelBtn.IsAlive() && c->JewelBtn->IsUnLock) {
        const auto& jewels = _equipModel->GetJewelDatas();
        const bool suitable = std::any_of(jewels.begin(), jewels.end(), [cfg](const auto& j) {
            const auto* row = j ? j->GetCfg() : nullptr;
            return row && !j->IsWear && row->AttrType == cfg->MainAttrType;
        });
        // Jewels are counted on the part and the limit comes from the piece's config: with a
        // WearJewelCount of 3, two fitted jewels leave room and three do not.
        shown = suitable && static_cast<std::int32_t>(part->EquipJewelDatas.size()) < cfg->WearJewelCount;
    }
    SetShown(c->JewelRedDotGme, shown);
}

void EquipForgView::EquipItem::RefreshView(const EquipItemPtr& item, bool isSelect) {
    // Stored even when null, because Onclick uses it to ignore clicks on an empty slot.
    _equipItemData = item;
    SetShown(Info, item != nullptr);
    SetShown(Null, item == nullptr);
    if (!item) return;
    Forg::RefreshPiece({Bg, Icon, Level, Lock, Step, SuitIcon}, *item);
    // A selected but empty slot has already returned above, so the marker stays where it was.
    if (isSelect && SelectImg.IsAlive() && Root.IsAlive()) SelectImg->position(Root->position());
}

void EquipForgView::EquipItem::Onclick() {
    if (!_equipItemData) return;
    // The marker and the slots are both children of Equips, so the local position carries over
    // directly.
    if (SelectImg.IsAlive() && Root.IsAlive()) SelectImg->localPosition(Root->localPosition());
    // Held here: a handler may replace the slot's piece while the event is out.
    const EquipItemPtr piece = _equipItemData;
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(ChangeForgEquipEvent{piece.get()});
    // Runs after the event and passes the clicked piece explicitly, so the dot does not depend on
    // what the handlers did to the view's current piece.
    if (_showJewelReddot) _showJewelReddot(piece);
}

}  // namespace App::Runtime::Equipment
