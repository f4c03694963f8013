/*
 * Checks how long the shop's preload holds the screen back. A fake asset catalogue takes the place
 * of the real one and answers when told to, or not at all, while the tests run frames and look at
 * the returned task. The catalogue has to be installed before the preload starts, because the
 * loads are requested from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "App/Runtime/Commerce/Views/ShopView.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Vell::FakeAssetProvider;

// Makes the inherited `OnPreload` callable from the tests; nothing else is changed.
class PreloadProbe final : public ShopView {
public:
    using ShopView::OnPreload;
};

class ShopPreloadTest : public Vell::Test::EngineTest {
protected:
    // The six box animations, each answering as `mode` says.
    std::shared_ptr<FakeAssetProvider> Catalog(FakeAssetProvider::Mode mode) {
        std::vector<FakeAssetProvider::Item> items;
        for (const char* address : ShopView::kPreloads) {
            FakeAssetProvider::Item i;
            i.key = address;
            i.kind = "skeleton";
            i.object = Vell::MakeRef<Vell::SkeletonDataAsset>();
            i.mode = mode;
            items.push_back(i);
        }
        return FakeAssetProvider::Install(items);
    }
};

TEST_F(ShopPreloadTest, TheHostWaitsUntilEveryBoxAnimationHasLoadedOrFailed) {
    const auto catalog = Catalog(FakeAssetProvider::Mode::Manual);
    const auto host = std::make_shared<PreloadProbe>();
    auto preload = host->OnPreload();
    Frames(3);
    EXPECT_FALSE(preload.IsCompleted());
    EXPECT_EQ(catalog->PendingCount(), 6);
    // Five of six loads finish, so the task must still wait for the one left.
    for (int i = 0; i < 5; ++i) catalog->Complete(ShopView::kPreloads[i]);
    Frames(3);
    EXPECT_FALSE(preload.IsCompleted());
    EXPECT_EQ(host->OutstandingPreloads(), 1);
    // A failed load counts as answered: the shop opens without that art.
    catalog->Fail(ShopView::kPreloads[5], "missing");
    Frames(2);
    EXPECT_TRUE(preload.IsSucceeded());
}

TEST_F(ShopPreloadTest, AnAnimationThatNeverAnswersHoldsTheShopBackOnlyUntilItsTimeOut) {
    Catalog(FakeAssetProvider::Mode::Never);
    const auto host = std::make_shared<PreloadProbe>();
    auto preload = host->OnPreload();
    // At 60 frames a second this stops half a second short of the limit; the next 60 frames end
    // half a second past it.
    Frames(static_cast<int>(ShopView::kPreloadTimeoutSeconds * 60) - 30);
    EXPECT_FALSE(preload.IsCompleted());
    Frames(60);
    EXPECT_TRUE(preload.IsSucceeded());
    // The time-out ends the waiting and not the loads: all six still count as outstanding.
    EXPECT_EQ(host->OutstandingPreloads(), 6);
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
