/*
 * Fills the list of chapter milestones and runs the claims made from it. RefreshView takes the
 * records from ChapterModle, hands them to the recycling adapter and scrolls to the first
 * unfinished one; the adapter binds each cell through UpdateItemInfo. A claim goes from the cell
 * to ChapterSystem, and its callback redraws the cell if it still shows the same record. The go-to
 * button does not know the view: it sends an event on the global bus, which the view listens to
 * from OnCreate to OnDestroy.
 */
#include "App/Runtime/Progression/Views/ChapterPassGainView.h"

#include <fmt/format.h>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {
namespace {

using namespace Common::ViewKit;
using Oru::Core::EventSystems::TypeEventSystem;

ORU_REGISTER_LIST(ChapterPassGainViewListAdapter);

// A chapter without a reward row has 0 milestones, which no RewardIndex from 0 up can match as the
// last one, so its title takes the timed form.
std::size_t MilestoneCount(std::int32_t chapterId) {
    const auto* row = ModelOf<ChapterModle>()->GetChapterRewardCfg(chapterId);
    return row ? row->FirstProcessReward.size() : 0;
}

}  // namespace

ORU_REGISTER_VIEW(ChapterPassGainView);

void ChapterPassGainViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void ChapterPassGainViewListItemViewsHolder::CollectViews() {
    Title = GetComponentAtPath<Vell::UI::Text>("Views/Title");
    Content = GetComponentAtPath<Vell::Transform>("Views/RewardItemScrollview/Viewport/Content");
    ReceiveBtn = GetComponentAtPath<Vell::Button>("Views/ReceiveBtn");
    GoToBtn = GetComponentAtPath<Vell::Button>("Views/GoToBtn");
    OverImg = GetComponentAtPath<Vell::GameObject>("Views/OverImg");
    // Items are reached by child position, so every child the cell comes with gets its own.
    if (Content.IsAlive() && Content->childCount() > 0) {
        // The first child doubles as the pattern for further reward nodes. A cell without children
        // has no template, and UpdateItemInfo then stops before the rewards.
        _template = Content->GetChild(0)->gameObject();
        for (int i = 0; i < Content->childCount(); ++i) CreateRewardItem(Content->GetChild(i)->gameObject());
    }
    // The list owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ReceiveBtn, [this] { Receive(); });
    StaticHelper::BtnAddlistener(GoToBtn, [] { TypeEventSystem::Global().Send(CloseChapterPassGainView{}); });
}

// Has to be called in child order, since UpdateItemInfo pairs entry i with child i. Parts that the
// node lacks stay empty references.
void ChapterPassGainViewListItemViewsHolder::CreateRewardItem(const Vell::Ref<Vell::GameObject>& g) {
    auto item = std::make_unique<RewardItem>();
    item->Btn = g->GetComponent<Vell::Button>();
    item->Bg = g->GetComponent<Vell::Image>();
    auto child = [&g](const char* name) {
        const auto t = g->transform()->Find(name);
        return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
    };
    if (auto icon = child("icon"); icon.IsSet()) item->Icon = icon->GetComponent<Vell::Image>();
    if (auto count = child("count"); count.IsSet()) item->Count = count->GetComponent<Vell::UI::Text>();
    item->Glow = child("glow");
    item->SSRSpine = child("SSRSpine");
    item->URSpine = child("URSpine");
    // The listener reads Cfg at click time, so a recycled cell opens the item it shows now, and a
    // null Cfg makes the click do nothing.
    RewardItem* raw = item.get();
    if (item->Btn.IsAlive())
        item->Btn->onClick.AddListener([raw] {
            if (raw->Cfg)
                Common::ItemManager::Instance()->ShowItem(raw->Cfg->ID, raw->Cfg->Type, {}, 1, true);
        });
    _rewardItems.push_back(std::move(item));
}

void ChapterPassGainViewListItemViewsHolder::UpdateItemInfo(
    const std::shared_ptr<ChapterRewardProcess>& reward) {
    // Stored before the null test, so a cell bound to no record also drops its old one and Receive
    // has nothing to claim.
    _reward = reward;
    if (!reward) return;
    const std::string chapter = StaticHelper::NumberToChinese(reward->ChapterID);
    // RewardIndex counts from 0: with 3 milestones, index 2 gives 2 + 1 == 3 and is titled as
    // clearing the chapter, while 0 and 1 ask the player to last Time seconds.
    if (Title.IsAlive())
        Title->text(static_cast<std::size_t>(reward->RewardIndex) + 1 == MilestoneCount(reward->ChapterID)
                        ? "通关第" + chapter + "章"
                        : fmt::format("第{0}章中坚持{1}秒", chapter, reward->Time));
    _isReceive = reward->IsReceive;
    _isCanAchived = reward->IsPass;
    // Exactly one of the three is shown. A claimed record shows the done mark whatever IsPass
    // says.
    SetShown(OverImg, _isReceive);
    SetShown(ReceiveBtn, _isCanAchived && !_isReceive);
    SetShown(GoToBtn, !_isCanAchived && !_isReceive);
    if (!Content.IsAlive() || !_template.IsAlive()) return;

    const std::size_t n = reward->Rewards.size();
    // The nodes grow in number but are not removed: 2 nodes and 4 rewards add 2 copies, and a
    // later record with 3 rewards only hides child 3.
    while (static_cast<std::size_t>(Content->childCount()) < n) {
        auto copy = Vell::GameObject::Instantiate(_template, Content);
        CreateRewardItem(copy);
    }
    for (std::size_t i = n; i < static_cast<std::size_t>(Content->childCount()); ++i)
        Content->GetChild(static_cast<int>(i))->gameObject()->SetActive(false);

    for (std::size_t i = 0; i < n && i < _rewardItems.size(); ++i) {
        const cfg::item::Simple& simple = reward->Rewards[i];
        const auto node = Content->GetChild(static_cast<int>(i))->gameObject();
        // Turns back on a node that an earlier, shorter record hid.
        if (!node->activeSelf()) node->SetActive(true);
        RewardItem& item = *_rewardItems[i];
        const cfg::Items::ItemCfg* cfg = Common::ItemManager::Instance()->GetItemCfg(simple.Id);
        item.Cfg = cfg;
        // A count of 1 is left blank; other counts get an X in front.
        if (item.Count.IsAlive())
            item.Count->text(simple.Num == 1 ? std::string()
                                             : "X" + StaticHelper::LongFormat(simple.Num, true));
        SetShown(item.Glow, _isCanAchived && !_isReceive);
        // An unknown item id is logged and the loop goes on. The spines are hidden because a
        // recycled node may still show those of its previous item.
        if (!cfg) {
            Vell::Log::Error("Chapter reward item " + std::to_string(simple.Id) + " without a record");
            SetShown(item.SSRSpine, false);
            SetShown(item.URSpine, false);
            continue;
        }
        Common::ItemCfgEx::SetItemIconSprite(*cfg, item.Icon);
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*cfg, item.Bg);
        SetShown(item.SSRSpine, cfg->Quality == cfg::TypeQuality::SSR);
        // Relies on the order of the enum: SSR has its own effect, and qualities above it share
        // this one.
        SetShown(item.URSpine, static_cast<int>(cfg->Quality) > static_cast<int>(cfg::TypeQuality::SSR));
    }
}

void ChapterPassGainViewListItemViewsHolder::Receive() {
    if (!_reward) return;
    auto* chapters = SystemOf<ChapterSystem>();
    if (!chapters) return;
    // Copies for the callback, which may run after the holder is gone: the cell is tested first,
    // and only then is a member read.
    const std::shared_ptr<ChapterRewardProcess> reward = _reward;
    const Vell::Ref<Vell::RectTransform> cell = root;
    chapters->GetChapterReward(reward->ChapterID, reward->RewardIndex, [this, cell, reward] {
        // The cell may have been recycled to another milestone, or gone with the list.
        if (cell.IsAlive() && _reward == reward) UpdateItemInfo(reward);
    });
}

void ChapterPassGainView::OnCreate() {
    UIView::OnCreate();
    _chapterModle = ModelOf<ChapterModle>();
    // The handlers hold the view weakly, so neither the bus nor the buttons keep it alive, and a
    // late call does nothing.
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    _closeView =
        TypeEventSystem::Global().Register<CloseChapterPassGainView>([weak](const CloseChapterPassGainView&) {
            if (auto self = weak.lock()) self->Close();
        });
    const auto& c = controller();
    if (!c.IsAlive()) return;
    auto close = [weak] {
        if (auto self = weak.lock()) self->Close();
    };
    StaticHelper::BtnAddlistener(c->BackBtn, close);
    // Claims nothing: the rows claim one milestone each.
    StaticHelper::BtnAddlistener(c->GainAll, close);
}

void ChapterPassGainView::RefreshView() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->Adapter.IsAlive() || !_chapterModle) return;
    auto list = _chapterModle->GetChapterRewardProcessList();
    int index = -1;
    // A record is passed over only when it is both reached and claimed. With 0 and 1 claimed and 2
    // reached but unclaimed, index becomes 2.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]->IsPass || !list[i]->IsReceive) {
            index = static_cast<int>(i);
            break;
        }
    // The index is settled first because the list is moved away here; itemsCount below then reads
    // the new length. An empty list gives max(0, -1) = 0.
    c->Adapter->SetItems(std::move(list));
    // With every milestone claimed the list opens at its end.
    c->Adapter->ScrollTo(index < 0 ? std::max(0, c->Adapter->itemsCount() - 1) : index, 0, 0);
}

void ChapterPassGainView::OnDestroy() {
    if (_closeView) _closeView->Unregister();
    _closeView.reset();
    UIView::OnDestroy();
}

}  // namespace App::Runtime::Progression
