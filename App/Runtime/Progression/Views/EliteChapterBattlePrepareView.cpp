/*
 * Drives the elite battle preparation screen and draws the reward rows of the pass gain list. A
 * toggle reports its index to the view, which updates the list of ticked indices and redraws the
 * progress bar, nodes, rewards and battle button from that list's size. The redraw waits for a
 * material to load, so a serial number lets the newest redraw win over those still waiting. The
 * battle starts only from a tap with at least one index ticked. The pass gain part is separate:
 * its cell holder fills one row from the data the list adapter hands over.
 */
#include "App/Runtime/Progression/Views/EliteChapterBattlePrepareView.h"

#include <algorithm>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Progression/Views/SideViewHelpers.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Progression {
namespace {

using namespace Common::ViewKit;

ORU_REGISTER_LIST(EliteChapterPassGainViewListAdapter);

// Colours the node and its descendants, inactive ones included, with x as red, green and blue at
// full alpha: 1 leaves a graphic at its own brightness, 0.5 halves it.
void Tint(const Vell::Ref<Vell::Transform>& node, float x) {
    if (!node.IsAlive()) return;
    for (const auto& g : node->gameObject()->GetComponentsInChildren<Vell::Graphic>(true))
        g->color(Vell::Color(x, x, x, 1.0f));
}

}  // namespace

ORU_REGISTER_VIEW(EliteChapterBattlePrepareView);
ORU_REGISTER_VIEW(EliteChapterPassGainView);

// A root without one of the two children leaves that reference empty, and the later IsAlive checks
// then skip it. The index is the item's place under the entries root and is what the callback
// reports.
EliteChapterBattlePrepareView::EntrieItem::EntrieItem(const Vell::Ref<Vell::Transform>& root,
                                                      std::int32_t index,
                                                      std::function<void(bool, std::int32_t)> act)
    : _root(root), _act(std::move(act)), _index(index) {
    if (const auto name = root->Find("EntrieName"); name.IsSet())
        _entrieName = name->gameObject()->GetComponent<Vell::UI::Text>();
    if (const auto toggle = root->Find("Toggle"); toggle.IsSet())
        _entrieToggle = toggle->gameObject()->GetComponent<Vell::Toggle>();
    // The listener keeps a raw pointer to this item, so the item must stay at one address for as
    // long as the toggle can fire. The view holds its items by unique_ptr for that: the vector may
    // grow without moving them.
    if (_entrieToggle.IsAlive())
        _entrieToggle->onValueChanged.AddListener([this](bool isOn) {
            if (_act) _act(isOn, _index);
        });
}

void EliteChapterBattlePrepareView::EntrieItem::Refresh(const std::string& text) {
    // Clearing the toggle without a notification keeps the callback from running, so this reset by
    // itself neither edits the selection nor starts a redraw.
    if (_entrieToggle.IsAlive()) _entrieToggle->SetIsOnWithoutNotify(false);
    if (_entrieName.IsAlive()) _entrieName->text(text);
}

void EliteChapterBattlePrepareView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->BattleBtn, BindWeak(this, &EliteChapterBattlePrepareView::Battle));
    StaticHelper::BtnAddlistener(c->TipBtn, [] {});
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 BindWeak(this, [](EliteChapterBattlePrepareView& v) { v.Close(); }));
    if (c->EntriesRoot.IsAlive())
        for (int i = 0; i < c->EntriesRoot->childCount(); ++i)
            _entrieItems.push_back(std::make_unique<EntrieItem>(
                c->EntriesRoot->GetChild(i), i, BindWeak(this, &EliteChapterBattlePrepareView::OnEntrie)));
    // The full width is measured here, before any redraw resizes the bar. Measured later, it would
    // be the already scaled width and each redraw would scale it again.
    if (c->ProcessRect.IsAlive()) _processWidth = c->ProcessRect->rect().width;
}

void EliteChapterBattlePrepareView::OnShow() {
    // The selection starts empty at each show. The id is checked against the chapter table first,
    // and an id without a row starts no redraw.
    _selectEntries.clear();
    _eliteChapterid = param()->EliteChapterid;
    const cfg::Tables* t = Tables();
    if (t && t->EliteChapter() && t->EliteChapter()->GetOrDefault(_eliteChapterid))
        RefreshProcess(std::dynamic_pointer_cast<EliteChapterBattlePrepareView>(shared_from_this())).Forget();
}

// Keeps the selection free of duplicates, in the order of ticking. Ticking 2 and then 0 gives {2,
// 0}; unticking 2 leaves {0}. A repeated on or off changes nothing in the list but still redraws.
void EliteChapterBattlePrepareView::OnEntrie(bool isOn, std::int32_t index) {
    const auto it = std::find(_selectEntries.begin(), _selectEntries.end(), index);
    if (isOn && it == _selectEntries.end()) _selectEntries.push_back(index);
    if (!isOn && it != _selectEntries.end()) _selectEntries.erase(it);
    RefreshProcess(std::dynamic_pointer_cast<EliteChapterBattlePrepareView>(shared_from_this())).Forget();
}

// Being static and taking a shared pointer by value, the coroutine keeps the view object alive
// across the wait. The controller may still be gone afterwards, so it is fetched and checked
// again.
Vell::Task<void> EliteChapterBattlePrepareView::RefreshProcess(
    std::shared_ptr<EliteChapterBattlePrepareView> self) {
    // Each call takes a new number. With two ticks in quick succession the calls hold 1 and 2, and
    // the first finds 2 in the field after its wait and stops.
    const int serial = ++self->_refreshSerial;
    const auto count = static_cast<std::int32_t>(self->_selectEntries.size());
    // The bar is resized before the wait, so it follows the tick at once while the colours come
    // after the load. The bar spans the gaps between nodes: one tick gives 0, two give half the
    // measured width and three the full width.
    if (const auto& c = self->controller(); c.IsAlive() && c->ProcessRect.IsAlive())
        c->ProcessRect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal,
                                                  (count - 1) * 0.5f * self->_processWidth);
    Vell::Ref<Vell::Material> gray =
        co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>("UIGray");
    // A later tick has drawn the bar meanwhile.
    if (serial != self->_refreshSerial) co_return;
    self->_uigaryMat = gray;
    const auto& c = self->controller();
    if (!c.IsAlive()) co_return;
    // Only the look changes here; the button still takes taps, and Battle does the actual
    // refusing. An empty reference takes the gray material off again.
    if (c->BattleBtn.IsAlive())
        if (auto image = c->BattleBtn->gameObject()->GetComponent<Vell::Image>(); image.IsAlive())
            image->material = count == 0 ? self->_uigaryMat : Vell::Ref<Vell::Object>();
    if (!c->ProcessNode.IsAlive()) co_return;
    // Nodes light up by number of ticks, not by which entries are ticked: with entries 0 and 3
    // ticked, nodes 0 and 1 are bright. Each reward shares the brightness of the node at its
    // index, and there may be fewer rewards than nodes.
    for (int i = 0; i < c->ProcessNode->childCount(); ++i) {
        const float x = i < count ? 1.0f : 0.5f;
        Tint(c->ProcessNode->GetChild(i), x);
        if (c->RewardsRoot.IsAlive() && i < c->RewardsRoot->childCount())
            Tint(c->RewardsRoot->GetChild(i), x);
    }
}

void EliteChapterBattlePrepareView::Battle() {
    if (_selectEntries.empty()) return;
    EnterEliteBattle(_eliteChapterid);
}

void EliteChapterPassGainViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void EliteChapterPassGainViewListItemViewsHolder::UpdateItemInfo(const EliteChapterPassGainItemData& data) {
    if (Title.IsAlive()) Title->text(data.Name);
    if (!Rewards.IsAlive()) return;
    StaticHelper::SetTranChild(Rewards, static_cast<std::int32_t>(data.RewardItems.size()));
    // Bounded by both the data and the children really present, so neither side is read past its
    // end.
    for (std::size_t i = 0; i < data.RewardItems.size() && static_cast<int>(i) < Rewards->childCount(); ++i) {
        // A null reward is skipped without shifting the index, which keeps the later rewards in
        // step with their received flags.
        if (!data.RewardItems[i]) continue;
        const cfg::item::Simple& reward = *data.RewardItems[i];
        const Vell::Ref<Vell::Transform> cell = Rewards->GetChild(static_cast<int>(i));
        // A missing child yields an empty reference, so a cell that lacks one of the parts simply
        // goes without it.
        auto child = [&cell](const char* name) {
            const auto t = cell->Find(name);
            return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
        };
        const cfg::Items::ItemCfg* cfg = Common::ItemManager::Instance()->GetItemCfg(reward.Id);
        if (cfg) {
            if (auto bg = child("bg"); bg.IsSet())
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*cfg, bg->GetComponent<Vell::Image>());
            if (auto icon = child("icon"); icon.IsSet())
                Common::ItemCfgEx::SetItemIconSprite(*cfg, icon->GetComponent<Vell::Image>());
        }
        if (auto num = child("num"); num.IsSet())
            if (auto text = num->GetComponent<Vell::UI::Text>(); text.IsAlive())
                text->text("X" + StaticHelper::LongFormat(reward.Num));
        // Rows are built with parallel lists; a short one shows the rest not received.
        SetShown(child("received"), i < data.IsReceived.size() && data.IsReceived[i]);
        // The id and the special ids are copied for the tap handler, which runs long after this
        // call and so depends on neither the row data nor the loop's locals.
        const std::int32_t id = reward.Id;
        const std::vector<std::int32_t> special(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end());
        StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(), [id, special] {
            auto* bag = Common::ItemManager::Instance().get();
            // The record is looked up again at tap time; an id without one opens nothing.
            const cfg::Items::ItemCfg* item = bag->GetItemCfg(id);
            if (item) bag->ShowItem(id, item->Type, special, 1, true);
        });
    }
}

}  // namespace App::Runtime::Progression
