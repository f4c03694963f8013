/*
 * Runs the cheats box screen in two animated steps: a start animation that ends on a face-down
 * placeholder, then a reveal that fills in the cheats and leads to confirm or an advert redraw.
 * OnShow and OnShowDetail both go through PlayBox, which takes callbacks for the load, the card
 * event and the end, and runs them directly when the art is unusable. Two counters guard the
 * asynchronous parts: _show marks callbacks of an earlier showing as stale, and _plays stops a
 * late release from dropping newer animation data. The cheats are read from _ctrl, which also
 * gives the reward.
 */
#include "App/Runtime/BattleScreens/EliteBoxView.h"

#include "App/Runtime/BattleModes/AutoTouchEvents.h"
#include "App/Runtime/BattleModes/AutoTouchManager.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Async/Waits.h"

namespace App::Runtime::BattleScreens {
namespace {

using BattleModes::AutoTouchManager;

// Released a frame after its animation ended, not from inside the animation's own state.
Vell::Task<void> ReleaseLater(std::weak_ptr<Oru::Core::UI::UIView> weak, int play) {
    // The view can go away during this frame, so it is held weakly and looked up only after the
    // wait.
    co_await Vell::NextFrame();
    auto v = std::dynamic_pointer_cast<EliteBoxView>(weak.lock());
    if (!v) co_return;
    v->ReleaseBoxData(play);
}

}  // namespace

ORU_REGISTER_VIEW(EliteBoxView);

void EliteBoxView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->Confirm, BindWeak(this, &EliteBoxView::OnConfirm));
    StaticHelper::BtnAddlistener(c->WatchAd, BindWeak(this, &EliteBoxView::OnWatchAd));
    StaticHelper::BtnAddlistener(c->ShowDetail, BindWeak(this, &EliteBoxView::OnShowDetail));
    if (c->Title.IsAlive()) c->Title->text(text1);
}

void EliteBoxView::OnShow() {
    const auto p = param();
    // Must rise before PlayBox copies it, or callbacks left over from the last showing would pass
    // for current ones.
    ++_show;
    _isShowDetail = false;
    const cfg::Tables* t = Tables();
    // Without the table the count is 0, which hides the advert button in SetData and makes
    // OnWatchAd return at once.
    _watchAdNum = t && t->FFVertical() ? t->FFVertical()->MaxWatchEliteBoxAdTimes() : 0;
    _ctrl = p->Ctrl;
    _battleSystem = p->BattleSystem;
    // OnClose ends this pause request under the same typeid, so the two calls must stay paired.
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(EliteBoxView));
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetShown(c->Confirm, false);
    SetShown(c->WatchAd, false);
    SetShown(c->ShowDetail, true);
    if (c->BattleRefreshCheatsArea.IsAlive()) c->BattleRefreshCheatsArea->Clear();
    PlayBox(kStartData, "fx_XinFaBox_start", {}, {}, BindWeak(this, &EliteBoxView::StartShown));
}

void EliteBoxView::StartShown() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    ShowUnknownCheatsItem();
    auto& autoTouch = AutoTouchManager::Instance();
    autoTouch.SendEvent(BattleModes::CheatsBoxShowDetailByBtnEvent{c->ShowDetail});
    autoTouch.SendEvent(BattleModes::CheatsBoxShowDetailBtnByExecuteEvent{});
}

void EliteBoxView::ShowUnknownCheatsItem() {
    const auto& c = controller();
    if (!c->UnknownCheatsItem.IsAlive()) return;
    if (c->BattleRefreshCheatsArea.IsAlive()) {
        // The local position can be copied as it is because both widgets sit directly under Panel.
        const Vell::Vector3 at = c->BattleRefreshCheatsArea->transform()->localPosition();
        c->UnknownCheatsItem->transform()->localPosition(at);
    }
    c->UnknownCheatsItem->SetActive(true);
}

void EliteBoxView::OnShowDetail() {
    if (_ctrl == nullptr) return;
    // Built from the count before SetData pads the list: two cheats play "2card", three play
    // "3card". A count with no such animation takes the skip path in PlayBox and is still
    // revealed.
    const std::string animation = std::to_string(_ctrl->GetBoxCheats().size()) + "card";
    PlayBox(kOpenData, animation,
            BindWeak(this,
                     [](EliteBoxView& v) {
                         if (const auto& vc = v.controller(); vc.IsAlive())
                             SetShown(vc->UnknownCheatsItem, false);
                     }),
            BindWeak(this,
                     [](EliteBoxView& v) {
                         // Set first because SetData reads the flag to show Confirm and hide
                         // ShowDetail.
                         v._isShowDetail = true;
                         v.SetData();
                     }),
            BindWeak(this, &EliteBoxView::Revealed));
}

void EliteBoxView::Revealed() {
    const auto& c = controller();
    auto& autoTouch = AutoTouchManager::Instance();
    autoTouch.AddTouchIndex(typeid(EliteBoxView));
    autoTouch.SendEvent(
        BattleModes::CheatsBoxCertainByBtnEvent{c.IsAlive() ? c->Confirm : Vell::Ref<Vell::Button>()});
    autoTouch.SendEvent(BattleModes::CheatsBoxCertainByExecuteEvent{});
}

// `loaded` and `card` may be empty, but `done` is called unchecked and must be set. The callbacks
// run in the order loaded, card, done on the skip path; on the animated path `card` depends on the
// animation raising its event.
void EliteBoxView::PlayBox(const char* data, std::string animation, std::function<void()> loaded,
                           std::function<void()> card, std::function<void()> done) {
    const auto& c = controller();
    const int show = _show;
    const int play = ++_plays;
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    // The steps of a missing animation run at once, so the box can still be opened and taken.
    auto skip = [loaded, card, done] {
        if (loaded) loaded();
        if (card) card();
        done();
    };
    if (!c.IsAlive() || !c->SkeletonGraphicRoot.IsAlive()) {
        skip();
        return;
    }
    auto spine = c->SkeletonGraphicRoot->GetComponent<Vell::SkeletonGraphic>();
    if (!spine.IsSet()) spine = c->SkeletonGraphicRoot->AddComponent<Vell::SkeletonGraphic>();
    // The screen holds the battle paused while it is open; unscaled time keeps the box moving even
    // at a time scale of zero.
    spine->unscaledTime = true;
    // The callbacks live in the widget's own state: they reach it through the screen, never hold it.
    auto widget = [weak, show]() -> Vell::Ref<Vell::SkeletonGraphic> {
        auto v = std::dynamic_pointer_cast<EliteBoxView>(weak.lock());
        if (!v || v->_show != show) return {};
        const auto& vc = v->controller();
        return vc.IsAlive() && vc->SkeletonGraphicRoot.IsAlive()
                   ? vc->SkeletonGraphicRoot->GetComponent<Vell::SkeletonGraphic>()
                   : Vell::Ref<Vell::SkeletonGraphic>();
    };
    spine->SetData(data, [widget, animation, loaded, card, done, skip, weak, play](bool ok) {
        // Empty when the screen was closed or shown again while the data loaded. Not even skip()
        // runs then, so a stale load cannot push the new showing forward.
        const auto s = widget();
        if (!s.IsSet()) return;
        // `ok` is tested first, so the data asset is touched only after a successful load.
        if (!ok || s->skeletonDataAsset->FindAnimation(animation) == nullptr) {
            skip();
            return;
        }
        if (loaded) loaded();
        s->gameObject()->SetActive(true);
        s->Initialize(true);
        auto entry = s->SetAnimation(0, animation, false);
        if (card)
            entry->NamedEvent.Add([card](Vell::TrackEntry&, const Vell::SkeletonEvent& e) {
                // Other named events of the animation are ignored; this one brings the cheats in
                // while the box is still playing.
                if (e.name == "card") card();
            });
        entry->Complete.Add([widget, done, weak, play](Vell::TrackEntry&) {
            const auto s = widget();
            if (!s.IsSet()) return;
            s->gameObject()->SetActive(false);
            // Carries its own play number, because `done` or a quick press on the details button
            // may start another animation before the release wakes.
            ReleaseLater(weak, play).Forget();
            done();
        });
    });
}

void EliteBoxView::ReleaseBoxData(int play) {
    const auto& c = controller();
    // If the reveal (play 2) starts before the release of the start animation (play 1) wakes, 1 !=
    // 2 and the reveal keeps its data.
    if (play != _plays || !c.IsAlive() || !c->SkeletonGraphicRoot.IsAlive()) return;
    if (auto s = c->SkeletonGraphicRoot->GetComponent<Vell::SkeletonGraphic>(); s.IsSet())
        s->SetData(Vell::Ref<Vell::SkeletonDataAsset>{});
}

void EliteBoxView::SetData() {
    const auto& c = controller();
    if (!c.IsAlive() || _ctrl == nullptr) return;
    SetShown(c->Confirm, _isShowDetail);
    SetShown(c->WatchAd, _watchAdNum > 0);
    SetShown(c->ShowDetail, !_isShowDetail);
    // Held by reference, so the padding below changes the list inside _ctrl: {12, 7} becomes {12,
    // 0, 7}. A second call on that list finds three entries and adds nothing.
    std::vector<int>& box = _ctrl->GetBoxCheats();
    // Two cheats sit either side of an empty slot; id 0 yields nothing when taken.
    if (box.size() == 2) box.insert(box.begin() + 1, 0);
    if (c->BattleRefreshCheatsArea.IsAlive())
        c->BattleRefreshCheatsArea->FillCheatsItems(
            dynamic_cast<BattleModes::IBaseBattleSystem*>(_battleSystem), box, _ctrl->GetOwnCheats(), {});
}

void EliteBoxView::OnWatchAd() {
    if (_watchAdNum <= 0) return;
    StaticHelper::WatchRewardAd(BindWeak(this,
                                         [](EliteBoxView& v, bool ok) {
                                             --v._watchAdNum;
                                             if (!ok) return;
                                             if (v._ctrl) v._ctrl->RefreshEliteBox();
                                             if (const auto& c = v.controller();
                                                 c.IsAlive() && c->Title.IsAlive())
                                                 c->Title->text(text2);
                                             // Refills the cheats without another animation;
                                             // _isShowDetail is still true after the reveal, so
                                             // Confirm stays shown, and the advert button goes
                                             // once the count reaches 0.
                                             v.SetData();
                                         }),
                                AdNameOf(cfg::ADInfoType::ADEliteBox))
        .Forget();
}

void EliteBoxView::OnConfirm() {
    // Copied before Close so that the reward call does not rely on the view's fields after
    // closing.
    BattleModes::IEliteBoxCtrl* ctrl = _ctrl;
    Close();
    if (ctrl) ctrl->GetBoxReward();
    AutoTouchManager::Instance().AddTouchIndex(typeid(EliteBoxView));
}

void EliteBoxView::OnClose() {
    // Runs for every way of closing, not just confirm, so the pause taken in OnShow is not left
    // behind.
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(EliteBoxView));
    UIView::OnClose();
}

}  // namespace App::Runtime::BattleScreens
