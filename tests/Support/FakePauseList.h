#pragma once

#include <algorithm>
#include <typeindex>
#include <vector>

namespace App::Runtime::BattleScreens::Test {

// The pause list of a battle the screens open over: a screen pauses the
// battle once however often it asks, and the battle runs when none holds it.
template <class Battle>
class FakePauseList : public Battle {
public:
    void OpenNeedPauseView(std::type_index view) override {
        if (std::find(paused.begin(), paused.end(), view) == paused.end()) paused.push_back(view);
    }
    void CloseNeedPauseView(std::type_index view) override { std::erase(paused, view); }
    const std::vector<std::type_index>& GetNeedPauseView() const override { return paused; }
    bool IsPaused() const { return !paused.empty(); }

    std::vector<std::type_index> paused;
};

}  // namespace App::Runtime::BattleScreens::Test
