/*
 * Calls each kind's own registration directly, which ties those files into a binary that uses this
 * function; it has to run before the first load that relies on it.
 */
#include "Oru/Core/UI/EngineAssetKinds.h"

#include "Vell/Anim/AnimatorController.h"
#include "Vell/Anim/ParticleSystemAsset.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/PrefabLoader.h"

namespace Oru::Core::UI {

void RegisterEngineAssetKinds() {
    Vell::PrefabLoader::RegisterAssetKind();
    Vell::Material::RegisterAssetKind();
    Vell::SkeletonDataAsset::RegisterAssetKind();
    Vell::AnimatorController::RegisterAssetKind();
    Vell::ParticleSystemAsset::RegisterAssetKind();
}

}  // namespace Oru::Core::UI
