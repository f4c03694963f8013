/*
 * Opens the task screen over a player whose stored tasks cover the states a row can show, and
 * checks order, texts, buttons, tabs and claims. The fixture adds its records through the prepare
 * hook, which must be set before Login() because the stored data is what the login brings in.
 * Tests then open the view, find rows by task id among the visible holders, and click them.
 * Diamonds serve as proof of a claim, since they change when the server has paid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "App/Runtime/Tasks/Views/TaskView.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/Toggle.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Tasks::Test {
namespace {

using Progression::Test::SideScreensFixture;

constexpr std::int32_t kDiamond = 2;

class TaskViewTest : public SideScreensFixture {
protected:
    // Chapter 1 passed and today's tasks: log in reached, challenge 1 of 3
    // (it jumps), ads 1 of 3 (no jump), sweep done and claimed.
    void SetUp() override {
        SideScreensFixture::SetUp();
        PassChapters(1);
        // The earlier hook is copied and called first, which keeps the passed chapter. Calling
        // prepare itself from inside the new function would call that function again without end.
        auto chapters = prepare;
        prepare = [this, chapters](PlayServer::PlayerStore& store, std::int64_t userId) {
            chapters(store, userId);
            ::Server::GetAllTaskDataResponse tasks;
            // Today's time keeps the records from being reset as those of an earlier day.
            tasks.set_lastlogintime(static_cast<double>(now.load()));
            // Each row is the id, the progress and the number of claimed stages: {1003, 2, 1} is
            // the sweep at 2 with its one stage claimed.
            const std::int32_t rows[][3] = {{1001, 1, 0}, {1002, 1, 0}, {1003, 2, 1}, {1004, 0, 0},
                                            {1005, 1, 0}, {2001, 1, 0}, {2002, 0, 0}, {2003, 0, 0}};
            for (const auto& r : rows) {
                ::App::TaskInfoData* info = tasks.add_taskinfodata();
                info->set_id(r[0]);
                info->set_progress(r[1]);
                info->set_receiverewardnum(r[2]);
            }
            store.SaveRecord(userId, "tasks", tasks.SerializeAsString());
        };
    }
    static Vell::Ref<TaskViewController> Ctl(const std::shared_ptr<TaskView>& v) {
        return v->Controller.As<TaskViewController>();
    }
    // Returns just the rows on display. The pointers belong to the adapter, so fetch them again
    // after anything that can rebuild the list.
    std::vector<TaskListItemViewsHolder*> Rows(const std::shared_ptr<TaskView>& v) {
        std::vector<TaskListItemViewsHolder*> out;
        for (const auto& h : Ctl(v)->TaskListAdapter->visibleHolders())
            out.push_back(static_cast<TaskListItemViewsHolder*>(h.get()));
        return out;
    }
    // Null when the task is not among the visible rows, which also covers a task hidden by its
    // chapter.
    TaskListItemViewsHolder* Row(const std::shared_ptr<TaskView>& v, std::int32_t id) {
        for (TaskListItemViewsHolder* r : Rows(v))
            if (r->Model && r->Model->Base.id() == id) return r;
        return nullptr;
    }
    // Tabs count from 0 here, while the nodes are named Tag1 and up. Setting the toggle takes the
    // place of a tap, and the frames let the list refill.
    void Tab(const std::shared_ptr<TaskView>& v, int j) {
        Ctl(v)->Tags->GetChild(j)->GetComponent<Vell::Toggle>()->isOn(true);
        Frames(2);
    }
};

TEST_F(TaskViewTest, RowsShowTheirStageAndTheButtonStateTheTaskIsIn) {
    Login();
    const auto view = Open<TaskView>();
    ASSERT_TRUE(view);
    std::vector<std::int32_t> order;
    for (auto* r : Rows(view)) order.push_back(r->Model->Base.id());
    // Claimable first, then started, then not started, the finished one last.
    EXPECT_EQ(order, (std::vector<std::int32_t>{1001, 1002, 1005, 1004, 1003}));
    const struct {
        std::int32_t id;
        const char* desc;
        const char* progress;
        const char* button;  // null: hidden, the all-received mark shown
        bool grey;
    } cases[] = {
        {1001, "登录游戏", "1/1", "领取", false},
        {1002, "挑战章节3次", "1/3", "去完成", false},
        {1005, "观看广告3次", "1/3", "未完成", true},
        {1003, "扫荡章节2次", "2/2", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TaskListItemViewsHolder* row = Row(view, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextAt(*row, "Bg/Desc"), c.desc);
        EXPECT_EQ(TextAt(*row, "Bg/ProgressBg/Num"), c.progress);
        EXPECT_EQ(Shown(*row, "Bg/ReceiveBtn"), c.button != nullptr);
        EXPECT_EQ(Shown(*row, "Bg/ReceiveAll"), c.button == nullptr);
        if (c.button) {
            EXPECT_EQ(TextAt(*row, "Bg/ReceiveBtn/Text"), c.button);
        }
        // A set material is the grey look. Just the unfinished task that has no jump is grey; the
        // one that can jump keeps a normal button.
        EXPECT_EQ(row->ReceiveBtnIcon->material.IsSet(), c.grey);
        EXPECT_EQ(Shown(*row, "Bg/RewardBg/RewardSpine"), c.id == 1001);
    }
    EXPECT_EQ(TextAt(*Row(view, 1002), "Bg/RewardBg/Num"), "X2000");

    // An unfinished task without a jump does nothing; a reached one is claimed.
    const std::int64_t diamonds = Count(kDiamond);
    // The idle click comes first, so the exact gain of 50 and the still open screen also show that
    // it neither claimed nor jumped.
    Click(*Row(view, 1005), "Bg/ReceiveBtn");
    Click(*Row(view, 1001), "Bg/ReceiveBtn");
    ASSERT_TRUE(Until([&] { return Count(kDiamond) == diamonds + 50; }));
    Frames(2);
    EXPECT_TRUE(Shown(*Row(view, 1001), "Bg/ReceiveAll"));
    EXPECT_TRUE(IsOpen<TaskView>());
}

// A target of 0 cannot divide the progress, so the bar must be full and not empty or undefined.
// The task counts as reached, hence the claim text at 0/0.
TEST_F(TaskViewTest, AStageThatAsksNothingShowsAFullBar) {
    Login();
    const auto view = Open<TaskView>();
    ASSERT_TRUE(view);
    cfg::Task::TasksCfg row;
    row.Id = 1001;
    row.Desc = "升级英雄";
    cfg::Task::ConditionAndReward stage;
    stage.Condition = std::make_unique<cfg::Task::UpHero>();
    stage.Reward.Id = kDiamond;
    stage.Reward.Num = 1;
    row.ConditionAndReward.push_back(std::move(stage));
    auto task = std::make_shared<Task>();
    // The task keeps a plain pointer to the local row, which therefore has to live as long as the
    // cell shows it.
    task->Cfg = &row;
    TaskListItemViewsHolder* cell = Rows(view).front();
    // Filling the cell directly avoids the need for a shipped task of this kind.
    cell->UpdateItemInfo(task);
    EXPECT_EQ(cell->Progress->fillAmount(), 1.0f);
    EXPECT_EQ(TextAt(*cell, "Bg/ProgressBg/Num"), "0/0");
    EXPECT_EQ(TextAt(*cell, "Bg/ReceiveBtn/Text"), "领取");
}

TEST_F(TaskViewTest, TabsListTheirTypeTheGoToButtonLeavesAndReopeningStartsOnTheDailyTab) {
    Login();
    auto view = Open<TaskView>();
    ASSERT_TRUE(view);
    // Maps the tab number to its node: 0 looks at Tag1. The mark is shown by its graphic being
    // enabled.
    const auto checked = [&](int j) {
        return Find(view, "Panel/Tags/Tag" + std::to_string(j + 1) + "/Check")
            ->GetComponent<Vell::Graphic>()
            ->enabled();
    };
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
    Tab(view, 1);
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));
    std::vector<std::int32_t> mainLine;
    for (auto* r : Rows(view)) mainLine.push_back(r->Model->Base.id());
    // Task 2002 opens at chapter 2 and 2003 at chapter 3.
    EXPECT_EQ(mainLine, std::vector<std::int32_t>{2001});
    EXPECT_EQ(TextAt(*Rows(view).front(), "Bg/Desc"), "通关第1章");
    Click(view, "Panel/BackBtn");
    Frames(5);
    ASSERT_FALSE(IsOpen<TaskView>());

    // The screen was left on the main-line tab, so starting at 0 shows that the choice is not
    // kept.
    view = Open<TaskView>();
    EXPECT_EQ(view->_currSelectType, 0);
    EXPECT_EQ(Rows(view).front()->Model->Cfg->Type, cfg::TaskType::Daily);
    // Task 1002 stands at 1 of 3 and has a jump, so its button leaves the screen and claims
    // nothing.
    Click(*Row(view, 1002), "Bg/ReceiveBtn");
    EXPECT_TRUE(Until([] { return !IsOpen<TaskView>(); }));
}

TEST_F(TaskViewTest, AMainLineTaskIsListedFromTheChapterThatUnlocksItOn) {
    // Chapter 2 passed: task 2002 opens at chapter 2, 2003 at chapter 3.
    auto tasks = prepare;
    // Runs after the fixture's own hook and saves the chapter record again, so the highest chapter
    // 2 replaces the 1 stored before.
    prepare = [tasks](PlayServer::PlayerStore& store, std::int64_t userId) {
        tasks(store, userId);
        ::Server::ChapterDataResponse chapters;
        chapters.set_passhighestchapter(2);
        store.SaveRecord(userId, "chapter", chapters.SerializeAsString());
    };
    Login();
    auto view = Open<TaskView>();
    ASSERT_TRUE(view);
    Tab(view, 1);
    std::vector<std::int32_t> mainLine;
    for (auto* r : Rows(view)) mainLine.push_back(r->Model->Base.id());
    // Sorting leaves the display order out of this check; only which tasks are listed matters.
    std::sort(mainLine.begin(), mainLine.end());
    EXPECT_EQ(mainLine, (std::vector<std::int32_t>{2001, 2002}));
}

TEST_F(TaskViewTest, TheReceiveAllButtonIsGreyAndSendsNothingWhileNothingCanBeClaimed) {
    Login();
    const auto view = Open<TaskView>();
    ASSERT_TRUE(view);
    const auto icon = Ctl(view)->OneKeyReceiveBtnIcon;
    // Not grey at first, because the login and the first chapter stage can be claimed.
    EXPECT_FALSE(icon->material.IsSet());
    const std::int64_t diamonds = Count(kDiamond);
    Click(view, "Panel/OneKeyReceiveBtn");
    // The login and the first chapter stage.
    ASSERT_TRUE(Until([&] { return Count(kDiamond) == diamonds + 150; }));
    ASSERT_TRUE(Until([&] { return icon->material.IsSet(); }));
    Click(view, "Panel/OneKeyReceiveBtn");
    // Waits for outstanding answers, so that a wrongly sent second claim would have shown in the
    // count.
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kDiamond), diamonds + 150);
}

}  // namespace
}  // namespace App::Runtime::Tasks::Test
