#pragma once
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Support/RepoFiles.h"

namespace Oru::Test {

// The game's screen size and the shipped prefabs and art, as screen tests open them.
inline void UseShippedScreens() {
    const std::filesystem::path root = Root();
    Vell::Screen::SetSize(1080, 2160);
    Vell::PrefabLoader::RegisterAssetKind();
    Vell::Assets::UseDirectory(root / "assets");
    Vell::Resources::SetRoot(root / "assets");
}

}  // namespace Oru::Test
