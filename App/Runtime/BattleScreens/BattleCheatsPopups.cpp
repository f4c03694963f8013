/*
 * Implements three popups over a battle's cheats: a single cheat, a single fetter with its member
 * cheats, and the whole owned collection. The open functions pack ids, battle and force flag into
 * a parameter object, which OnShow copies into the view. Each view announces itself to the battle
 * in OnShow and withdraws in OnClose under the same condition, so the two calls stay paired.
 * Layout that depends on freshly filled texts, and the loading of the grey material, run in
 * coroutines that check their widgets again after each wait.
 */
#include "App/Runtime/BattleScreens/BattleCheatsPopups.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/LayoutGroup.h"

namespace App::Runtime::BattleScreens {
namespace {

// Rebuilds in the order given and skips dead references; both callers put RootRect last, after the
// parts inside the popup.
void Rebuild(std::initializer_list<Vell::Ref<Vell::RectTransform>> rects) {
    for (const auto& r : rects)
        if (r.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

// Returns the first match as a pointer into the given vector, valid only until that vector
// changes; null when the id is absent.
const BattleModes::BattleCheats* RunRecord(const std::vector<BattleModes::BattleCheats>& run, int id) {
    for (const auto& c : run)
        if (c.id == id) return &c;
    return nullptr;
}

const std::vector<BattleModes::BattleCheats>& RunOf(BattleModes::IBaseBattleSystem* battle) {
    // A static empty list lets the function return a reference even without a battle.
    static const std::vector<BattleModes::BattleCheats> none;
    return battle ? battle->GetCheats() : none;
}

// Null when the material cannot be loaded.
Vell::Task<Vell::Ref<Vell::Material>> LoadMaterial(std::string key) {
    // Shared between this coroutine and the callback. The outer optional tells whether an answer
    // came, the inner reference whether it holds a material, so a failed load still ends the wait.
    auto got = std::make_shared<std::optional<Vell::Ref<Vell::Material>>>();
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        key, [got](Vell::Ref<Vell::Material> material) { *got = material; });
    // The callback may already have run inside the call above, in which case there is nothing to
    // wait for.
    if (!got->has_value()) {
        std::function<bool()> answered = [got] { return got->has_value(); };
        co_await Vell::WaitUntil(std::move(answered));
    }
    co_return **got;
}

// A cheat without an item counts as quality 0.
int QualityOf(const cfg::Cheatsment::CheatsCfg* c) {
    return c->ItemID_Ref ? static_cast<int>(c->ItemID_Ref->Quality) : 0;
}

void OpenPopup(const std::type_info& type, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
    // Opening is asynchronous and nobody waits for it, so the callers return before the popup is
    // necessarily up.
    Oru::Core::UI::UIManager::Instance()->OpenView(type, std::move(param)).Forget();
}

}  // namespace

// OpenPopup names a view by its typeid, so a view opened that way has to be registered here.
ORU_REGISTER_VIEW(BattleCheatsInfoView);
ORU_REGISTER_VIEW(BattleFetterInfoView);
ORU_REGISTER_VIEW(BattleAlreadyHaveCheatsView);

void OpenFetterInfo(BattleModes::IBaseBattleSystem* battleSystem, int fetterId, int num, bool isForceOpen) {
    auto p = std::make_shared<BattleFetterInfoParam>();
    p->Id = fetterId;
    // The count is the one known at the click; the popup shows it without counting again.
    p->Num = num;
    p->BattleSystem = battleSystem;
    p->IsForceOpen = isForceOpen;
    OpenPopup(typeid(BattleFetterInfoView), p);
}

void OpenCheatsInfo(BattleModes::IBaseBattleSystem* battleSystem, int cheatId, bool isForceOpen) {
    auto p = std::make_shared<BattleCheatsInfoParam>();
    p->Id = cheatId;
    p->BattleSystem = battleSystem;
    p->IsForceOpen = isForceOpen;
    OpenPopup(typeid(BattleCheatsInfoView), p);
}

// ---- one cheat ----

std::string BattleCheatsInfoView::GetAttrName(cfg::Role::AttrType type) {
    return BattleRefreshCheatsArea::GetAttrName(type);
}

void BattleCheatsInfoView::OnCreate() {
    UIView::OnCreate();
    // May be null; FillCheatsInfo then computes the bonus from the table row instead.
    _cheatsSystem = GameArchitecture::Interface().GetSystem<Growth::CheatsSystem>();
}

void BattleCheatsInfoView::OnShow() {
    const auto p = param();
    _isForceOpen = p->IsForceOpen;
    _CheatsId = p->Id;
    _battleSystem = p->BattleSystem;
    // A forced popup leaves the battle alone even if one was passed in.
    if (!_isForceOpen && _battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleCheatsInfoView));
    // Raising the serial marks any fill still running from an earlier show as outdated, so it
    // stops after its next material wait.
    FillCheatsInfo(std::dynamic_pointer_cast<BattleCheatsInfoView>(shared_from_this()), ++fillSerial_)
        .Forget();
}

void BattleCheatsInfoView::OnClose() {
    // Same condition as in OnShow, on fields that only OnShow sets, so a call is made here exactly
    // when one was made there.
    if (!_isForceOpen && _battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleCheatsInfoView));
    UIView::OnClose();
}

// Fills the popup across several frames. It gets the view as a weak pointer and holds no strong
// one during a wait, so a pending load does not keep a closed view alive.
Vell::Task<void> BattleCheatsInfoView::FillCheatsInfo(std::weak_ptr<BattleCheatsInfoView> weak, int fill) {
    std::shared_ptr<BattleCheatsInfoView> self = weak.lock();
    if (!self) co_return;
    const auto c = self->controller();
    if (!c.IsAlive()) co_return;
    const int id = self->_CheatsId;
    BattleModes::IBaseBattleSystem* battle = self->_battleSystem;
    const Growth::CheatsSystem* cheats = self->_cheatsSystem;
    const auto& cheat = Tables()->Cheats()->Get(id);
    if (const auto* item = cheat.ItemID_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, c->RankBg);
        Common::ItemCfgEx::SetItemRankKey2Sprite(*item, c->Rank);
        Common::ItemCfgEx::SetItemIconSprite(*item, c->CheatsIcon);
        if (c->Name.IsAlive()) {
            c->Name->text(std::string(item->Name));
            c->Name->color(StaticHelper::GetColorByQuality(item->Quality));
        }
    }
    const BattleModes::BattleCheats* found = RunRecord(RunOf(battle), id);
    // Stars, copies and bonuses are the run's: without its record they are not shown.
    if (found == nullptr) Vell::Log::Warning("BattleCheatsInfoView: the run holds no cheat " + std::to_string(id));
    // Copied because the run's list may change during the waits below. After the first wait, found
    // serves only as a yes or no and is not dereferenced.
    const BattleModes::BattleCheats r = found ? *found : BattleModes::BattleCheats{};
    if (found && c->Stars.IsAlive()) c->Stars->SetStars(r.star);
    if (found && c->Progress.IsAlive()) c->Progress->SetImageFillAmount(r.num, r.max);
    // Removes the lines of an earlier show, which would otherwise pile up.
    DestroyChildren(c->StarDescRoot);
    const std::string attrName = GetAttrName(cheat.AddAttr);
    self.reset();
    // One line for each star level from 1 to 3, and none without a record, since found is part of
    // the condition.
    for (int s = 1; found && s <= 3; ++s) {
        // Tested on every pass because the widgets may have been destroyed during the previous
        // pass's wait.
        if (!c.IsAlive() || !c->StarDescItem.IsAlive() || !c->StarDescRoot.IsAlive()) break;
        auto line = Vell::GameObject::Instantiate(c->StarDescItem, c->StarDescRoot);
        line->SetActive(true);
        if (auto stars = ChildComponent<BattleCheatsStars>(line->transform(), "Stars"); stars.IsSet())
            stars->SetStars(s);
        auto text = ChildComponent<Vell::UI::Text>(line->transform(), "bg/Text");
        if (!text.IsSet()) continue;
        // Uses the line's star s with the run's level, so each line shows what that star level
        // would give. The result is a fraction: 0.15 is passed on as 15.
        const float attr = cheats != nullptr ? cheats->GetCheatsFinalAttr(id, r.level, s)
                                             : Growth::CheatsSystem::GetCheatsFinalAttr(&cheat, r.level, s);
        text->text(attrName + " +" + PercentText(attr * 100.0f));
        if (s == r.star) continue;
        const Vell::Ref<Vell::Material> grey = co_await LoadMaterial("UIGreyMat");
        self = weak.lock();
        // Stops if the view is gone or was shown again, so two fills do not both add lines.
        if (!self || self->fillSerial_ != fill) co_return;
        self.reset();
        // The text may have been destroyed during the wait, and a failed load gives no material;
        // either way the line stays as it is.
        if (text.IsAlive() && grey.IsAlive()) text->material = grey;
    }
    if (!c.IsAlive()) co_return;
    // 0 stands for no fetter here, and its description item is then left unfilled.
    const int f0 = !cheat.Fetter.empty() ? cheat.Fetter[0] : 0;
    const int f1 = cheat.Fetter.size() > 1 ? cheat.Fetter[1] : 0;
    // Without a battle each fetter counts as 0.
    auto count = [battle](int f) { return battle ? battle->GetFetterNum(f) : 0; };
    if (c->FetterDescItem1.IsAlive() && f0 != 0) c->FetterDescItem1->SetData(count(f0), f0, false);
    if (c->FetterDescItem2.IsAlive() && f1 != 0) c->FetterDescItem2->SetData(count(f1), f1, false);
    // The filled texts have their sizes only from the next frame.
    co_await Vell::NextFrame();
    if (!c.IsAlive()) co_return;
    Rebuild({c->FetterDescRect1, c->FetterRect1, c->FetterDescRect2, c->FetterRect2, c->RootRect});
}

// ---- one fetter ----

std::vector<const cfg::Cheatsment::CheatsCfg*> FetterMembers(
    int fetterId, const std::vector<BattleModes::BattleCheats>& run) {
    std::vector<const cfg::Cheatsment::CheatsCfg*> members;
    // Walks the whole table rather than the run, so cheats the player lacks are listed too. Only
    // the first two fetter slots are looked at, as in the grid's tally.
    for (const auto* row : Tables()->Cheats()->DataList()) {
        const auto& f = row->Fetter;
        if ((!f.empty() && f[0] == fetterId) || (f.size() > 1 && f[1] == fetterId)) members.push_back(row);
    }
    // Cheats in the run come first, learned ones ahead of the others, and the rest follow by
    // falling quality. Two cheats that are both in the run and equally learned keep their table
    // order, because the sort is stable; quality is not compared for them.
    std::stable_sort(members.begin(), members.end(), [&run](const auto* a, const auto* b) {
        const auto* ra = RunRecord(run, a->ID);
        const auto* rb = RunRecord(run, b->ID);
        if (ra && rb) return ra->IsLearned() && !rb->IsLearned();
        if (ra || rb) return ra != nullptr;
        return QualityOf(a) > QualityOf(b);
    });
    return members;
}

void BattleFetterInfoView::OnShow() {
    const auto p = param();
    id = p->Id;
    num = p->Num;
    _isForceOpen = p->IsForceOpen;
    _battleSystem = p->BattleSystem;
    if (!_isForceOpen && _battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleFetterInfoView));
    const auto c = controller();
    if (!c.IsAlive()) return;
    if (c->BattleFetterDescItem.IsAlive()) c->BattleFetterDescItem->SetData(num, id, true);
    // OnShow can run again on the same view, so cells from the previous show are removed first.
    DestroyChildren(c->CheatsRoot);
    const auto& run = RunOf(_battleSystem);
    // An empty optional means there is no query to ask, which differs from a query that returns an
    // empty list: in the latter case every cheat is locked.
    std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> books;
    if (const auto* owned = UtilityOf<Common::ICheatsOwnedQueries>()) books = owned->OwnedCheats();
    if (c->CheatsItem.IsAlive() && c->CheatsRoot.IsAlive())
        for (const auto* member : FetterMembers(id, run)) {
            auto cell = Vell::GameObject::Instantiate(c->CheatsItem, c->CheatsRoot);
            cell->SetActive(true);
            const auto root = cell->transform();
            if (const auto* item = member->ItemID_Ref) {
                Common::ItemCfgEx::SetItemIconSprite(*item, ChildComponent<Vell::Image>(root, "Icon"));
                // A quality without a row gives null, and the cell then keeps the background it
                // was instantiated with.
                if (const auto* rank = Tables()->RankToRes()->GetOrDefault(item->Quality))
                    StaticHelper::SetImageSpriteByRes(cell->GetComponent<Vell::Image>(), "CommonAtlas",
                                                      std::string(rank->CubeBgKye));
                if (auto name = ChildComponent<Vell::UI::Text>(root, "Name"); name.IsSet()) {
                    name->text(std::string(item->Name));
                    name->color(StaticHelper::GetColorByQuality(item->Quality));
                }
            }
            const auto* record = RunRecord(run, member->ID);
            // Without the cheats feature the run was given every book: its books are the player's.
            const bool unlocked =
                books ? std::any_of(books->begin(), books->end(),
                                    [id = member->ID](const auto& book) { return book.first == id; })
                      : record != nullptr;
            // Being unlocked is not enough: a record with 0 copies and 0 stars leaves the cheat
            // unlocked but masked.
            const bool owned = unlocked && record != nullptr && (record->num > 0 || record->star >= 1);
            // This child is shown while the cheat is still locked, the reverse of what its name
            // suggests.
            SetShown(ChildAt(root, "Unlock"), !unlocked);
            SetShown(ChildAt(root, "Mask"), !owned);
        }
    // The controller is a parameter, not a capture: parameters are stored in the coroutine's
    // frame, whereas captures would die with this temporary lambda at the first wait.
    [](Vell::Ref<BattleFetterInfoController> c) -> Vell::Task<void> {
        co_await Vell::NextFrame();
        if (!c.IsAlive()) co_return;
        Rebuild({c->FetterDescRect, c->FetterInfoRect, c->TopRect, c->CheatsRect, c->RootRect});
    }(c)
                                                       .Forget();
}

void BattleFetterInfoView::OnClose() {
    // Mirrors the test in OnShow, so a forced popup withdraws nothing it never announced.
    if (!_isForceOpen && _battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleFetterInfoView));
    UIView::OnClose();
}

// ---- the owned cheats ----

void BattleAlreadyHaveCheatsView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Attached in OnCreate rather than OnShow, so showing the view again does not add a second
    // listener.
    StaticHelper::BtnAddlistener(c->CloseBtn,
                                 BindWeak(this, [](BattleAlreadyHaveCheatsView& v) { v.Close(); }));
}

void BattleAlreadyHaveCheatsView::OnShow() {
    _battleSystem = param()->BattleSystem;
    const auto& c = controller();
    // Without a battle the popup still opens, but its contents are left as they are.
    if (c.IsAlive() && _battleSystem) {
        if (c->BattleProgressArea.IsAlive()) c->BattleProgressArea->Init(_battleSystem);
        // The two empty lists ask for no new highlight, as this popup only displays what is
        // already owned.
        if (c->BattleCheatsGrid.IsAlive())
            c->BattleCheatsGrid->RefreshCheats(_battleSystem, _battleSystem->GetCheats(),
                                               _battleSystem->GetCheatsLimit(), {}, {});
    }
    // This view has no force flag, so a battle being present is the only condition, here and in
    // OnClose.
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleAlreadyHaveCheatsView));
}

void BattleAlreadyHaveCheatsView::OnClose() {
    UIView::OnClose();
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleAlreadyHaveCheatsView));
}

}  // namespace App::Runtime::BattleScreens
