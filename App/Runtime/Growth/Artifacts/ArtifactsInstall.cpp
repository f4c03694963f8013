/*
 * Registers the artifact model, system and model display under the query interfaces other features
 * use, and ties the artifacts' red dot to two events. The dot's handlers keep no state: they query
 * the system anew at each event, so the model has to be updated before the event is sent.
 */
#include "App/Runtime/Growth/Artifacts/ArtifactsInstall.h"

#include <functional>
#include <utility>

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactModelCtrl.h"

namespace App::Runtime::Growth::Artifacts {
namespace {

using Common::RedDotSystem;

// Each node carries its own display, so a node's later artifact supersedes one still loading there.
class ArtifactModelDisplay final : public Common::IArtifactModelDisplay {
public:
    explicit ArtifactModelDisplay(Oru::Core::Architecture::IArchitecture&) {}
    void ShowArtifactModel(const Vell::Ref<Vell::Transform>& node, std::int32_t id,
                           std::function<void()> loaded) override {
        // The qualifier picks the free function; unqualified, the name would find this member.
        // Nobody awaits the task, so loaded is the caller's only signal, and it is not called for
        // a node that is gone.
        Artifacts::ShowArtifactModel(ArtifactModelCtrl::Of(node), id, ArtifactShowPos::EquipView,
                                     std::move(loaded))
            .Forget();
    }
};

}  // namespace

void InstallArtifacts(Common::FeatureInstall& install) {
    install.Model<ArtifactModel, Common::IArtifactStarQueries>();
    install.System<ArtifactSystem, Common::IArtifactQueries, Common::IArtifactBattleQueries,
                   Common::IArtifactLoadoutQueries>();
    install.Utility<ArtifactModelDisplay, Common::IArtifactModelDisplay>();
    // One leaf, two rules; a new artifact lights it even while locked.
    install.RedDots(22, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        // Here the lock gates both reasons. Without a registered query the dot goes dark.
        d->RegisterEvent<Common::ArtifactCanUpLevelOrStarEvent>([d] {
            const auto* q = d->Query<Common::IArtifactQueries>();
            RedDotSystem::SentRedDot(
                RedDotSystem::Artifact(),
                q && (q->HaveArtifactCanUpLevelOrStar() || q->IsHaveNewArtifact()) && q->IsUnlock());
        });
        // Here the lock gates only the upgrade reason. For a locked feature with a new artifact
        // and nothing to raise, this rule lights the dot while the one above turns it off.
        d->RegisterEvent<Common::GetNewArtifactEvent>([d] {
            const auto* q = d->Query<Common::IArtifactQueries>();
            RedDotSystem::SentRedDot(
                RedDotSystem::Artifact(),
                q && (q->IsHaveNewArtifact() || (q->HaveArtifactCanUpLevelOrStar() && q->IsUnlock())));
        });
    });
}

}  // namespace App::Runtime::Growth::Artifacts
