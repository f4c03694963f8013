/*
 * Draws a dungeon's exchange shop and keeps its reset countdown current. Showing the view stores
 * the dungeon id, and RefreshView uses that id to find the shop row, fill the header and hand the
 * grid one item per exchange, joined with the exchanged count from the model. The cells paint
 * those items and pass a tap on the exchange button to the system, without changing counts
 * themselves. The view redraws on a refresh or exchange event and when it regains focus, while a
 * realtime timer drives the countdown separately.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonShopView.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/ArtifactDungeonEvents.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using ArtifactDungeonViews::BagCount;
using ArtifactDungeonViews::VerticalText;
using Oru::Core::UI::UIManager;
using Vell::Lang::StringFormat;

ORU_REGISTER_LIST(ArtifactDungeonShopViewGridAdpter);

constexpr Vell::Color kRed{1, 0, 0, 1};

// Prefers the row already linked to the item and looks the id up only when there is no link. The
// result is null when the tables or the row are absent, so callers test it before use.
const cfg::Items::ItemCfg* ItemRow(const cfg::item::Simple& s) {
    if (s.Id_Ref) return s.Id_Ref;
    const cfg::Tables* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(s.Id) : nullptr;
}

// The moment the weekly exchanges reset after `now`: the next Monday at 00:00.
Vell::Lang::DateTime ResetMoment(const Vell::Lang::DateTime& now) {
    // DayOfWeek counts from Sunday as 0, so Sunday needs 1 day and the others 8 - d: Wednesday (3)
    // adds 5, Saturday (6) adds 2, and Monday (1) adds a full 7, which keeps the moment ahead of
    // `now` even at Monday 00:00.
    const int d = static_cast<int>(now.DayOfWeek());
    return now.Date().AddDays(d == 0 ? 1 : 8 - d);
}

}  // namespace

ORU_REGISTER_VIEW(ArtifactDungeonShopView);

void ArtifactDungeonShopViewGridAdpter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void ArtifactDungeonShopViewItemHolder::OnCollected() {
    // Both listeners read _item at the moment of the tap, so a recycled cell acts on the exchange
    // it was last given and needs no new listeners when it is bound again.
    StaticHelper::BtnAddlistener(_btn, [this] {
        if (!_item.Cfg) return;
        const cfg::item::Simple& got = _item.Cfg->Itemid;
        const cfg::Items::ItemCfg* row = ItemRow(got);
        const std::vector<std::int32_t> special(got.SpecialFuncIds.begin(), got.SpecialFuncIds.end());
        Common::ItemManager::Instance()->ShowItem(got.Id, row ? row->Type : 0, special, 1, true);
    });
    StaticHelper::BtnAddlistener(_exchangeBtn, [this] {
        if (_item.Cfg && _artifactDungeonSystem)
            _artifactDungeonSystem->ExchnageArtifactDungeonShopItem(_item.ArtifactDungeonid, _item.Cfg->Id);
    });
}

void ArtifactDungeonShopViewItemHolder::UpdateItemInfo(const ArtifacrDungeonShopItem& item) {
    _item = item;
    _artifactDungeonSystem = SystemOf<ArtifactDungeonSystem>();
    if (!_item.Cfg) return;
    const cfg::ArtifactDungeonShopExchangeItem& e = *_item.Cfg;
    const cfg::Items::ItemCfg* row = ItemRow(e.Itemid);
    if (row) {
        SetText(_itemName, row->Name.str());
        if (_itemName.IsAlive()) _itemName->color(QualityColor(row->Quality));
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*row, _iconBg);
        Common::ItemCfgEx::SetItemIconSprite(*row, _icon);
    }
    // Shows what is left, not what is used: with a limit of 5 and 2 exchanges made it reads 3/5.
    // The text turns red once the count reaches the limit, here at 0/5.
    SetText(_exchangeProcess,
            // The count is kept as the server sent it, so the difference is taken wide.
            StringFormat::Format("{0}/{1}", std::int64_t{e.ExchangeCount} - _item.ExchangedCount,
                                 e.ExchangeCount));
    if (_exchangeProcess.IsAlive())
        _exchangeProcess->color(_item.ExchangedCount < e.ExchangeCount ? Vell::Color::white() : kRed);
    if (const cfg::Items::ItemCfg* cost = ItemRow(e.ExchangeCostItem))
        Common::ItemCfgEx::SetItemIconSprite(*cost, _costImg);
    SetText(_costNum, StaticHelper::LongFormat(e.ExchangeCostItem.Num, true, false));
    if (_costNum.IsAlive())
        _costNum->color(
            Common::ItemManager::Instance()->IsEnough(e.ExchangeCostItem.Id, e.ExchangeCostItem.Num)
                ? Vell::Color::white()
                : kRed);
    SetText(_count, "X" + StaticHelper::LongFormat(e.Itemid.Num, true, false));
    // Without an item row the quality is the enum's zero value. The SSR effect needs an exact
    // match while the UR effect takes anything above SSR, so the two are not shown together.
    const auto quality = row ? row->Quality : cfg::TypeQuality{};
    if (_ssrEffect.IsAlive()) _ssrEffect->gameObject()->SetActive(quality == cfg::TypeQuality::SSR);
    if (_urEffect.IsAlive()) _urEffect->gameObject()->SetActive(quality > cfg::TypeQuality::SSR);
}

std::string ArtifactDungeonShopView::ResetText(const Vell::Lang::DateTime& now) {
    // The parts are whole days, then the hours and minutes left over; seconds are dropped. On
    // Wednesday at 22:15 this gives 4天1小时45分.
    const Vell::Lang::TimeSpan left = ResetMoment(now) - now;
    return StringFormat::Format("{0}天{1}小时{2}分", left.Days(), left.Hours(), left.Minutes());
}

void ArtifactDungeonShopView::OnCreate() {
    UIView::OnCreate();
    _artifactDungeonModel = ModelOf<ArtifactDungeonModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("ArtifactDungeonShopViewController is null");
        return;
    }
    const auto owner = c->gameObject();
    RegisterUntilDestroyed<RefreshArtifactDungeonShopEvent>(
        owner, BindWeak(this, [](ArtifactDungeonShopView& v, const RefreshArtifactDungeonShopEvent&) {
            v.RefreshView();
        }));
    RegisterUntilDestroyed<ExchnageArtifactDungeonShopItemEvent>(
        owner, BindWeak(this, [](ArtifactDungeonShopView& v, const ExchnageArtifactDungeonShopItemEvent&) {
            v.RefreshView();
        }));
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](ArtifactDungeonShopView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->TipBtn, [] {
        StaticHelper::ShowRuleView(VerticalText(&cfg::Vertical::ArtifacrDungeonShopTip));
    });
    StaticHelper::BtnAddlistener(c->ArtifactTokenBtn, [] {
        if (!UIManager::OpenByName("ArtifactDungeonTokenView"))
            Vell::Log::Error("artifact dungeon: no battle pass to open");
    });
    // Cancelling first keeps a single timer if creation runs again. Realtime and the unscaled
    // delta let the countdown go on while game time is slowed or paused.
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        0, BindWeak(this, [](ArtifactDungeonShopView& v) { v.Update(Vell::Time::unscaledDeltaTime); }),
        Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
    // The store review is not consulted here, unlike the list and level screens.
    SetShown(c->ArtifactTokenBtn, StaticHelper::IsCanPay());
}

void ArtifactDungeonShopView::OnShow() {
    UIView::OnShow();
    _artifactDungeonID = param()->ArtifactDungeonID;
    RefreshView();
}

void ArtifactDungeonShopView::OnFocus() {
    UIView::OnFocus();
    RefreshView();
}

void ArtifactDungeonShopView::OnDestroy() {
    UIView::OnDestroy();
    _timer.Pause();
    _timer.Cancel();
    _timer = Vell::Timer();
}

void ArtifactDungeonShopView::RefreshView() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive()) return;
    const cfg::ArtifactDungeonShopCfg* shop =
        t && t->ArtifactDungeonShop() ? t->ArtifactDungeonShop()->GetOrDefault(_artifactDungeonID) : nullptr;
    if (!shop) {
        Vell::Log::Error("ArtifactDungeonShopView: no shop for dungeon " +
                         std::to_string(_artifactDungeonID));
        // Emptying the grid keeps another dungeon's exchanges from staying on screen under an id
        // that has no shop.
        if (c->GridAdpter.IsAlive()) c->GridAdpter->SetItems({});
        return;
    }
    // Set before RefreshNum, which reads the currency from it and returns early if the link is
    // null.
    _artifactDungeonCfg = shop->ID_Ref;
    if (const cfg::ArtifactDungeonCfg* d = _artifactDungeonCfg) {
        if (c->ArtifactIcon.IsAlive())
            StaticHelper::SetImageSpriteByResAsync(c->ArtifactIcon, d->IconAtlas.str(), d->Icon.str())
                .Forget();
        SetText(c->ArtifactName, d->Name.str());
        SetText(c->ArtifactDes, d->Des.str());
        if (d->Currency_Ref) Common::ItemCfgEx::SetItemIconSprite(*d->Currency_Ref, c->CostIcon);
    }
    RefreshNum();
    if (!c->GridAdpter.IsAlive()) return;
    // Each item points into the shop's config row instead of copying it, so the tables must stay
    // loaded while the grid holds these items. Without a model the counts read as 0.
    std::vector<ArtifacrDungeonShopItem> items;
    items.reserve(shop->ExchangeItem.size());
    for (const cfg::ArtifactDungeonShopExchangeItem& e : shop->ExchangeItem)
        items.push_back({&e, _artifactDungeonID,
                         _artifactDungeonModel ? _artifactDungeonModel->GetShopItemExchangedCount(e.Id) : 0});
    c->GridAdpter->SetItems(std::move(items));
}

void ArtifactDungeonShopView::RefreshNum() {
    const auto& c = controller();
    if (!c.IsAlive() || !_artifactDungeonCfg) return;
    const cfg::ArtifactDungeonCfg& d = *_artifactDungeonCfg;
    SetText(c->CostNum, std::to_string(BagCount(d.Currency_Ref ? d.Currency_Ref->ID : d.Currency)));
}

void ArtifactDungeonShopView::Update(float deltaTime) {
    _time += deltaTime;
    // Most frames stop here; the clock is read about once per _timeOffset seconds, and the text is
    // rewritten only when a new minute has begun.
    if (_time < _timeOffset) return;
    const Vell::Lang::DateTime now = Oru::Core::Utils::TimeUtil::LocalNow();
    const std::int64_t minute = now.Ticks() / Vell::Lang::TimeSpan::TicksPerMinute;
    if (minute != _shownMinute) {
        _shownMinute = minute;
        if (const auto& c = controller(); c.IsAlive()) SetText(c->TimeTxt, ResetText(now));
    }
    // Keeps the remainder and drops whole intervals missed in a long frame: 2.3 seconds at an
    // offset of 1 leaves 0.3, not a second pass to catch up.
    _time = std::fmod(_time, _timeOffset);
}

}  // namespace App::Runtime::Dungeons
