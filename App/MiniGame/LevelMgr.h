#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"

namespace Pinewick::Game {

// Parents the level; a reset replaces the current level with a fresh copy of the template.
class LevelMgr : public Vell::Cloneable<LevelMgr> {
public:
    Vell::Ref<Vell::GameObject> levelObj;
    Vell::Ref<Vell::GameObject> curLevelObj;

    void GameReset();

    void Remap(const Vell::RefRemap& remap) override {
        remap(levelObj);
        remap(curLevelObj);
    }

protected:
    void Start() override;
};

}  // namespace Pinewick::Game
