#pragma once

#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Dungeons {

// The task jumps press these entries by their paths, so the paths stay.
class DungeonViewController : public Oru::Core::UI::UIControllerOf<DungeonViewController> {
public:
    ORU_WIDGET(Common::CanShadowed, ArtifactDungeonBtn, "Root/ArtifactTitle");
    ORU_WIDGET(Common::CanShadowed, ArenaBtn, "Root/ArenaTitle");
    ORU_WIDGET(Common::CanShadowed, GodWarDungeonBtn, "Root/GodWarTitle");
    ORU_WIDGET(Common::CanShadowed, LavaSecretDungeonBtn, "Root/LavaSecretTitle");
};

// The dungeon tab: one locked-until-passed entry per game mode.
class DungeonView : public Oru::Core::UI::UIViewOf<DungeonViewController> {
public:
    static constexpr const char* kAtlas = "DungeonViewAtlas";

    void ArtifactDungeonBtnOnclick();
    void ArenaBtnOnclick();
    void OnEnterGodWarDungeon();
    void OnEnterLavaSecret();

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Opens the screen when the function is open, else names the chapter that opens it.
    static void EnterWhenUnlocked(std::int32_t functionId, const char* viewName);

    Common::IArenaOpener* _arenaSystem = nullptr;
};

}  // namespace App::Runtime::Dungeons
