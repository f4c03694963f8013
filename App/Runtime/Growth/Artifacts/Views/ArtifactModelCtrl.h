#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Growth::Artifacts {

// Where a model is shown, which selects its scale.
enum class ArtifactShowPos : std::int32_t { ArtifactView = 0, EquipView = 1 };

// Loads an artifact's model under its own node and places it there; the model
// is the node's only child.
class ArtifactModelCtrl : public Oru::Core::UI::UIControllerOf<ArtifactModelCtrl, Vell::Behaviour> {
public:
    // The node's control, added when it has none yet.
    static Vell::Ref<ArtifactModelCtrl> Of(const Vell::Ref<Vell::Transform>& node);

    // Completes once the model is in place, at once for an id without a row
    // (the current model stays). A later call supersedes an earlier one still
    // loading, whose model is then never added and which completes at once.
    Vell::Task<void> SetArtifact(std::int32_t id, ArtifactShowPos showPos);
    Vell::Task<void> LoadModel(const cfg::ArtifactCfg* artifactCfg, ArtifactShowPos showPos);
    // The number of loads started here; a finished load is current while it is unchanged.
    std::uint64_t Generation() const { return *generation_; }

protected:
    void Awake() override;

private:
    const Vell::Ref<Vell::Transform>& ModelRoot();

    Vell::Ref<Vell::Transform> _modelRoot;
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

// SetArtifact on the control, then `loaded` once it completes, unless a later
// call on the same control superseded it.
Vell::Task<void> ShowArtifactModel(Vell::Ref<ArtifactModelCtrl> ctrl, std::int32_t id,
                                   ArtifactShowPos showPos, std::function<void()> loaded);

}  // namespace App::Runtime::Growth::Artifacts
