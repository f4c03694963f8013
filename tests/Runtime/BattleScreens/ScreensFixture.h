#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Oru/App/Ads/IAd.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/UI/Text.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/FakePauseList.h"
#include "tests/Support/ScreenWidgets.h"

namespace App::Runtime::BattleScreens::Test {

// A battle as the screens see it: a real pause list, revives, and a log of
// what the screens asked of it.
class FakeBattle : public FakePauseList<Common::IBaseBattleSystem> {
public:
    bool IsBattleReady() const override { return ready; }
    std::pair<int, int> GetReviveTimes() override { return {reviveLeft, reviveTotal}; }
    void Revive() override { log.push_back("Revive"); }
    void CancelRevive() override { log.push_back("CancelRevive"); }
    void Resume() override { log.push_back("Resume"); }
    Vell::Task<void> ExitBattle(bool IsContinueBattle) override {
        log.push_back(IsContinueBattle ? "ExitBattle(true)" : "ExitBattle(false)");
        co_return;
    }
    Battle::Role* GetPlayer() override { return player; }
    std::string ProcessTimeText() override { return timeText; }
    const std::string& ProcessTimeRatioText() override { return ratioText; }
    bool IsShowExpStatus() override { return showExp; }
    std::string GetExpStatusText() override { return "Lv.3"; }
    float GetExpStatusValue() override { return 0.25f; }
    float GetChallengeTime() override { return challengeTime; }
    std::string GetChallengeGoalContent() override { return goal; }
    bool IsShowChallengeGoal() override { return showGoal; }
    bool IsShowChallengeStartTip() override { return startTip; }

    std::vector<std::string> log;
    bool ready = true;
    std::int32_t reviveLeft = 1, reviveTotal = 2;
    Battle::Role* player = nullptr;
    std::string timeText = "01:05", ratioText = "42.5%", goal;
    bool showExp = true, showGoal = false, startTip = false;
    float challengeTime = 90;
};

// A normal chapter battle, as the screens tell chapter battles apart.
class FakeChapterBattle : public FakeBattle, public BattleModes::IChapterBattleMode {
public:
    bool IsRunning() const override { return true; }
    bool IsBattle() const override { return true; }
    bool IsBattleReady() const override { return ready; }
    std::int32_t ChapterId() const override { return 2; }
    bool IsQuickBattle() const override { return false; }
    double TotalTime() const override { return 0; }
    std::int32_t BattleResult() const override { return 999; }
    std::int64_t GoldGain() const override { return 0; }
};

// The shipped design data and screens, a bag, an ad provider, and the UI.
class ScreensFixture : public Vell::Test::EngineTest {
protected:
    void SetUp() override;

    template <class T>
    std::shared_ptr<T> Open(std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
        return Oru::Test::OpenScreen<T>(std::move(param));
    }
    template <class T>
    static bool IsOpen() {
        return Oru::Test::IsScreenOpen<T>();
    }
    static Vell::Ref<Vell::GameObject> Find(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return Oru::Test::FindWidget(view, path);
    }
    static std::string TextAt(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return Oru::Test::WidgetText(view, path);
    }
    static bool Shown(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return Oru::Test::WidgetShown(view, path);
    }
    // Presses the button at a path and lets the screens react.
    void Click(const Oru::Core::UI::ViewPtr& view, const std::string& path);
    // Puts `count` of an item flag into the bag.
    static void Hold(const std::string& flag, std::int64_t count);

    // Set before SetUp: assets a case adds to the shipped ones.
    std::vector<Vell::FakeAssetProvider::Item> extraAssets;
    std::shared_ptr<Oru::App::Ads::FakeAd> ad = std::make_shared<Oru::App::Ads::FakeAd>();
    std::shared_ptr<Vell::FakeAssetProvider> assets;
};

}  // namespace App::Runtime::BattleScreens::Test
