/*
 * Pins down the ad provider seam: which provider is current, what the default one grants, and how
 * the fake one holds and ends videos.
 */
#include <gtest/gtest.h>

#include "Oru/App/Ads/IAd.h"
#include "tests/Support/EngineTest.h"

namespace Oru::App::Ads {
namespace {

class IAdTest : public Vell::Test::EngineTest {};

TEST_F(IAdTest, CurrentIsOneDefaultProviderUntilReplaced) {
    const std::shared_ptr<IAd> first = IAd::Current();
    EXPECT_NE(dynamic_cast<DefaultAd*>(first.get()), nullptr);
    // Asking twice gives the same object, so state kept in the provider lasts between calls.
    EXPECT_EQ(IAd::Current(), first);
    auto fake = std::make_shared<FakeAd>();
    IAd::SetCurrent(fake);
    EXPECT_EQ(IAd::Current(), fake);
}

TEST_F(IAdTest, DefaultGrantsAtOnceWithoutPlayOrClick) {
    DefaultAd ad;
    std::vector<bool> rewards;
    int played = 0;
    // The reward callback runs before ShowVideoAd returns, while the other two callbacks stay
    // uncalled. The next call shows that null callbacks are accepted.
    ad.ShowVideoAd([&](bool r) { rewards.push_back(r); }, "", "shop", [&] { ++played; }, [&] { ++played; });
    ad.ShowVideoAd(nullptr, "", "shop", nullptr, nullptr);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(played, 0);
    EXPECT_FALSE(ad.GetPlacementIds().has_value());
}

TEST_F(IAdTest, FakeEndsHeldVideosInOrder) {
    FakeAd ad;
    ad.outcome = FakeAd::Outcome::Hold;
    std::vector<std::string> ends;
    ad.ShowVideoAd([&](bool r) { ends.push_back(std::string("a") + (r ? "+" : "-")); }, "", "a", nullptr,
                   nullptr);
    ad.ShowVideoAd([&](bool r) { ends.push_back(std::string("b") + (r ? "+" : "-")); }, "", "b", nullptr,
                   nullptr);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(ad.Finish(false));
    EXPECT_TRUE(ad.Finish(true));
    // Finish ends the oldest held video and returns false once none is left, so "a" gets the false
    // and "b" the true.
    EXPECT_FALSE(ad.Finish(true));
    EXPECT_EQ(ends, (std::vector<std::string>{"a-", "b+"}));
    // Without Hold the video ends inside the call, so "c-" is there at once.
    ad.outcome = FakeAd::Outcome::NoReward;
    ad.ShowVideoAd([&](bool r) { ends.push_back(r ? "c+" : "c-"); }, "", "c", nullptr, nullptr);
    EXPECT_EQ(ends.back(), "c-");
    EXPECT_EQ(ad.shown.size(), 3u);
}

}  // namespace
}  // namespace Oru::App::Ads
