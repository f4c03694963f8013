/*
 * Adds one guide group to the loaded design data and returns a parameter naming it, so the
 * tutorial overlay has a step to show. The whole table set is rebuilt: the guide block is written
 * anew with the extra row, the other blocks are loaded as usual, and the result replaces the
 * current tables.
 */
#include "tools/screentour/TutorialViewParams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Gen/Writers.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Tutorial/GuideTempViewParam.h"

namespace ScreenTour {
namespace {

// Far from the shipped ids, and a function guide under a condition nothing
// registers, so the tutorial driver never starts it on its own.
constexpr std::int32_t kTourGroup = 990001;

cfg::GuideGroup TourGroup() {
    cfg::GuideGroup group;
    group.Id = kTourGroup;
    group.IsFuncGuide = true;
    group.Condition = "ScreenTourOnly";
    cfg::GuideStep step;
    step.Id = 99000101;
    step.Type = cfg::List<std::int32_t>(std::vector<std::int32_t>{0, 1, 2, 4});
    step.Dialog = "挂机收益已经攒满啦！点击这里领取。";
    // The target is a path to a button on the main screen, so that screen has to be up for the
    // step to find it.
    step.ClickTarget.push_back(cfg::Text("MainView/Chapter/HangUpGainBtn"));
    step.HandOffset = {40.0f, -30.0f};
    step.TipType = 0;
    step.MaskAlpha = 0.7f;
    step.OpenFocusViewWaitMaxTime = 30.0f;
    group.StepList.push_back(std::move(step));
    return group;
}

// The shipped groups and the tour's, over the shipped design data.
void InstallTourGroup() {
    const cfg::Tables* shipped = Oru::App::Config::ConfigManager::Tables();
    // A group already present under this id means an earlier call did the work, so a repeat adds
    // no duplicate.
    if (!shipped || !shipped->TbGuide() || shipped->TbGuide()->GetOrDefault(kTourGroup)) return;
    cfg::BlockWriter w;
    const auto rows = shipped->TbGuide()->DataList();
    // The count comes before the rows and must match them: 50 shipped groups give 51, then 50 rows
    // and the tour's.
    w.WriteSize(static_cast<std::int32_t>(rows.size() + 1));
    for (const cfg::GuideGroup* row : rows) Write(w, *row);
    Write(w, TourGroup());
    const cfg::Bytes guides = w.Take();
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load([&guides](const std::string& name) {
        return name == cfg::TbGuide::kBlockName ? cfg::TableBuffer(guides)
                                                : Oru::App::Config::ConfigManager::LoadByteBuf(name);
    });
    Oru::App::Config::ConfigManager::SetTables(std::move(tables));
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> TutorialParamFor(const std::string& viewName) {
    if (viewName != "GuideTempView") return nullptr;
    InstallTourGroup();
    auto p = std::make_shared<Oru::App::UI::GuideTempViewParam>();
    p->groupId = kTourGroup;
    return p;
}

}  // namespace ScreenTour
