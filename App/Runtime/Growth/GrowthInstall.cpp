/*
 * Installs pets, wings, artifacts and veins, ties the wing button to its main view and registers
 * red-dot handlers. Each handler waits for an event, asks the RedDotSystem for a query interface
 * and sends one dot's new state, so it needs no model or system of the feature itself. An
 * interface that is not found comes back null, and the dot is then sent as off.
 */
#include "App/Runtime/Growth/GrowthInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Growth/Artifacts/ArtifactsInstall.h"
#include "App/Runtime/Growth/Pets/PetsInstall.h"
#include "App/Runtime/Growth/Veins/VeinsInstall.h"
#include "App/Runtime/Growth/Wings/WingsInstall.h"

namespace App::Runtime::Growth {
namespace {

using Common::ArtifactCanUpLevelOrStarEvent;
using Common::CheckWingRedDotEvent;
using Common::CheckWingSpiritRedDotEvent;
using Common::GetNewArtifactEvent;
using Common::IArtifactQueries;
using Common::IPetQueries;
using Common::IWingQueries;
using Common::PetLevelUpRedDotEvent;
using Common::RedDotSystem;

}  // namespace

void InstallGrowth(Common::FeatureInstall& install) {
    InstallPets(install);
    InstallWings(install);
    Artifacts::InstallArtifacts(install);
    InstallVeins(install);
    install.MainScreen("Bottom/WingBtn", "WingMainView");
    install.RedDots(12, [](RedDotSystem& dots) {
        // The handlers keep this pointer after the lambda has returned, so the RedDotSystem must
        // live as long as they can be called.
        RedDotSystem* d = &dots;
        d->RegisterEvent<CheckWingRedDotEvent>([d] {
            // Looked up when the event fires, not at registration, so the wing queries need not
            // exist yet at install.
            const auto* q = d->Query<IWingQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::WingEnhane(), q && q->IsWingRedDot());
        });
        d->RegisterEvent<CheckWingSpiritRedDotEvent>([d] {
            const auto* q = d->Query<IWingQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::WingSpirit(), q && q->SpiritRedDot());
        });
    });
    // One leaf, two rules; a new artifact lights it even while locked.
    install.RedDots(22, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<ArtifactCanUpLevelOrStarEvent>([d] {
            const auto* q = d->Query<IArtifactQueries>();
            // The unlock test covers both conditions here: a new artifact while locked sends
            // false, whereas the GetNewArtifactEvent handler sends true for the same state.
            RedDotSystem::SentRedDot(
                RedDotSystem::Artifact(),
                q && (q->HaveArtifactCanUpLevelOrStar() || q->IsHaveNewArtifact()) && q->IsUnlock());
        });
        d->RegisterEvent<GetNewArtifactEvent>([d] {
            const auto* q = d->Query<IArtifactQueries>();
            RedDotSystem::SentRedDot(
                RedDotSystem::Artifact(),
                q && (q->IsHaveNewArtifact() || (q->HaveArtifactCanUpLevelOrStar() && q->IsUnlock())));
        });
    });
    install.RedDots(31, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<PetLevelUpRedDotEvent>([d] {
            const auto* q = d->Query<IPetQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::Pet(), q && q->IsContentLevelUpPet());
        });
    });
}

}  // namespace App::Runtime::Growth
