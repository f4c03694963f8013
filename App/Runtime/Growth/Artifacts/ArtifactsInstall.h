#pragma once

namespace App::Runtime::Common {
class FeatureInstall;
}

namespace App::Runtime::Growth::Artifacts {

// The artifact model and system, each at its place in the composition's lists.
void InstallArtifacts(Common::FeatureInstall& install);

}  // namespace App::Runtime::Growth::Artifacts
