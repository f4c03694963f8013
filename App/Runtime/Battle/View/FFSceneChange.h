#pragma once
#include <string>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

// One wrapping (or player-following) piece of a background layer.
struct SceneFloorData {
    Vell::Ref<Vell::GameObject> gameObject;
    Vell::Vector3 firstScenePosition{};
    int moveType = 0;
    float Length = 0, LeftPicScene = 0, LeftScene = 0, RightScene = 0, RightPicScene = 0;
    int sceneType = 0;
    int seeSecenetype = 0;
};

// The layer description on a background model: two pieces per layer.
class FFSceneChange : public Vell::Cloneable<FFSceneChange> {
public:
    std::vector<Vell::Ref<Vell::GameObject>> moveScenes;
    std::vector<Vell::Ref<Vell::GameObject>> needChangeMovePosition;
    std::vector<int> needChangeMovePositionType;
    std::vector<int> needChangeMovePositionFromScene;
    std::vector<Vell::Vector3> needChangeMovePositionVector;
    std::vector<float> allLength, LeftPicScene, LeftScene, RightScene, RightPicScene;
    std::vector<int> isMovespeedwithPlayer;
    float yPos = 0;
    std::vector<Vell::Ref<Vell::GameObject>> midQualityLayers, highQualityLayers;
    std::vector<float> SceneSpeeds;
    std::vector<SceneFloorData> sceneFloorDatas;
    std::vector<SceneFloorData> sceneFloorDatasWithplayer;
    // A model asset names its layer objects by path below its root.
    std::vector<std::string> moveScenePaths, needChangeMovePositionPaths;

    // Builds the floor data from the layer lists (on creation).
    void BuildFloorData();
    void ResetPos();
    void SetQualityLevel();
    void OnDestroy() override;
    void Remap(const Vell::RefRemap& remap) override;
};

}  // namespace App::Runtime::Battle
