#pragma once
#include <string>
#include <vector>

#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::BattleModes::Test {

// The frame of a dungeon or duel test: the tab bar's changes are logged
// ("tab <view type>") and run at once, since those builds hold no tab bar;
// the battle steps at the game's fixed rate; every subscription ends with
// the test.
class BattleModeTest : public Vell::Test::EngineTest {
protected:
    template <class Architecture>
    void FollowTabBar(Architecture& arch) {
        subs.push_back(arch.template RegisterEvent<Common::CommonButtonViewChangeEvent>(
            [this](const Common::CommonButtonViewChangeEvent& e) {
                log.push_back("tab " + std::to_string(static_cast<int>(e.ViewType)));
                if (e.CallBack) e.CallBack();
            }));
        Vell::Time::fixedDeltaTime = 0.034f;
    }

    void TearDown() override {
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    std::vector<std::string> log;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::BattleModes::Test
