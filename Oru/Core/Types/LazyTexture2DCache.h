#pragma once
#include <string>

#include "Oru/Core/Types/LazyDictionary.h"
#include "Vell/Core/Ref.h"

namespace Vell {
class Texture2D;
}

namespace Oru::Core::Types {

// Textures by name; declared only, so the kernel does not need the asset layer.
using LazyTexture2DCache = LazyDictionary<std::string, Vell::Ref<Vell::Texture2D>>;

}  // namespace Oru::Core::Types
