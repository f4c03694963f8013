#pragma once

namespace Oru::Core::UI {

// Registers the engine's prefab, material, skeleton, animator and particle
// asset kinds. Each also registers itself when its file is linked in, but a
// static library drops files nothing calls, and a load of an unregistered kind
// fails; calling this makes the kinds present in every binary with screens.
void RegisterEngineAssetKinds();

}  // namespace Oru::Core::UI
