#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIView.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Support/ScreenWidgets.h"

namespace App::Runtime::Progression::Test {

// The shipped screens over the play server: screens open from the catalog
// and are driven by their widget paths.
class SideScreensFixture : public ProgressionFixture {
protected:
    void SetUp() override;
    // No screen logs an error or a missing widget.
    void TearDown() override;

    struct ChapterState {
        std::int32_t chapter = 0, process = 0, rewardMask = 0;
    };
    // Stores a chapter record with chapters 1..n passed for the new account.
    void PassChapters(std::int32_t n, std::vector<ChapterState> states = {});
    // Grants the new account these items too, after what is prepared so far.
    void GrantAtStart(std::vector<std::pair<std::int32_t, std::int64_t>> items);

    template <class T>
    std::shared_ptr<T> Open(std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
        auto task = Oru::Core::UI::UIManager::Instance()->OpenView(typeid(T), std::move(param));
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsSucceeded());
        Frames(2);
        return std::dynamic_pointer_cast<T>(task.IsSucceeded() ? task.Result() : nullptr);
    }
    template <class T>
    static bool IsOpen() {
        return Oru::Test::IsScreenOpen<T>();
    }
    static Vell::Ref<Vell::GameObject> Find(const std::shared_ptr<Oru::Core::UI::UIView>& view,
                                            const std::string& path);
    static std::string TextAt(const std::shared_ptr<Oru::Core::UI::UIView>& view, const std::string& path);
    static bool Shown(const std::shared_ptr<Oru::Core::UI::UIView>& view, const std::string& path);
    static void Click(const std::shared_ptr<Oru::Core::UI::UIView>& view, const std::string& path);
    // The same below a list cell.
    static Vell::Ref<Vell::GameObject> Find(const Vell::ViewsHolder& cell, const std::string& path);
    static std::string TextAt(const Vell::ViewsHolder& cell, const std::string& path);
    static bool Shown(const Vell::ViewsHolder& cell, const std::string& path);
    static void Click(const Vell::ViewsHolder& cell, const std::string& path);
};

}  // namespace App::Runtime::Progression::Test
