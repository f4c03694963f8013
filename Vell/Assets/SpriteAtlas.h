#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Assets/Sprite.h"

namespace Vell {

// Named sprites packed on one texture. GetSprite hands out a new sprite object
// on every call, as the engine does; its caller owns and destroys it.
class SpriteAtlas : public Object {
public:
    struct Entry {
        std::string name;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        Vector4 border;
        float pixelsPerUnit = 100.0f;
    };

    SpriteAtlas(Ref<Texture2D> texture, std::vector<Entry> entries)
        : texture_(std::move(texture)), entries_(std::move(entries)) {}

    int spriteCount() const { return static_cast<int>(entries_.size()); }
    bool CanBindTo(std::string_view spriteName) const { return Find(spriteName) != nullptr; }
    // An empty handle when the atlas has no sprite of that name.
    Ref<Sprite> GetSprite(std::string_view name) const;
    std::vector<Ref<Sprite>> GetSprites() const;
    const std::vector<Entry>& entries() const { return entries_; }
    const Ref<Texture2D>& texture() const { return texture_; }

private:
    const Entry* Find(std::string_view name) const;
    Ref<Sprite> Make(const Entry& e) const;

    Ref<Texture2D> texture_;
    std::vector<Entry> entries_;
};

}  // namespace Vell
