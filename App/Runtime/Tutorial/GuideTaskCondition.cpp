/*
 * Answers whether a guide-task group may start now, from a table of named checks that keep no
 * state of their own. Nearly all of them need the main screen on top, and most then ask for one
 * thing more: an unlocked function or a passed chapter. GuideTaskSystem looks a check up by name
 * in All() and, while its guide is armed, asks again on later frames until the answer is yes.
 */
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
    // Another view above the main screen makes this false, as does having no top view.
    return top && top->Name == "MainView";
}

}  // namespace

bool GuideTaskCondition::IsMainAndFuncUnlock(std::int32_t id) {
    return MainOnTop() && Common::StaticHelper::IsUnlockFunction(id);
}

bool GuideTaskCondition::EnterGroup_1() {
    return MainOnTop();
}
bool GuideTaskCondition::EnterGroup_2() {
    if (!MainOnTop()) return false;
    const auto* chapters = GameArchitecture::Interface().GetUtility<Common::IChapterQueries>();
    return chapters && chapters->PassHighestChapter() > 0;
}
// The function ids from here on follow no group order (group 4 asks for 25, group 5 for 17), so
// each is set by hand.
bool GuideTaskCondition::EnterGroup_3() {
    return IsMainAndFuncUnlock(24);
}
bool GuideTaskCondition::EnterGroup_4() {
    return IsMainAndFuncUnlock(25);
}
bool GuideTaskCondition::EnterGroup_5() {
    return IsMainAndFuncUnlock(17);
}
bool GuideTaskCondition::EnterGroup_6() {
    return IsMainAndFuncUnlock(15);
}
bool GuideTaskCondition::EnterGroup_7() {
    return IsMainAndFuncUnlock(19);
}
bool GuideTaskCondition::EnterGroup_8() {
    return IsMainAndFuncUnlock(20);
}
bool GuideTaskCondition::EnterGroup_9() {
    return IsMainAndFuncUnlock(22);
}
bool GuideTaskCondition::EnterGroup_10() {
    return IsMainAndFuncUnlock(26);
}
bool GuideTaskCondition::EnterGroup_11() {
    return IsMainAndFuncUnlock(21);
}
bool GuideTaskCondition::EnterGroup_12() {
    return IsMainAndFuncUnlock(23);
}
bool GuideTaskCondition::EnterGroup_13() {
    return IsMainAndFuncUnlock(18);
}
// Holds on any screen, unlike the other groups, which need the main screen on top.
bool GuideTaskCondition::EnterGroup_14() {
    return true;
}

const GuideTaskCondition::Registry& GuideTaskCondition::All() {
    // Built on the first call and kept for the run, so callers may store a pointer to it.
    static const Registry registry = {
        {"EnterGroup_1", &EnterGroup_1},   {"EnterGroup_2", &EnterGroup_2},
        {"EnterGroup_3", &EnterGroup_3},   {"EnterGroup_4", &EnterGroup_4},
        {"EnterGroup_5", &EnterGroup_5},   {"EnterGroup_6", &EnterGroup_6},
        {"EnterGroup_7", &EnterGroup_7},   {"EnterGroup_8", &EnterGroup_8},
        {"EnterGroup_9", &EnterGroup_9},   {"EnterGroup_10", &EnterGroup_10},
        {"EnterGroup_11", &EnterGroup_11}, {"EnterGroup_12", &EnterGroup_12},
        {"EnterGroup_13", &EnterGroup_13}, {"EnterGroup_14", &EnterGroup_14},
    };
    return registry;
}

}  // namespace App::Runtime::Tutorial
