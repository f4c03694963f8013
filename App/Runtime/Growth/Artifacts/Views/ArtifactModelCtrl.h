#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Growth::Artifacts {

// Where a model is shown, which selects its scale.
enum class ArtifactShowPos : std::int32_t { ArtifactView = 0, EquipView = 1 };

// Loads an artifact's model under a node of a screen and places it there; the
// model is the node's only child.
class ArtifactModelCtrl {
public:
    void Bind(Vell::Ref<Vell::Transform> root) { _modelRoot = std::move(root); }
    // An id without a row leaves the current model. A later call supersedes
    // an earlier one still loading, whose model is then never added.
    // `loaded` runs when this load has ended, placed or failed (at once when
    // there is nothing to load); never for a superseded one.
    void SetArtifact(std::int32_t id, ArtifactShowPos showPos, std::function<void()> loaded = {});
    void LoadModel(const cfg::ArtifactCfg* artifactCfg, ArtifactShowPos showPos,
                   std::function<void()> loaded = {});
    void Show(bool on);

private:
    Vell::Ref<Vell::Transform> _modelRoot;
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace App::Runtime::Growth::Artifacts
