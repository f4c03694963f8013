/*
 * Runs the level-up screen, from the pause it places on the battle to the purchase that ends it.
 * Showing it copies the battle and the shop control out of the param first, because the odds, the
 * re-roll bar and the first roll all read them. Roll asks the shop control for offers and
 * FillCheatsItems hands them to the row, whose buttons lead back into BuyCheats. A purchase then
 * either rolls another row or closes the screen, as the level-up panel decides. Paid re-rolls come
 * from the bar through Refresh and take the same Roll path.
 */
#include "App/Runtime/BattleScreens/BattleLevelupView.h"

#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleScreens/BattleCheatsPopups.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::BattleScreens {
namespace {

// The first component of a kind at or below a node.
template <class T>
Vell::Ref<T> FirstBelow(const Vell::Ref<Vell::Transform>& root) {
    // A dead node ends the recursion with an empty reference, so callers test the result with
    // IsSet.
    if (!root.IsAlive()) return {};
    // The node itself is tried first, then each child's whole subtree in order: with children B
    // and C, a match deep under B wins over one on C itself.
    if (auto c = root->gameObject()->GetComponent<T>(); c.IsSet()) return c;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto c = FirstBelow<T>(root->GetChild(i)); c.IsSet()) return c;
    return {};
}

}  // namespace

ORU_REGISTER_VIEW(BattleLevelupView);

void BattleLevelupView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->ShowCurrCheatsBtn, BindWeak(this, &BattleLevelupView::OnShowCurrCheats));
}

void BattleLevelupView::OnShow() {
    _param = param();
    _battleSystem = _param->BattleSystem;
    _ctrl = _param->Ctrl;
    // The pause is filed under this view's type; OnClose must release it with the same type or the
    // battle keeps its entry.
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleLevelupView));
    FillRatings();
    if (const auto& c = controller(); c.IsAlive() && c->RefreshArea.IsAlive())
        c->RefreshArea->Init(&GameArchitecture::Interface(), _ctrl,
                             BindWeak(this, &BattleLevelupView::Refresh),
                             BattleModes::RefreshShopType::Cheats);
    // The opening roll passes false for isNeedCost. Its task is not awaited, so the row fills in
    // after OnShow has returned.
    Roll(weak_from_this(), false).Forget();
}

void BattleLevelupView::OnClose() {
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleLevelupView));
    UIView::OnClose();
}

Vell::Task<void> BattleLevelupView::Roll(std::weak_ptr<Oru::Core::UI::UIView> weak, bool isNeedCost) {
    auto v = std::dynamic_pointer_cast<BattleLevelupView>(weak.lock());
    if (!v || v->_ctrl == nullptr) co_return;
    BattleModes::IBattleCheatsShopCtrl* ctrl = v->_ctrl;
    // The strong reference is dropped before the wait so that a slow request does not keep a
    // closed screen alive. The local ctrl stays behind as the mark of which battle this roll was
    // for.
    v.reset();
    const bool rolled = co_await ctrl->RefreshShopCheats(isNeedCost);
    v = std::dynamic_pointer_cast<BattleLevelupView>(weak.lock());
    // A screen closed meanwhile, or reopened for another battle, shows nothing of this roll.
    if (!v || v->_ctrl != ctrl || !v->Controller.IsAlive()) co_return;
    // A failed roll leaves the previous row in place, while the totals below are redrawn either
    // way.
    if (rolled) v->FillCheatsItems();
    v->RefreshCheatsCountInfo();
    // The next roll's price moves once the server has charged this one, after the bar was redrawn.
    if (const auto& c = v->controller(); isNeedCost && c.IsAlive() && c->RefreshArea.IsAlive())
        c->RefreshArea->RefreshData();
}

void BattleLevelupView::Refresh() {
    Roll(weak_from_this(), true).Forget();
}

void BattleLevelupView::FillCheatsItems() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->RefreshCheatsArea.IsAlive() || _ctrl == nullptr) return;
    c->RefreshCheatsArea->FillCheatsItems(_battleSystem, _ctrl->GetShopCheats(), _ctrl->GetOwnCheats(),
                                          BindWeak(this, &BattleLevelupView::BuyCheats));
}

void BattleLevelupView::BuyCheats(int CheatsId) {
    if (_ctrl == nullptr) return;
    // A successful purchase is followed by another roll, without cost, while the panel still
    // reports IsBuyCheats. With no panel, or no more picks, the screen closes.
    if (_ctrl->BuyCheats(CheatsId)) {
        auto* panel = _battleSystem
                          ? dynamic_cast<BattleLevelUpPanelCtrl*>(_battleSystem->GetLevelUpPanelCtrl())
                          : nullptr;
        if (panel != nullptr && panel->IsBuyCheats())
            Roll(weak_from_this(), false).Forget();
        else
            CloseBattleLevelUpView();
    } else if (_ctrl->AllCheatsIsFull()) {
        // A refused purchase closes the screen only when AllCheatsIsFull holds; after any other
        // refusal the offers stay up for another choice.
        CloseBattleLevelUpView();
    }
    RefreshCheatsCountInfo();
}

void BattleLevelupView::CloseBattleLevelUpView() {
    auto* panel =
        _battleSystem ? dynamic_cast<BattleLevelUpPanelCtrl*>(_battleSystem->GetLevelUpPanelCtrl()) : nullptr;
    // Only the panel knows whether the skill shop comes next; without it the screen goes alone.
    if (panel != nullptr && panel->IsOpeningLevelUpPanel)
        panel->CloseBattleLevelUpView();
    else
        Close();
}

void BattleLevelupView::FillRatings() {
    const auto& c = controller();
    if (!c.IsAlive() || _ctrl == nullptr || !c->RatingsRoot.IsAlive()) return;
    const cfg::Tables* t = Tables();
    // Old rows go before the level is looked up. Reopening therefore does not pile up rows, and a
    // level missing from the table leaves the list empty rather than showing stale odds.
    DestroyChildren(c->RatingsRoot);
    const auto* level = t->FFHeroLevel()->GetOrDefault(_ctrl->GetHeroLevel());
    if (level == nullptr || !c->RatingItem.IsAlive()) return;
    for (const cfg::EquipRefreshPair& rating : level->RefreshRatings) {
        auto item = Vell::GameObject::Instantiate(c->RatingItem, c->RatingsRoot);
        // A quality without a rank row keeps the template's own sprite, and its percentage is
        // still written below.
        if (const auto* rank = t->RankToRes()->GetOrDefault(rating.Quality))
            StaticHelper::SetImageSpriteByRes(FirstBelow<Vell::Image>(item->transform()), "CommonAtlas",
                                              std::string(rank->RankKey2));
        // Rating is scaled by 100 before formatting, so 0.25 reaches PercentText as 25.
        if (auto text = FirstBelow<Vell::UI::Text>(item->transform()); text.IsSet())
            text->text(PercentText(rating.Rating * 100.0f));
        // Each copy is switched on last, once its sprite and text are set, so an inactive template
        // works here.
        item->SetActive(true);
    }
}

void BattleLevelupView::RefreshCheatsCountInfo() {
    const auto& c = controller();
    if (!c.IsAlive() || _battleSystem == nullptr) return;
    const auto& cheats = _battleSystem->GetCheats();
    int learned = 0;
    // One copy or one star is enough to count as learned. Records of num 1 star 0, num 0 star 2
    // and num 0 star 0 give 2, shown as "2/6" when the limit is 6.
    for (const auto& o : cheats)
        if (o.num >= 1 || o.star > 0) ++learned;
    if (c->TotalCheatsNum.IsAlive())
        c->TotalCheatsNum->text("<color=#35FF52>" + std::to_string(learned) + "/" +
                                std::to_string(_battleSystem->GetCheatsLimit()) + "</color>");
    if (c->TotalFetterNum.IsAlive())
        c->TotalFetterNum->text("<color=#35FF52>" +
                                std::to_string(System::BattleSystemBase::GetActiveFetterNum(cheats, 0)) +
                                "</color>");
}

void BattleLevelupView::OnShowCurrCheats() {
    auto p = std::make_shared<BattleAlreadyHaveCheatsViewParam>();
    p->BattleSystem = _battleSystem;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleAlreadyHaveCheatsView), p).Forget();
}

}  // namespace App::Runtime::BattleScreens
