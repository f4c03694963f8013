#pragma once
#include <string>
#include <vector>

#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/App/Scenes/Playground.h"
#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIViewOf.h"

namespace App::Runtime {

// The game scene's controller.
class GameStart : public Oru::App::Scenes::Playground {
public:
    std::vector<std::string> _commonResKeys = {"IconItemAtlas", "CommonAtlas"};
    // The alert's text when the design data cannot be read.
    static constexpr const char* kDataUnreadable = "游戏数据已损坏，无法读取，请重新安装游戏。";
    int _commonLoadCount = 0;

    Oru::Core::Architecture::IArchitecture* GetArchitecture();
    static Vell::Task<void> UpdateProducts();
    static Vell::Task<void> LoadCommonRes(Vell::Ref<GameStart> self);

    // Registers the scene "Playground" with the engine; the shipped game's
    // scene runs the tutorial, the test and tool scenes only when they ask.
    static void RegisterScene(bool enableGuide = false);

protected:
    Vell::Task<void> LoadConfig() override;
    Vell::Task<void> OnStart() override;
    void SetGuide() override;

private:
    static Vell::Task<void> Run(Vell::Ref<GameStart> self);
};

}  // namespace App::Runtime
