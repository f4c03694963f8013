/*
 * Runs each press on a shop stall through its flow function and compares the exact order of the
 * resulting steps with a table of cases. The callbacks in StallActions and the fake gift feature
 * append to one shared log, so toasts, sends, gift checks and advert offers land in a single
 * sequence. Each case starts with an empty log and new fakes, and the press picks which of the
 * three flow functions runs. Where popups are waiting, the test afterwards runs the stored
 * callback by hand and checks that the advert offer comes only then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Runtime/Commerce/Views/ShopStallFlow.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Commerce::Test {
namespace {

// The pushed-gift feature as the stalls see it: the check completes at once, popups wait or not.
class FakePushGifts final : public Common::IPushGiftPopups {
public:
    // Keeps a reference, not a copy: the log has to outlive the fake, and the steps written here
    // interleave with those of the StallActions callbacks.
    explicit FakePushGifts(std::vector<std::string>& log) : log_(log) {}
    // Logs only the first id, or 0 for an empty list, so a check for badges reads "check 100003".
    // The returned task is already complete, which lets a flow awaiting it carry on without an
    // event loop.
    Vell::Task<void> PushGiftCheckProp(std::vector<std::int32_t> itemIds) override {
        log_.push_back("check " + std::to_string(itemIds.empty() ? 0 : itemIds[0]));
        return Vell::CompletedTask();
    }
    bool HasPopupGifts() const override { return popups; }
    // Stores the callback without running it. The test can then look at the log while the popups
    // still wait, and invoke the callback itself to play their end.
    void AddPopupCallBack(std::function<void()> callback) override {
        log_.push_back("after popups");
        later.push_back(std::move(callback));
    }
    bool popups = false;
    std::vector<std::function<void()>> later;

private:
    std::vector<std::string>& log_;
};

enum class Press { Merchant, BlackMarket, Refresh };

// One row of the table. Rows are filled by position, so a new field in the middle shifts the
// values after it; two neighbouring bools or integers swapped by mistake would still compile.
struct Case {
    const char* name;
    Press press;
    StallGood good;
    // Reaches the flow only on a Refresh press; the other two presses ignore it.
    std::int32_t refreshesLeft = 1;
    std::int32_t adsLeft = 0;
    bool popupsWaiting = false;
    // False leaves the PushGifts pointer null, so the flow has to do without both the check and
    // the popup question.
    bool pushFeature = true;
    std::vector<std::string> steps;
};

// Three bools in a row are easy to mix up: sold out, bag full, affordable. The order has to match
// the fields of StallGood, since the braces fill them by position.
StallGood Good(bool soldOut, bool bagFull, bool affordable, std::int32_t costId, const char* costName) {
    return {soldOut, bagFull, affordable, costId, costName};
}

TEST(ShopStallFlow, APressIsRefusedSentOrAnsweredWithTheShortageStepsInTheirOrder) {
    // Neither sold out nor blocked by a full bag, so the shortage is the one thing left to answer.
    const StallGood badgeShort = Good(false, false, false, kCollegeBadgeItemId, "学院徽章");
    // After the good come refreshes left, adverts left, popups waiting and push feature, then the
    // expected steps. Order is part of the expectation: with badges short and two adverts left,
    // the merchant gives check, advert, toast, while the black market gives toast, check and then
    // the advert.
    const std::vector<Case> cases = {
        {"sold out beats everything",
         Press::Merchant,
         Good(true, true, true, 1, "金币"),
         1,
         2,
         false,
         true,
         {"toast 已售罄！"}},
        {"a full bag refuses equipment though it is affordable",
         Press::Merchant,
         Good(false, true, true, 1, "金币"),
         1,
         2,
         false,
         true,
         {"toast 装备背包已满请清理后再试!"}},
        {"affordable", Press::Merchant, Good(false, false, true, 1, "金币"), 1, 0, false, true, {"send"}},
        {"another currency leads to the resources tab",
         Press::Merchant,
         Good(false, false, false, 1, "金币"),
         1,
         2,
         false,
         true,
         {"resources tab", "toast 金币不足！"}},
        {"badges short, no advert left",
         Press::Merchant,
         badgeShort,
         1,
         0,
         false,
         true,
         {"check 100003", "toast 学院徽章不足！"}},
        {"badges short, adverts left",
         Press::Merchant,
         badgeShort,
         1,
         2,
         false,
         true,
         {"check 100003", "badge advert", "toast 学院徽章不足！"}},
        {"badges short, popups waiting",
         Press::Merchant,
         badgeShort,
         1,
         2,
         true,
         true,
         {"check 100003", "after popups", "toast 学院徽章不足！"}},
        {"no push-gift feature: the advert comes at once",
         Press::Merchant,
         badgeShort,
         1,
         2,
         false,
         false,
         {"badge advert", "toast 学院徽章不足！"}},
        {"black market sold out",
         Press::BlackMarket,
         Good(true, false, true, 11, "学院徽章"),
         1,
         2,
         false,
         true,
         {"toast 已售罄！"}},
        {"black market pool of equipment with a full bag",
         Press::BlackMarket,
         Good(false, true, true, 11, "学院徽章"),
         1,
         2,
         false,
         true,
         {"toast 装备背包已满请清理后再试!"}},
        {"black market short: the toast first, badges offered whatever the price",
         Press::BlackMarket,
         Good(false, false, false, 1, "金币"),
         1,
         2,
         false,
         true,
         {"toast 金币不足！", "check 100003", "badge advert"}},
        {"black market short with popups waiting",
         Press::BlackMarket,
         badgeShort,
         1,
         2,
         true,
         true,
         {"toast 学院徽章不足！", "check 100003", "after popups"}},
        {"no refresh left, however rich",
         Press::Refresh,
         Good(false, false, true, 11, "学院徽章"),
         0,
         2,
         false,
         true,
         {"toast 今日刷新次数已用完！"}},
        {"refresh affordable",
         Press::Refresh,
         Good(false, false, true, 11, "学院徽章"),
         1,
         0,
         false,
         true,
         {"send"}},
        {"refresh short: the toast before the check",
         Press::Refresh,
         badgeShort,
         2,
         1,
         false,
         true,
         {"toast 学院徽章不足！", "check 100003", "badge advert"}},
    };
    for (const Case& c : cases) {
        // Declared before the fake and the callbacks that refer to it, so it is destroyed after
        // them.
        std::vector<std::string> log;
        FakePushGifts gifts(log);
        gifts.popups = c.popupsWaiting;
        StallActions act;
        act.Toast = [&log](const std::string& t) { log.push_back("toast " + t); };
        act.Send = [&log] { log.push_back("send"); };
        act.GoToResTab = [&log] { log.push_back("resources tab"); };
        act.PushGifts = c.pushFeature ? &gifts : nullptr;
        // A callback rather than a number, so the count is supplied at the moment the flow asks
        // for it.
        act.BadgeAdsLeft = [&c] { return c.adsLeft; };
        act.OfferBadgeAd = [&log] { log.push_back("badge advert"); };
        // A refresh receives only the affordable flag and the currency name from the good, so its
        // sold-out and bag-full values play no part in those rows.
        Vell::Task<void> run =
            c.press == Press::Merchant ? XingShangExchange(c.good, act)
            : c.press == Press::BlackMarket
                ? HeiShiExchange(c.good, act)
                : XingShangRefresh(c.refreshesLeft, c.good.Affordable, c.good.CostItemName, act);
        // Nothing the flow is given here ever suspends, so the task must be finished on return.
        // This also means the log compared next is final.
        EXPECT_TRUE(run.IsCompleted()) << c.name;
        EXPECT_EQ(log, c.steps) << c.name;
        // A waiting offer comes once the popups are done.
        if (c.popupsWaiting) {
            // Fatal, unlike the checks above, because the next lines index the first callback. A
            // failure here ends the whole test, leaving the remaining rows unrun.
            ASSERT_EQ(gifts.later.size(), 1u) << c.name;
            // Drops the steps already compared, so what follows holds only what the callback adds:
            // one "badge advert".
            log.clear();
            gifts.later[0]();
            EXPECT_EQ(log, std::vector<std::string>{"badge advert"}) << c.name;
        }
    }
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
