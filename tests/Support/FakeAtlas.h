#pragma once
#include <utility>
#include <vector>

#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/SpriteAtlas.h"

namespace Vell::Test {

// An atlas asset holding only the named sprites, with no texture behind them:
// enough for a widget that looks its sprites up by name.
inline FakeAssetProvider::Item FakeAtlas(const char* key, std::vector<const char*> names) {
    std::vector<SpriteAtlas::Entry> entries;
    for (const char* n : names) {
        SpriteAtlas::Entry e;
        e.name = n;
        entries.push_back(e);
    }
    FakeAssetProvider::Item item;
    item.key = key;
    item.object = MakeRef<SpriteAtlas>(Ref<Texture2D>{}, std::move(entries));
    return item;
}

}  // namespace Vell::Test
