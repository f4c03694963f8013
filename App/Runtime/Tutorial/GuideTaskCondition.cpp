#include "App/Runtime/Tutorial/GuideTaskCondition.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/UI/UIManager.h"

namespace App::Runtime::Tutorial {

namespace {

bool MainOnTop() {
    const auto ui = Oru::Core::UI::UIManager::Instance();
    if (!ui.IsAlive()) return false;
    const Oru::Core::UI::ViewPtr top = ui->GetTopView();
    return top && top->Name == "MainView";
}

template <std::int32_t Id>
bool Unlocked() {
    return GuideTaskCondition::IsMainAndFuncUnlock(Id);
}

bool EnterGroup_2() {
    if (!MainOnTop()) return false;
    const auto* chapters = GameArchitecture::Interface().GetUtility<Common::IChapterQueries>();
    return chapters && chapters->PassHighestChapter() > 0;
}

bool Always() {
    return true;
}

}  // namespace

bool GuideTaskCondition::IsMainAndFuncUnlock(std::int32_t id) {
    return MainOnTop() && Common::StaticHelper::IsUnlockFunction(id);
}

const GuideTaskCondition::Registry& GuideTaskCondition::All() {
    static const Registry registry = {
        {"EnterGroup_1", &MainOnTop},     {"EnterGroup_2", &EnterGroup_2},  {"EnterGroup_3", &Unlocked<24>},
        {"EnterGroup_4", &Unlocked<25>},  {"EnterGroup_5", &Unlocked<17>},  {"EnterGroup_6", &Unlocked<15>},
        {"EnterGroup_7", &Unlocked<19>},  {"EnterGroup_8", &Unlocked<20>},  {"EnterGroup_9", &Unlocked<22>},
        {"EnterGroup_10", &Unlocked<26>}, {"EnterGroup_11", &Unlocked<21>}, {"EnterGroup_12", &Unlocked<23>},
        {"EnterGroup_13", &Unlocked<18>}, {"EnterGroup_14", &Always},
    };
    return registry;
}

}  // namespace App::Runtime::Tutorial
