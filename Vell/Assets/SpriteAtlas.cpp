/*
 * Builds sprites on demand from stored entries; each one refers to the atlas's texture rather than
 * to a copy of its pixels.
 */
#include "Vell/Assets/SpriteAtlas.h"

namespace Vell {

const SpriteAtlas::Entry* SpriteAtlas::Find(std::string_view name) const {
    // A linear scan; with duplicate names the first entry wins, while GetSprites still returns one
    // sprite for each.
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

Ref<Sprite> SpriteAtlas::Make(const Entry& e) const {
    Ref<Sprite> s = MakeRef<Sprite>();
    // The engine names a sprite taken from an atlas "<name>(Clone)".
    s->name(e.name + "(Clone)");
    s->texture = texture_;
    s->textureRect = e.rect;
    s->pivot = e.pivot;
    s->border = e.border;
    s->pixelsPerUnit = e.pixelsPerUnit;
    return s;
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? Make(*e) : Ref<Sprite>{};
}

std::vector<Ref<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<Ref<Sprite>> out;
    for (const Entry& e : entries_) out.push_back(Make(e));
    return out;
}

}  // namespace Vell
