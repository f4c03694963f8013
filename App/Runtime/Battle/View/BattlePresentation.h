#pragma once
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/BattleViewServices.h"

namespace App::Runtime::Battle {

class BattleCamera;

// The one entry point of a drawn battle: puts the role and effect view
// factory, the popup texts, the camera, the sounds and the teardown into a
// battle's view slots (a headless battle leaves them empty), and takes them
// out again.
class BattlePresentation {
public:
    static void Install(BattleViews& views, BattleCamera* camera, IBattleAudio* audio = nullptr);
    static void Uninstall(BattleViews& views);
    static BattleViewServices& Services();
};

}  // namespace App::Runtime::Battle
