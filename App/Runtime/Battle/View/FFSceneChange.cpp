/*
 * Flattens the index-matched layer lists of a background model into one record per piece, kept in
 * two lists: pieces whose move type is in isMovespeedwithPlayer, and the rest. BuildFloorData
 * fills both lists, and ResetPos and OnDestroy work on them, so until it has run these two find
 * nothing to do.
 */
#include "App/Runtime/Battle/View/FFSceneChange.h"

#include <algorithm>

#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

namespace {
// A list shorter than the piece list gives a zero value for the missing entry instead of a read
// past its end.
template <class T>
T At(const std::vector<T>& v, std::size_t i) {
    return i < v.size() ? v[i] : T{};
}
}  // namespace

void FFSceneChange::BuildFloorData() {
    const auto resolve = [this](const std::vector<std::string>& paths,
                                std::vector<Vell::Ref<Vell::GameObject>>& out) {
        // A list that already holds objects is kept, so a second build does not append the same
        // pieces again.
        if (paths.empty() || !out.empty()) return;
        for (const std::string& p : paths) {
            const Vell::Ref<Vell::Transform> t = transform()->Find(p);
            // A path that finds nothing still takes a slot, because types, scenes and layers are
            // matched to pieces by index.
            out.push_back(t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>{});
        }
    };
    resolve(moveScenePaths, moveScenes);
    resolve(needChangeMovePositionPaths, needChangeMovePosition);
    sceneFloorDatas.clear();
    sceneFloorDatasWithplayer.clear();
    for (std::size_t i = 0; i < needChangeMovePosition.size(); ++i) {
        SceneFloorData d;
        d.gameObject = needChangeMovePosition[i];
        d.moveType = At(needChangeMovePositionType, i);
        if (d.gameObject.IsAlive()) d.firstScenePosition = d.gameObject->transform()->position();
        d.sceneType = At(needChangeMovePositionFromScene, i);
        if (std::find(isMovespeedwithPlayer.begin(), isMovespeedwithPlayer.end(), d.moveType) !=
            isMovespeedwithPlayer.end()) {
            sceneFloorDatasWithplayer.push_back(d);
            continue;
        }
        // Two neighbouring pieces share a layer: pieces 4 and 5 both read entry 2.
        // Player-following pieces are counted in i too, so they use up layer entries.
        const std::size_t layer = i / 2;
        d.Length = At(allLength, layer);
        d.LeftPicScene = At(LeftPicScene, layer);
        d.LeftScene = At(LeftScene, layer);
        d.RightScene = At(RightScene, layer);
        d.RightPicScene = At(RightPicScene, layer);
        sceneFloorDatas.push_back(d);
    }
}

void FFSceneChange::ResetPos() {
    if (!gameObject().IsAlive()) return;
    for (auto* list : {&sceneFloorDatas, &sceneFloorDatasWithplayer}) {
        for (SceneFloorData& d : *list) {
            if (d.gameObject.IsAlive()) d.gameObject->transform()->localPosition(d.firstScenePosition);
        }
    }
}

void FFSceneChange::SetQualityLevel() {
    for (auto* list : {&midQualityLayers, &highQualityLayers}) {
        for (auto& g : *list) {
            if (g.IsAlive() && !g->activeSelf()) g->SetActive(true);
        }
    }
}

void FFSceneChange::Remap(const Vell::RefRemap& remap) {
    for (auto* list : {&moveScenes, &needChangeMovePosition, &midQualityLayers, &highQualityLayers}) {
        for (auto& g : *list) remap(g);
    }
}

void FFSceneChange::OnDestroy() {
    for (auto* list : {&sceneFloorDatas, &sceneFloorDatasWithplayer}) {
        for (SceneFloorData& d : *list) d.gameObject = {};
        list->clear();
    }
}

}  // namespace App::Runtime::Battle
