/*
 * Runs the leaderboard screen: a dropdown picks a board from _defs, which is then fetched, turned
 * into rows and shown. OnCreate wires the buttons and the dropdown; OnShow picks the starting
 * board and goes through DropdownChange, just as a choice by the player does. DropdownChange sets
 * _current and empties the screen, RefreshView sends the request, and FillData builds the list and
 * podium from the reply. Because replies come later, each board reply is checked against the
 * current board first. The extra button leads to the current board's game mode.
 */
#include "App/Runtime/Arena/Views/LeaderboardView.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "App/Runtime/Common/Queries/ProfileQueries.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Arena {
namespace {

using namespace Common::ViewKit;
using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewRegistry;

ORU_REGISTER_LIST(LeaderboardViewListAdapter);

// Screens of other features, by name: a build without one logs and goes on.
void OpenByName(const char* name, std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
    if (!UIManager::OpenByName(name, std::move(param)))
        Vell::Log::Info(std::string("leaderboard: no screen ") + name + " to open");
}

void CloseByName(const char* name) {
    if (const UIViewRegistry::Entry* entry = UIViewRegistry::FindByName(name))
        UIManager::Instance()->CloseView(entry->type);
}

// Said when a board could not be fetched, so an empty board does not read as a board without players.
constexpr const char* kBoardFailedToast = "排行榜获取失败，请稍后再试";

// The game mode a board's button leads to: its function id and what runs once the dungeon tab is shown.
struct Todo {
    std::int32_t functionId = 0;
    std::function<void()> action;
};

}  // namespace

ORU_REGISTER_VIEW(LeaderboardView);

void LeaderboardViewListAdapter::UpdateViewsHolder(LeaderboardViewListItemViewsHolder& holder,
                                                   const LeaderboardContentItem& item) {
    // The empty challenge action selects the plain variant of the row, with score text and
    // nickname.
    if (holder.Item.IsAlive()) holder.Item->FillItem(item, item.OnShowInfo, {});
}

void LeaderboardViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void LeaderboardView::Open(Arena::LeaderboardType type) {
    // The type travels in the view's parameter, where OnShow reads it to choose the starting
    // board.
    auto p = std::make_shared<LeaderboardViewParam>();
    p->LeaderboardType = type;
    UIManager::Instance()->OpenView(typeid(LeaderboardView), std::move(p)).Forget();
}

// _current and the dropdown's option numbers are positions in this list, so its order must not
// change while the view lives.
LeaderboardView::LeaderboardView() : _defs(MakeLeaderboardDefs()) {}

void LeaderboardView::OnCreate() {
    UIView::OnCreate();
    _leaderboardModel = ModelOf<LeaderboardModel>();
    _leaderboardSystem = SystemOf<LeaderboardSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("LeaderboardViewController is null");
        return;
    }
    if (c->LeaderboardMainFrameCtrl.IsAlive())
        c->LeaderboardMainFrameCtrl->SetBackBtn(BindWeak(this, [](LeaderboardView& v) { v.Close(); }));
    if (c->Dropdown.IsAlive()) {
        std::vector<std::string> names;
        for (const LeaderboardDef& d : _defs) names.push_back(d.Name);
        // Old options must go first: one left over would shift the option numbers against _defs.
        c->Dropdown->ClearOptions();
        c->Dropdown->AddOptions(names);
        c->Dropdown->onValueChanged.AddListener(
            BindWeak(this, [](LeaderboardView& v, int index) { v.DropdownChange(index); }));
    }
    StaticHelper::BtnAddlistener(c->TodoBtn, BindWeak(this, [](LeaderboardView& v) { v.TodoBtnOnclick(); }));
}

void LeaderboardView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->LeaderboardMainFrameCtrl.IsAlive()) c->LeaderboardMainFrameCtrl->OnStart();
    if (_leaderboardSystem) _leaderboardSystem->Clear();
    const auto index =
        static_cast<int>(LeaderboardDefIndex(_defs, static_cast<std::int32_t>(p->LeaderboardType)));
    // Set silently because DropdownChange is called directly below; a notification as well would
    // fetch the board twice.
    if (c->Dropdown.IsAlive()) c->Dropdown->SetValueWithoutNotify(index);
    DropdownChange(index);
}

void LeaderboardView::OnFocus() {
    UIView::OnFocus();
    if (const auto& c = controller(); c.IsAlive() && c->LeaderboardMainFrameCtrl.IsAlive())
        c->LeaderboardMainFrameCtrl->OnStart();
}

// Hides just the podium models; rows and texts stay, and OnFocus brings the models back without a
// new request.
void LeaderboardView::OnBlur() {
    UIView::OnBlur();
    if (const auto& c = controller(); c.IsAlive() && c->LeaderboardMainFrameCtrl.IsAlive())
        c->LeaderboardMainFrameCtrl->OnClose();
}

void LeaderboardView::OnClose() {
    UIView::OnClose();
    if (const auto& c = controller(); c.IsAlive() && c->LeaderboardMainFrameCtrl.IsAlive())
        c->LeaderboardMainFrameCtrl->OnClose();
}

void LeaderboardView::DropdownChange(int index) {
    // Tested before _current changes, so a bad index leaves the present board in place. With six
    // boards, 0 to 5 pass.
    if (index < 0 || static_cast<std::size_t>(index) >= _defs.size()) return;
    _current = static_cast<std::size_t>(index);
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetText(c->Title, Current().Name);
    SetText(c->ValueTitle, Current().ValueTitle);
    // Until the new board comes, no rows of the one before stand under its title.
    if (c->Adapter.IsAlive()) c->Adapter->SetItems({});
    if (const auto& frame = c->LeaderboardMainFrameCtrl; frame.IsAlive()) {
        // The empty list makes the podium hide its models and the name plates read "暂无玩家".
        frame->RefreshExcellent({}, {});
        // FillData shows this row again, so after a failed fetch it stays hidden.
        SetShown(frame->SelfContentItemCtrl, false);
    }
    RefreshView();
}

void LeaderboardView::RefreshView() {
    const auto& c = controller();
    // Copied into both callbacks, as the choice may change while the request is under way: if
    // Arena is chosen before the Power reply arrives, that reply is dropped.
    const Arena::LeaderboardType type = Current().LeaderboardType;
    if (_leaderboardSystem)
        _leaderboardSystem->GetLeaderboardRankItems(
            static_cast<std::int32_t>(type),
            BindWeak(this,
                     [type](LeaderboardView& v, std::shared_ptr<const LeaderboardData> data) {
                         // A reply that comes after another board was chosen is that board's no longer.
                         if (v.Current().LeaderboardType == type) v.FillData(data);
                     }),
            BindWeak(this, [type](LeaderboardView& v, const Oru::App::ReplyPtr& reply) {
                // The board stays empty; the transport has already alerted a missing reply, -2 and -3.
                const auto code = reply ? reply->result().errcode() : ::Oru::ErrorCode_Exception;
                // A missing reply was mapped to ErrorCode_Exception above, so this test covers it
                // too.
                if (v.Current().LeaderboardType == type && code != ::Oru::ErrorCode_Exception &&
                    code != ::Oru::ErrorCode_InvalidToken)
                    StaticHelper::ShowToast(kBoardFailedToast);
            }));
    if (c.IsAlive())
        SetShown(c->TodoBtn, type == Arena::LeaderboardType::Arena ||
                                 type == Arena::LeaderboardType::GodWarDungeon ||
                                 type == Arena::LeaderboardType::LavaSecretDungeon);
}

void LeaderboardView::FillData(const std::shared_ptr<const LeaderboardData>& data) {
    const auto& c = controller();
    if (!data || !c.IsAlive()) return;
    const LeaderboardDef& def = Current();
    const auto& frame = c->LeaderboardMainFrameCtrl;
    // Without an entry of the player's own, a default one stands in; its rank 0 makes the row read
    // "未上榜".
    const ::App::LeaderboardRankItem own = data->MyRankItem.value_or(::App::LeaderboardRankItem{});
    if (frame.IsAlive()) {
        SetShown(frame->SelfContentItemCtrl, true);
        frame->RefreshSelfInfo({.Data = own, .ShowValue = def.ValueText(own.rankvalue()), .OnShowInfo = {}},
                               {}, {});
    }
    // One handler for both displays: list rows carry it in OnShowInfo, podium plates get it
    // through RefreshExcellent.
    const HeadAction show = BindWeak(this, [](LeaderboardView& v, const ::App::LeaderboardRankItem& item) {
        v.ShowIndividuationView(item);
    });
    std::vector<LeaderboardContentItem> rows;
    std::vector<LeaderboardContentItem> podium;
    rows.reserve(data->LeaderboardRankItems.size());
    for (const ::App::LeaderboardRankItem& item : data->LeaderboardRankItems) {
        rows.push_back({.Data = item, .ShowValue = def.ValueText(item.rankvalue()), .OnShowInfo = show});
        // Ranks 1 to 3 go to the podium as well as into the list; the lower bound keeps unranked
        // entries, with rank 0, off it.
        if (item.rank() >= 1 && item.rank() <= 3)
            podium.push_back({.Data = item, .ShowValue = rows.back().ShowValue, .OnShowInfo = {}});
    }
    // The rows are moved away here; the podium has its own copies from the loop, so it can still
    // be used below.
    if (c->Adapter.IsAlive()) c->Adapter->SetItems(std::move(rows));
    // Places are filled by position, so ranks 3, 1, 2 must become 1, 2, 3. The stable sort keeps
    // entries of equal rank in the order they came.
    std::stable_sort(podium.begin(), podium.end(),
                     [](const LeaderboardContentItem& a, const LeaderboardContentItem& b) {
                         return a.Data.rank() < b.Data.rank();
                     });
    if (frame.IsAlive()) frame->RefreshExcellent(podium, show);
}

void LeaderboardView::ShowIndividuationView(const ::App::LeaderboardRankItem& item) {
    // Without a positive uid no request is sent, so the tap does nothing.
    if (item.uid() <= 0 || !_leaderboardSystem) return;
    _leaderboardSystem->GetIndividuationViewData(
        item.uid(), BindWeak(this, [](LeaderboardView&, std::optional<Common::IndividuationViewData> data) {
            if (!data) return;  // a robot has no card
            auto p = std::make_shared<Common::IndividuationViewParams>();
            p->Data = std::move(data);
            p->IsSelf = false;
            OpenByName("IndividuationView", std::move(p));
        }));
}

void LeaderboardView::TodoBtnOnclick() {
    // The actions below run later, from the event's callback, when this view may already be gone.
    // A weak reference lets them find that out without keeping the view alive.
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    const auto closeSelf = [weak] {
        if (const auto self = weak.lock()) self->Close();
    };
    Todo todo;
    switch (Current().LeaderboardType) {
        case Arena::LeaderboardType::Arena:
            todo = {20, [closeSelf] {
                        auto* arena = GameArchitecture::Interface().GetSystem<ArenaSystem>();
                        // Closes only when the arena reports that it opened, so otherwise the
                        // player stays on this screen.
                        if (arena && arena->OpenArenaView()) closeSelf();
                    }};
            break;
        case Arena::LeaderboardType::GodWarDungeon:
            todo = {29, [closeSelf] {
                        closeSelf();
                        // The other dungeon screen is closed before this one opens, so the two do
                        // not stand open together; the next case mirrors this.
                        CloseByName("LavaSecretDungeonView");
                        OpenByName("GodWarDungeonView");
                    }};
            break;
        case Arena::LeaderboardType::LavaSecretDungeon:
            todo = {26, [closeSelf] {
                        closeSelf();
                        CloseByName("GodWarDungeonView");
                        OpenByName("LavaSecretDungeonView");
                    }};
            break;
        default:
            return;
    }
    const auto [unlocked, chapter] = StaticHelper::IsUnlockFunctionAndUnChapter(todo.functionId);
    // Tested before the event is sent, so a locked mode switches no tab and closes nothing; the
    // player just gets the toast with the unlock condition.
    if (!unlocked) {
        StaticHelper::ShowToast(Vell::Lang::StringFormat::Format("通关第{0}解锁", chapter));
        return;
    }
    GameArchitecture::Interface().SendEvent(Common::CommonButtonViewChangeEvent{
        .ViewType = Common::ViewType::Dungeon, .CallBack = std::move(todo.action)});
}

}  // namespace App::Runtime::Arena
