#include "App/Runtime/Growth/Artifacts/ArtifactsInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/GrowthQueries.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"

namespace App::Runtime::Growth::Artifacts {

void InstallArtifacts(Common::FeatureInstall& install) {
    install.Model<ArtifactModel>();
    install.System<ArtifactSystem, Common::IArtifactQueries, Common::IArtifactBattleQueries>();
}

}  // namespace App::Runtime::Growth::Artifacts
