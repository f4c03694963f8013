#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Config/Gen/TablesForward.h"
#include "Oru/App/Views/GuideModel.h"
#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Async/Task.h"

namespace Oru::App::Views {

// Each guide group's condition name with the group's id, in table order. None, with an error saying
// that no `driver` runs, when two groups share a condition: a driver could not tell them apart.
std::optional<std::vector<std::pair<std::string, std::int32_t>>> GuideConditionGroups(
    const cfg::TbGuide* groups, std::string_view driver);

// The framework's own guide: starts the groups of TbGuide whose condition
// holds, one at a time, and keeps the started ones in the local save. The
// game's scene start makes the game's tutorial instead of this.
class GuideSystem final : public Singleton::MonoSingleton<GuideSystem> {
public:
    // A start condition: answers at once.
    struct Condition {
        std::string_view name;
        bool (*check)();
    };
    // A catalogue marked with GuideConditionAttribute adds its conditions at
    // start-up; the entries must outlive the program's drivers.
    static void AddConditions(std::span<const Condition> catalogue);

    // Creating the driver is all its start needs.
    void Startup() {}
    // The driver that lives, without making one.
    static GuideSystem* Current();

    bool IsGuideShowing() const { return showing_; }
    void IsGuideShowing(bool value) { showing_ = value; }
    // Every group of TbGuide is in the completed list.
    bool IsGuideComplete() const;
    const GuideModel& Model() const { return *model_; }
    // The groups' conditions are known and the late frame checks them.
    bool IsReady() const { return ready_; }

    Vell::Task<void> StartGuide(std::int32_t groupId);
    void EndGuide(std::int32_t groupId);

    void OnSingletonInit() override;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Check {
        bool (*check)();
        std::int32_t groupId;
    };
    static Vell::Task<void> Start(Vell::Ref<GuideSystem> self, std::int32_t groupId);
    bool IsCompleted(std::int32_t groupId) const;

    // The save's model, or this driver's own where no save runs.
    GuideModel* model_ = nullptr;
    std::unique_ptr<GuideModel> own_;
    // The groups with a registered condition, in table order.
    std::vector<Check> checks_;
    bool started_ = false;
    bool ready_ = false;
    bool showing_ = false;
    // Openings of the overlay that failed in a row; only the first is logged.
    int openFailures_ = 0;
};

}  // namespace Oru::App::Views
