#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Equipment/EquipEvents.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Runtime/Equipment/EquipFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Equipment::Test {

using cfg::EquipSuitType;

// The equipment screens over their shipped prefabs and the small design data
// of EquipWorld. Sword 1 (SR, step 3) is worn on the weapon of suit 0; sword
// 2, a better one, and helmet 3 (SSR) wait in the bag, the helmet locked.
class EquipScreens : public EquipWorld {
protected:
    void SetUp() override {
        EquipWorld::SetUp();
        Oru::Test::UseShippedScreens();
        Vell::RecyclingListView::bindAllMode(true);
        RegisterSources();
        ::Server::GetPlayerEquipDataResponse d;
        *d.add_equipdatas() = Piece(1, 1101, 0);
        *d.add_equipdatas() = Piece(2, 1101, 13);
        ::App::EquipInfoData helmet = Piece(3, 1201, 0);
        helmet.set_islock(true);
        *d.add_equipdatas() = helmet;
        d.add_equipsuitdata()->set_equipuid(1);
        Login(d);
        // The totals the first refresh is measured against.
        system->GetValueChange();
        Vell::Log::ClearEntries();
    }
    void TearDown() override {
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        EquipWorld::TearDown();
    }

    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Vell::Engine::Step(dt);
    }
    // The paths of the requests sent so far, after "api/v1/Equip/".
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.path.substr(s.path.rfind('/') + 1));
        return out;
    }
    template <class V>
    static bool IsOpen() {
        return Oru::Core::UI::UIManager::Instance()->GetSingletonView<V>() != nullptr;
    }
    // Frames with the view open, none of which may allocate once warm.
    static int AllocatingFrames(int warmFrames = 90) {
        using Progression::Test::ThreadAllocations;
        Frames(warmFrames);
        int allocating = 0;
        for (int i = 0; i < 120; ++i) {
            ThreadAllocations::Start();
            Vell::Engine::Step(1.0f / 60.0f);
            ThreadAllocations::Stop();
            if (ThreadAllocations::Count() != 0) ++allocating;
        }
        return allocating;
    }
};

}  // namespace App::Runtime::Equipment::Test
