/*
 * Turns configured costs and server rewards into display lists, and runs the rewarded-ad flow.
 * Items are paired with their table rows through ItemManager, then merged, sorted or ranked for
 * the reward cells. WatchRewardAd tries its options in a fixed order: the free switch, the skip
 * item, an ad-free card through WatchAd, and last a video. Its callback receives the outcome from
 * whichever option applies.
 */
#include <algorithm>
#include <unordered_map>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Ads/IAd.h"
#include "Oru/App/Api/NoticeLinks.h"
#include "Oru/App/Views/UIManagerExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Common {
namespace {

constexpr std::int32_t kTypeHero = static_cast<std::int32_t>(cfg::ItemType::Hero);
constexpr std::int32_t kTypeEquip = static_cast<std::int32_t>(cfg::ItemType::Equip);
// Used only to look up the item's name for the shortage toast; the amount is tested through
// ItemFlag::CharteredBook.
constexpr std::int32_t kCharteredBook = 100027;

// Stick, Gold and equipment lead; the rest go by quality.
std::pair<int, int> RewardRank(const CommonGainRewardItem& r) {
    // The row cannot be null here, because CommonRewardFormat skips records without one before it
    // sorts.
    const cfg::Items::ItemCfg& c = *r.ItemCfg;
    if (c.Flag == ItemFlag::Stick) return {0, 0};
    if (c.Flag == ItemFlag::Gold) return {1, 0};
    // Ranks compare in ascending order, so the quality is negated to put higher ones first, both
    // within equipment and within the rest.
    return {r.Type == kTypeEquip ? 2 : 3, -static_cast<int>(c.Quality)};
}

}  // namespace

// Returns null for an id without a table row. SimplesToItemExtends keeps such nulls in place, so
// its result lines up with its input; merging drops them and sorting tolerates them.
std::shared_ptr<ItemExtend> StaticHelper::SimpleToItemExtend(const cfg::item::Simple& simple) {
    const cfg::Items::ItemCfg* c = ItemManager::Instance()->GetItemCfg(simple.Id);
    if (!c) return nullptr;
    return std::make_shared<ItemExtend>(ItemExtend{simple.Id, c, simple.Num});
}

std::vector<std::shared_ptr<ItemExtend>> StaticHelper::SimplesToItemExtends(
    std::span<const cfg::item::Simple> simples) {
    std::vector<std::shared_ptr<ItemExtend>> out;
    out.reserve(simples.size());
    for (const cfg::item::Simple& s : simples) out.push_back(SimpleToItemExtend(s));
    return out;
}

bool StaticHelper::UseItemBySimples(std::span<const cfg::item::Simple>) {
    return false;
}

std::vector<std::shared_ptr<ItemExtend>> StaticHelper::CombineItemExtendList(
    const std::vector<std::shared_ptr<ItemExtend>>& list) {
    if (list.empty()) return list;
    // Maps an id to its position in out, so the merged list keeps the order of first appearance.
    std::unordered_map<std::int32_t, std::size_t> indexOf;
    std::vector<std::shared_ptr<ItemExtend>> out;
    for (const auto& e : list) {
        if (!e) continue;
        if (e->Cfg && e->Cfg->Type == kTypeEquip) {
            out.push_back(e);
            continue;
        }
        if (const auto it = indexOf.find(e->ID); it != indexOf.end()) {
            // Adds to the object shared with the input list: 3 of A, 1 of B and 2 of A become 5 of
            // A and 1 of B, and the input's first A now reads 5 too. Merging the same input a
            // second time would add the 2 again.
            out[it->second]->Num += e->Num;
            continue;
        }
        indexOf.emplace(e->ID, out.size());
        out.push_back(e);
    }
    return out;
}

void StaticHelper::SortItemExtendList(std::vector<std::shared_ptr<ItemExtend>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        const auto key = [](const std::shared_ptr<ItemExtend>& e) {
            // Null entries and entries without a row get the key 0, 0, which places them after the
            // positive types instead of dropping them.
            return e && e->Cfg ? std::pair(e->Cfg->Type, static_cast<int>(e->Cfg->Quality)) : std::pair(0, 0);
        };
        return key(a) > key(b);
    });
}

std::vector<CommonGainRewardItem> StaticHelper::CommonRewardFormat(const ::Server::CommonReward& reward) {
    std::vector<CommonGainRewardItem> out;
    const auto bag = ItemManager::Instance();
    for (const ::App::ItemInfoData& record : reward.items()) {
        const cfg::Items::ItemCfg* c = bag->GetItemCfg(record.id());
        if (!c) continue;
        CommonGainRewardItem r;
        r.Type = c->Type;
        // The whole 64-bit sid: a cut one names another piece once sids pass 2^31.
        r.ShowTipID = c->Type == kTypeEquip || c->Type == kTypeHero ? record.itemsid() : record.id();
        r.Uid = record.itemsid();
        r.Cid = record.id();
        r.Count = record.num();
        r.Data = record;
        r.ItemCfg = c;
        // Only these two types keep the server's new mark; for others IsNew is false whatever the
        // record says.
        const bool keepsNew = c->Type == static_cast<std::int32_t>(cfg::ItemType::Cheats) ||
                              c->Type == static_cast<std::int32_t>(cfg::ItemType::Pet);
        r.IsNew = keepsNew && record.has_isnew() && record.isnew();
        r.IsFirstPassReward = record.isfirstpassreward();
        out.push_back(std::move(r));
    }
    // Stable, so cells of equal rank stay in the order the server sent them.
    std::stable_sort(out.begin(), out.end(),
                     [](const CommonGainRewardItem& a, const CommonGainRewardItem& b) {
                         return RewardRank(a) < RewardRank(b);
                     });
    return out;
}

bool StaticHelper::WatchADByCostItem() {
    const auto* player = GameArchitecture::Interface().GetUtility<IPlayerQueries>();
    return player && player->ADIsCostItem();
}

// On false the callback has not been run and the caller must go on to another option; on true it
// has already received true. compeleteAd is called without a test, so it must not be empty.
Vell::Task<bool> StaticHelper::WatchAd(std::function<void(bool)> compeleteAd) {
    auto* card = GameArchitecture::Interface().GetUtility<ICardQueries>();
    if (!card) co_return false;
    Vell::Task<bool> query = card->IsHaveFreeAdCard();
    auto answered = [&query] { return query.IsCompleted(); };
    // Waiting for completion instead of awaiting the query itself lets a failed query count as
    // having no card.
    co_await Vell::WaitUntil(answered);
    if (!query.IsSucceeded() || !query.Result()) co_return false;
    // The card may have gone with an account switch during the wait.
    card = GameArchitecture::Interface().GetUtility<ICardQueries>();
    compeleteAd(true);
    ShowToast((card ? card->FreeAdCardName() : std::string()) + "已生效，本次广告免除");
    co_return true;
}

Vell::Task<void> StaticHelper::WatchRewardAd(std::function<void(bool)> compeleteAd, std::string WatchAdName) {
    if (BFreeAD()) {
        if (compeleteAd) compeleteAd(true);
        co_return;
    }
    const bool byItem = WatchADByCostItem();
    // The reward callback runs before the event, so listeners of SuccessWatchAdEvent react after
    // it. This wrapper also accepts an empty compeleteAd, which is why it can be passed on to
    // WatchAd.
    auto done = [compeleteAd = std::move(compeleteAd)](bool earned) {
        if (compeleteAd) compeleteAd(earned);
        if (earned) GameArchitecture::Interface().SendEvent<SuccessWatchAdEvent>();
    };
    // In item mode there is no fallback to a card or a video: without the item the callback gets
    // false and a toast names what is lacking.
    if (byItem) {
        auto* player = GameArchitecture::Interface().GetUtility<IPlayerQueries>();
        if (player && ItemManager::Instance()->IsEnough(ItemFlag::CharteredBook, 1)) {
            player->WatchADCostItem(done);
            co_return;
        }
        done(false);
        const cfg::Items::ItemCfg* book = ItemManager::Instance()->GetItemCfg(kCharteredBook);
        ShowToast((book ? book->Name : std::string()) + "不足,购买丹书特权可以获得海量特许丹书！");
        co_return;
    }
    if (co_await WatchAd(done)) co_return;
    using Oru::App::Views::UIManagerExtension;
    using Oru::Core::UI::UIManager;
    co_await UIManagerExtension::ShowWaiting(UIManager::Instance(), 5.0f, 0.0f);
    // Holds its own copy of done, since the ad may report after this coroutine has ended. The
    // waiting screen opened above is closed on either outcome.
    auto withClose = [done](bool earned) {
        done(earned);
        UIManagerExtension::CloseWaiting(UIManager::Instance());
    };
    auto* ad = GameArchitecture::Interface().GetUtility<Oru::App::Ads::IAd>();
    // Keeps the shared ad object alive through the call below when the architecture supplies none.
    std::shared_ptr<Oru::App::Ads::IAd> fallback;
    if (!ad) {
        fallback = Oru::App::Ads::IAd::Current();
        ad = fallback.get();
    }
    ad->ShowVideoAd(withClose, "", std::move(WatchAdName), nullptr, nullptr);
}

std::vector<std::pair<std::string, std::string>> StaticHelper::FormatNoticeHyperLink(
    const std::string& text) {
    return Oru::App::Api::NoticeLinks::Parse(text).Links();
}

}  // namespace App::Runtime::Common
