#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth::Artifacts {

// The artifact model and system with the queries they answer, and the artifacts' red dot.
void InstallArtifacts(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth::Artifacts
