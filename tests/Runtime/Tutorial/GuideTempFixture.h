/*
 * Puts a fake game and a scripted server around the guide driver, so that a test decides what the
 * driver sees and can read back what it did. FakeWorld answers the driver's questions from plain
 * fields and logs its calls, while ScriptedGuideApi serves queued replies and records each upload
 * through the GuideServer that Current() points to. SetUp installs these and the recording stats.
 * A test then calls Tables() to build the design rows, and Driver() after it, because the driver
 * works from whatever tables are set when it starts.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Tutorial/GuideApi.h"
#include "App/Runtime/Tutorial/GuideTempSystem.h"
#include "App/Runtime/Tutorial/GuideWorld.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/UI/UIManager.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Oru/AppStats/RecordingStats.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Tutorial::Test {

// The game around the tutorial as a test sets it.
class FakeWorld final : public GuideWorld {
public:
    std::int32_t chapter = 0;
    bool lockView = false, ui = true;
    // Null stands for a screen that is not open; a test fills these in with View().
    ViewPtr top, main, shop, levelup, lottery;
    Vell::Ref<Vell::Transform> safeArea;
    bool battle = false, paused = false, needPauseView = false;
    std::int32_t level = 1;
    std::vector<int> skills, cheats;
    // Calls in the order they came, so a test can check both what was called and that nothing else
    // was.
    std::vector<std::string> calls;
    std::vector<std::pair<std::int32_t, std::int64_t>> nextLevelCost;

    std::int32_t PassHighestChapter() const override { return chapter; }
    bool IsShowFunctionLockView() const override { return lockView; }
    bool HasUI() const override { return ui; }
    ViewPtr TopView() const override { return top; }
    ViewPtr MainView() const override { return main; }
    ViewPtr BattleShopView() const override { return shop; }
    ViewPtr BattleLevelupView() const override { return levelup; }
    ViewPtr LotteryView() const override { return lottery; }
    Vell::Ref<Vell::Transform> SafeArea() const override { return safeArea; }
    bool IsBattle() const override { return battle; }
    bool IsPause() const override { return paused; }
    // Changes the flag as well as the log, so a later IsPause() agrees with the call.
    void PauseBattle() override {
        paused = true;
        calls.push_back("pause");
    }
    void ResumeBattle() override {
        paused = false;
        calls.push_back("resume");
    }
    bool HasNeedPauseView() const override { return needPauseView; }
    std::int32_t HeroLevel() const override { return level; }
    // Hands out the fake's own list, so what an action writes shows up directly in `skills`; the
    // same goes for `cheats`.
    std::vector<int>* ShopSkills() override { return &skills; }
    std::vector<int>* ShopCheats() override { return &cheats; }
    void RefillShopSkills(const ViewPtr&) override { calls.push_back("refill skills"); }
    void RefillLevelupCheats(const ViewPtr&) override { calls.push_back("refill cheats"); }
    void StartChapterBattle(std::int32_t c) override { calls.push_back("chapter " + std::to_string(c)); }
    std::vector<std::pair<std::int32_t, std::int64_t>> NextHeroLevelCost() const override {
        return nextLevelCost;
    }
};

// A screen as the conditions see it.
inline GuideWorld::ViewPtr View(const char* name, bool initialized = true) {
    // Pass false for `initialized` to get a screen that is still being built; the test sets the
    // flag later to release whoever waits for it.
    auto v = std::make_shared<Oru::Core::UI::UIView>();
    v->Name = name;
    v->IsInitialized = initialized;
    return v;
}

// The server's side of the tutorial's two requests.
struct GuideServer {
    // Each fetch takes the next reply; null gives a transport failure.
    std::deque<std::shared_ptr<::Server::ServerMessage>> replies;
    // Counts attempts, so a fetch that ends in a failure is included.
    int fetches = 0;
    std::vector<std::string> uploads;

    // Returns the static pointer by reference so that SetUp and TearDown can assign it. The API
    // object is made by a maker that captures nothing, so this is how it reaches the running
    // test's server.
    static GuideServer*& Current() {
        static GuideServer* s = nullptr;
        return s;
    }
    // `completed` goes in as raw text, which lets a test script malformed lists too. A list and an
    // error code can be set together.
    static std::shared_ptr<::Server::ServerMessage> Reply(const char* completed, int code = 0) {
        auto m = std::make_shared<::Server::ServerMessage>();
        m->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
        m->mutable_getguidedataresponse()->set_completedgroupids(completed);
        return m;
    }
};

class ScriptedGuideApi final : public GuideApi {
public:
    Vell::Task<Oru::App::ReplyPtr> GetGuideData() override {
        GuideServer& s = *GuideServer::Current();
        ++s.fetches;
        std::shared_ptr<::Server::ServerMessage> reply;
        if (!s.replies.empty()) {
            reply = s.replies.front();
            // The last reply stays in the queue and answers every later fetch. With {null, A} the
            // first fetch fails and the second, third and so on all get A. An empty queue fails
            // like a null reply.
            if (s.replies.size() > 1) s.replies.pop_front();
        }
        if (!reply) throw std::runtime_error("no reply");
        co_return reply;
    }
    void UpdateGuideData(const std::vector<std::int32_t>& list) override {
        // Recorded as the JSON text of the whole list, so {1, 2} is kept as "[1,2]".
        GuideServer::Current()->uploads.push_back(GuideTempModel::Write(list));
    }
};

struct StepRow {
    std::int32_t id;
    const char* enter = "";
};
// Tests fill this by position, so the field order matters: {5, "EnterGroup_11", 1, {}, {}, true}
// is a function guide with end type 1, no preceding groups and no steps of its own.
struct GroupRow {
    std::int32_t id;
    const char* condition;
    std::int32_t endType = 1;
    std::vector<std::int32_t> prebigstep = {};
    std::vector<StepRow> steps = {};
    bool func = false;
};

// The design data of a test's groups and actions; a driver over the fake world and server.
class GuideTempFixture : public Vell::Test::EngineTest {
protected:
    static constexpr const char* kNoScreen = "NoScreenOfTheTest";

    void SetUp() override {
        EngineTest::SetUp();
        // The overlay the driver opens is the game's own.
        Oru::Test::UseShippedScreens();
        Oru::Core::UI::UIManager::Instance();
        GuideServer::Current() = &server;
        GuideApi::SetMaker(
            []() -> std::unique_ptr<GuideApi> { return std::make_unique<ScriptedGuideApi>(); });
        auto w = std::make_unique<FakeWorld>();
        // Taken before the move, which leaves `w` null. GuideWorld owns the fake from then on and
        // `world` only points at it.
        world = w.get();
        GuideWorld::Set(std::move(w));
        Oru::App::Stats::StatsService::Instance()->AddProvider(
            std::make_unique<Oru::App::Stats::Test::RecordingStats>(&tracked));
        Oru::App::Stats::StatsService::Instance()->Startup().Forget();
    }
    void TearDown() override {
        // The server is a member of the fixture, so the static pointer must not outlive this test.
        GuideServer::Current() = nullptr;
        EngineTest::TearDown();
    }

    // Writes the rows out as table blocks and loads them back, so the driver reads them through
    // cfg::Tables like any other table. Each call replaces the whole set, including the actions.
    static void Tables(const std::vector<GroupRow>& groups,
                       const std::map<std::string, std::vector<std::int32_t>>& actions = {}) {
        std::vector<cfg::GuideGroup> rows;
        for (const GroupRow& g : groups) {
            cfg::GuideGroup& r = rows.emplace_back();
            r.Id = g.id;
            r.Condition = g.condition;
            r.EndType = g.endType;
            r.IsFuncGuide = g.func;
            r.Prebigstep = g.prebigstep;
            // Every step waits for a screen the test never opens, so the overlay holds its
            // group until the test ends it, as a player would by going through it.
            std::vector<cfg::GuideStep> steps;
            for (const StepRow& s : g.steps) {
                cfg::GuideStep& step = steps.emplace_back();
                step.Id = s.id;
                step.EnterAction = s.enter;
                step.FocusView = kNoScreen;
            }
            // A group given without steps, such as {2, "b"}, still gets one, so its overlay has
            // something to wait on.
            if (steps.empty()) steps.emplace_back().FocusView = kNoScreen;
            r.StepList = std::move(steps);
        }
        std::vector<cfg::GuideStepActionCfg> actionRows;
        for (const auto& [name, params] : actions) {
            cfg::GuideStepActionCfg& a = actionRows.emplace_back();
            a.Id = cfg::Text(name);
            a.Params = params;
        }
        // Both blocks are written even when a test names no actions; that table is then present
        // with no rows.
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::TbGuide::kBlockName, cfg::WriteTable(rows)},
            {cfg::GuideStepAction::kBlockName, cfg::WriteTable(actionRows)}};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // A driver that has fetched `completed`.
    Vell::Ref<GuideTempSystem> Driver(const char* completed = "") {
        // `completed` counts only when the test has queued no replies itself. The reply must be in
        // place before Instance(), since the new driver fetches within the frames below. The
        // driver comes back whether or not it became ready.
        if (server.replies.empty()) server.replies.push_back(GuideServer::Reply(completed));
        Vell::Ref<GuideTempSystem> d = GuideTempSystem::Instance();
        Frames(2);
        return d;
    }
    std::vector<std::string> Milestones() const {
        std::vector<std::string> out;
        for (const std::string& t : tracked)
            if (t.starts_with("Track guide_")) out.push_back(t.substr(6, 8));
        return out;
    }

    GuideServer server;
    // Not owned; see SetUp.
    FakeWorld* world = nullptr;
    std::vector<std::string> tracked;
};

}  // namespace App::Runtime::Tutorial::Test
