#pragma once
#include <vector>

#include "App/Runtime/Common/Views/CommonBattleTokenView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Arena {

class ArenaModel;
class ArenaSystem;

class ArenaTokenViewController : public Oru::Core::UI::UIControllerOf<ArenaTokenViewController> {
public:
    ORU_WIDGET(Vell::Button, ClosetBtn, "ClosetBtn");
    ORU_WIDGET(Common::CommonBattleTokenView, CommonBattleTokenView, "CommonBattleTokenView");
};

// The arena's battle pass, reached by the arena challenges of the pass period.
class ArenaTokenView : public Oru::Core::UI::UIViewOf<ArenaTokenViewController> {
public:
    // One node per reward row, in table order.
    static std::vector<Common::CommonBattleTokenData> Nodes(const ArenaModel& model);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void RefreshView();

    ArenaModel* _arenaModel = nullptr;
    ArenaSystem* _arenaSystem = nullptr;
};

}  // namespace App::Runtime::Arena
