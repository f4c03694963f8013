/*
 * Fills the book grid, its cells and the one-key upgrade flow. The selected tab, the show handler
 * and the two success events lead to one grid rebuild, which reads the model afresh, puts owned
 * books first and hands each cell a model with its config row, owned record and click callback. A
 * cell draws itself wholly from that model, since the list reuses cells for different books.
 * Upgrades go out as a command and come back as events, so nothing on screen changes when the
 * command is sent. The rebuild also carries the ids whose cells play the level-up effect.
 */
#include "App/Runtime/Growth/Cheats/Views/CheatsView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/PushGiftCheck.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/PushGiftQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/CheatsViewParams.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ToggleTabs.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Cheats/CheatsCommands.h"
#include "App/Runtime/Growth/Cheats/CheatsEvents.h"
#include "App/Runtime/Growth/Cheats/CheatsModel.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsFetterView.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsTipsViews.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsViewHelpers.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Growth {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Extensions::ColorExtension::HtmlStringToColor;

ORU_REGISTER_VIEW(CheatsView);
ORU_REGISTER_LIST(CheatsGridAdapter);

// Cells bound this long after the rows were set play the level-up effect.
constexpr double kUpLevelFxWindow = 0.5;
// Used both for the count of adverts left and for the toast, so the two must stay the same type.
constexpr std::int32_t kGoldAdType = 2;

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Handed over as a plain callback and run later, so it captures nothing and looks the utility up
// again at that time.
void ShowGoldAd() {
    if (auto* ads = GameArchitecture::Interface().GetUtility<Common::IShopAdOffers>())
        ads->ShowWatchAdToast(kGoldAdType);
}

// Gold ran short: after the gold offers the advert comes whatever is left today; with no offer it
// comes at once while adverts are left.
Vell::Task<void> OfferGoldAfterGifts() {
    if (auto* gifts = GameArchitecture::Interface().GetUtility<Common::IPushGiftPopups>()) {
        Vell::Task<void> check = gifts->PushGiftCheckProp(std::vector<std::int32_t>{Common::kGoldItemId});
        co_await check;
        // The account may have changed while the server answered.
        gifts = GameArchitecture::Interface().GetUtility<Common::IPushGiftPopups>();
        // With popups waiting, the advert is chained behind them and the coroutine ends here, so
        // the check below cannot show a second toast.
        if (gifts && gifts->HasPopupGifts()) {
            gifts->AddPopupCallBack(&ShowGoldAd);
            co_return;
        }
    }
    // Reached when there is nothing to pop up, and also when the gift utility is absent before or
    // after the wait.
    auto* ads = GameArchitecture::Interface().GetUtility<Common::IShopAdOffers>();
    if (ads && ads->GetWatchAdNumByType(kGoldAdType) > 0) ads->ShowWatchAdToast(kGoldAdType);
}

}  // namespace

// ---- cells ----

void CheatsGridItemViewsHolder::OnCollected() {
    // Parsed once per holder, before any bind, because SetProgress picks between these two on each
    // refill.
    colorGreen = HtmlStringToColor("#58C92F");
    colorYellow = HtmlStringToColor("#DB8B2C");
    // The grid owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ShowTipsBtn, [this] { OnShowTips(); });
}

void CheatsGridItemViewsHolder::OnShowTips() {
    if (Model.OnClick) Model.OnClick(Model);
}

void CheatsGridItemViewsHolder::UpdateCheatsInfo(const CheatsGridModel& model, bool playUpLevelFx) {
    // Stored before the null check, so a tap reports the model bound last even when it has no row.
    Model = model;
    const cfg::Cheatsment::CheatsCfg* row = model.cfg;
    if (row == nullptr) return;
    const cfg::Items::ItemCfg* item = row->ItemID_Ref;
    if (item != nullptr) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, QualityBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, Icon);
    }
    // The order of the fetter list matters: entry 0 feeds the ZhuTi icon and entry 1 the Part
    // icon. A shorter list passes null instead of reading past the end.
    SetFetterIcon(ZhuTiIcon, row->Fetter_Ref.size() > 0 ? row->Fetter_Ref[0] : nullptr);
    SetFetterIcon(PartIcon, row->Fetter_Ref.size() > 1 ? row->Fetter_Ref[1] : nullptr);
    SetShown(Stars, false);
    SetShown(Level, true);
    const cfg::TypeQuality quality = item != nullptr ? item->Quality : cfg::TypeQuality::N;
    // Only owned books glow: exactly SSR lights this one, anything above SSR lights URGlow. A row
    // without an item counts as N.
    SetShown(SSRGlow, model.Cheats != nullptr && quality == cfg::TypeQuality::SSR);
    if (model.Cheats != nullptr) {
        SetShown(URGlow, quality > cfg::TypeQuality::SSR);
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        const auto* table = t ? t->CheatsIntensify() : nullptr;
        const std::int32_t level = model.Cheats->level();
        const std::int64_t num = model.Cheats->num();
        const auto* step = table ? table->GetOrDefault(level) : nullptr;
        // The last row is taken as the highest level, so the table must stay sorted by level. With
        // no table or no rows this is 0, and an owned book at level 1 reads as maxed.
        const std::int32_t maxLevel =
            table && table->DataList().size() > 0 ? table->DataList().back()->Level : 0;
        const std::int32_t costSelf = step ? step->CostSelfNum : 0;
        const bool isMax = level >= maxLevel;
        SetProgress(num, costSelf, isMax);
        // The arrow counts copies only; the currency is the tip's to test.
        if (isMax || num < costSelf)
            SetShown(UpArrow, false);
        else
            Common::PlayFx(UpArrow, "PGFX_108");
        if (Level.IsAlive()) Level->text("Lv." + std::to_string(level));
        SetColor(true);
    } else {
        // Both branches set the glow, arrow, level, progress and colour, because a reused cell may
        // still show those of an owned book.
        SetShown(URGlow, false);
        SetShown(UpArrow, false);
        if (Level.IsAlive()) Level->text("Lv.0");
        // An unowned book shows an empty bar with "0/1" in green.
        SetProgress(0, 1, false);
        SetColor(false);
    }
    if (playUpLevelFx) Common::PlayFxOnce(UpLevelFx, "PGFX_110", "PGFX_110", false);
}

// With 3 copies of 4 the bar is 0.75 full, green, and reads "3/4"; with 5 of 4 it turns yellow and
// reads "5/4". A full book reads "Max" whatever the counts. A max of 0 or less fills the bar
// instead of dividing by it.
void CheatsGridItemViewsHolder::SetProgress(std::int64_t curr, std::int32_t max, bool isFull) {
    if (Progress.IsAlive())
        Progress->fillAmount(isFull || max <= 0 ? 1.0f : static_cast<float>(curr) / static_cast<float>(max));
    if (Num.IsAlive()) Num->text(isFull ? "Max" : std::to_string(curr) + "/" + std::to_string(max));
    if (Progress.IsAlive()) Progress->color(isFull || curr >= max ? colorYellow : colorGreen);
}

void CheatsGridItemViewsHolder::SetColor(bool isHave) {
    if (Level.IsAlive()) Level->color(HtmlStringToColor(isHave ? "#FDF69C" : "#BDBDBD"));
    // Position i here pairs with _greyTokens[i], so the order must not change between calls and
    // the array must not outgrow the four tokens.
    const Vell::Ref<Vell::Graphic> graphics[] = {QualityBg, Icon, PartIcon, ZhuTiIcon};
    for (std::size_t i = 0; i < std::size(graphics); ++i)
        Common::SetGrey(graphics[i], !isHave, _greyTokens[i]);
}

void CheatsGridAdapter::SetItems(std::vector<CheatsGridModel> items) {
    // Stamped before the base call, so cells bound during that call already measure from the new
    // time.
    _setTime = Vell::Time::time;
    RecyclingListAdapter::SetItems(std::move(items));
}

void CheatsGridAdapter::UpdateViewsHolder(CheatsGridItemViewsHolder& cell, const CheatsGridModel& item) {
    // The time limit keeps the effect from replaying when a listed book is scrolled back into view
    // later. With rows set at 10.0, a cell bound at 10.3 plays it and one bound at 10.6 does not.
    const bool fx = !UpLevelCheatsId.empty() && item.cfg != nullptr &&
                    Contains(UpLevelCheatsId, item.cfg->ID) && Vell::Time::time - _setTime < kUpLevelFxWindow;
    cell.UpdateCheatsInfo(item, fx);
}

// ---- the tab ----

void CheatsView::OnCreate() {
    UIView::OnCreate();
    auto& game = GameArchitecture::Interface();
    _model = game.GetModel<CheatsModel>();
    _system = game.GetSystem<CheatsSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The first tab shows every quality, tab k the quality k - 1.
    Common::BindToggleTabs(c->Tags, Oru::Core::UI::BindWeak(this, [](CheatsView& v, int k) {
                               // The tag is remembered before the refresh, so later shows and
                               // success events rebuild the same tab.
                               v._currSelectTag = k - 1;
                               v.RefreshCheatsGrid(k - 1, nullptr);
                           }));
    StaticHelper::BtnAddlistener(c->ShowFetterBtn, Oru::Core::UI::BindWeak(this, &CheatsView::OnShowFetter));
    StaticHelper::BtnAddlistener(c->OneKeyIntensifyBtn,
                                 Oru::Core::UI::BindWeak(this, &CheatsView::OnOneKeyIntensify));
    // Passing null clears the effect ids, so this refresh lights no cell. The subscription lasts
    // as long as the game object, not just while the view is shown.
    Common::RegisterUntilDestroyed<CheatsIntensifySuccessEvent>(
        c->gameObject(), Oru::Core::UI::BindWeak(this, [](CheatsView& v, const CheatsIntensifySuccessEvent&) {
            v.RefreshCheatsGrid(v._currSelectTag, nullptr);
            StaticHelper::ShowToast("心法升级成功，属性大幅加强！");
        }));
    Common::RegisterUntilDestroyed<CheatsOneKeyIntensifySuccessEvent>(
        c->gameObject(),
        Oru::Core::UI::BindWeak(this, [](CheatsView& v, const CheatsOneKeyIntensifySuccessEvent& e) {
            // The pointer refers into the event and is good only during this call; the refresh
            // copies the list into the grid.
            v.RefreshCheatsGrid(v._currSelectTag, &e.SuccessUpLevelCheats);
            StaticHelper::ShowToast("一键升级完毕！");
        }));
}

void CheatsView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    if (c.IsAlive() && c->CheatsNum.IsAlive() && _model != nullptr)
        c->CheatsNum->text("已拥有心法：<color=#42FB64>" +
                           std::to_string(_model->GetAlreadyHaveCheatsCount()) + "</color>/" +
                           std::to_string(_model->GetCheatsCfgDic().size()));
    RefreshCheatsGrid(_currSelectTag, nullptr);
}

void CheatsView::OnClose() {
    UIView::OnClose();
    const auto& c = controller();
    // Puts the tabs back on the first one, so the view is not left on the last quality picked.
    if (c.IsAlive()) Common::SwitchFirstTabOn(c->Tags);
}

void CheatsView::RefreshCheatsGrid(std::int32_t quality,
                                   const std::vector<std::int32_t>* successLevelUpCheats) {
    const auto& c = controller();
    if (!c.IsAlive() || !c->CheatsGridAdapter.IsAlive() || _model == nullptr) return;
    // Owned books of the quality in table order, then the others; each once.
    std::vector<const cfg::Cheatsment::CheatsCfg*> rows;
    std::vector<std::int32_t> keys;
    // The first insertion of a key wins, so a book placed in the owned pass keeps its place when
    // the second pass meets it again. If books 3 and 7 are owned out of 1, 3, 5 and 7, the order
    // is 3, 7, 1, 5.
    const auto put = [&](std::int32_t key, const cfg::Cheatsment::CheatsCfg* row) {
        if (row == nullptr || Contains(keys, key)) return;
        keys.push_back(key);
        rows.push_back(row);
    };
    const bool all = quality == -1;
    for (const auto* row : _model->GetAlreadyHaveCheatsCfgs())
        if (all ||
            (row->ItemID_Ref != nullptr && static_cast<std::int32_t>(row->ItemID_Ref->Quality) == quality))
            put(row->ID, row);
    // The quality branch keys by item id while the owned pass keys by book id, so skipping
    // duplicates there relies on the two being equal.
    if (all)
        for (const auto* row : _model->GetCheatsCfgDic()) put(row->ID, row);
    else
        for (const auto& [itemId, row] :
             _model->GetCheatsCfgDicByQuality(static_cast<cfg::TypeQuality>(quality)))
            put(itemId, row);
    std::vector<CheatsGridModel> items;
    items.reserve(rows.size());
    for (const auto* row : rows) {
        CheatsGridModel& m = items.emplace_back();
        m.cfg = row;
        // Null for a book not owned, which is how the cell tells the two states apart.
        m.Cheats = _model->GetCheatsById(row->ID);
        m.OnClick = Oru::Core::UI::BindWeak(this, &CheatsView::OnCheatsGridItemClicked);
    }
    auto& grid = *c->CheatsGridAdapter;
    // The ids must be in place before SetItems, since cells bound by it read them.
    if (successLevelUpCheats != nullptr)
        grid.UpLevelCheatsId = *successLevelUpCheats;
    else
        grid.UpLevelCheatsId.clear();
    grid.SetItems(std::move(items));
}

void CheatsView::OnCheatsGridItemClicked(const CheatsGridModel& model) {
    if (model.cfg == nullptr) return;
    auto p = std::make_shared<Common::CheatsTipsBaseViewParam>();
    // The item id, which the design data keeps equal to the book's.
    p->Id = model.cfg->ItemID;
    p->IsShowAfterAttr = true;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(CheatsTipsView), p).Forget();
}

void CheatsView::OnShowFetter() {
    Oru::Core::UI::UIManager::Instance()
        ->OpenView(typeid(CheatsFetterView), std::make_shared<Common::CheatsFetterViewParam>())
        .Forget();
}

// Only asks; nothing is sent until the confirm callback runs, and that is bound weakly because the
// view may be gone by then.
void CheatsView::OnOneKeyIntensify() {
    auto* dialogs = Oru::App::AppDialogs::Current();
    if (dialogs == nullptr) return;
    Oru::App::AlertParam alert;
    alert.title = "一键升级";
    alert.content =
        "一键升级所有心法，优先从红色心法\n开始升级，直到所有可升级心法升级完毕或金币不足时停止，是否一键升级"
        "？";
    alert.btnCancelText = "取消";
    alert.btnCancelIcon = std::string(Common::ConstantField::CommonAtlas) + "/Common_Btn_1_2_M";
    alert.btnConfirmText = "一键升级";
    alert.btnConfirmIcon = std::string(Common::ConstantField::CommonAtlas) + "/Common_Btn_1_1_M";
    alert.btnConfirmCallback = Oru::Core::UI::BindWeak(this, &CheatsView::OnOneKeyConfirm);
    dialogs->ShowAlert(std::move(alert));
}

// The order of the tests decides the message: any book that can be upgraded sends the command,
// then a cause other than cost gives the "nothing to upgrade" toast, and only a shortage of gold
// goes on to the offers.
void CheatsView::OnOneKeyConfirm() {
    if (_system == nullptr) return;
    if (_system->HaveCanIntensifyCheats()) {
        GameArchitecture::Interface().SendCommand(CheatsOneKeyIntensifyCommand());
        return;
    }
    if (!_system->IsIntensifyCostNotEnough()) {
        StaticHelper::ShowToast("当前没有可升级心法！");
        return;
    }
    StaticHelper::ShowToast("金币不足！");
    // The coroutine uses no member of the view, so it can finish after the view has closed.
    OfferGoldAfterGifts().Forget();
}

}  // namespace App::Runtime::Growth
