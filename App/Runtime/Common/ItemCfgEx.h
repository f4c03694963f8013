#pragma once
#include "App/Config/Gen/Records.h"
#include "Vell/Async/Task.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Common {

// An item's icon and quality decorations on an image, the same in every cell.
// Each returns at once; the sprite is set when its atlas arrives, and a
// missing rank row, atlas or sprite leaves the image as it was.
struct ItemCfgEx {
    static void SetItemIconSprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image);
    static void SetItemCubeBgKyeSprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image);
    static void SetItemRankKey1Sprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image);
    static void SetItemRankKey1BgSprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image);
    static void SetItemRankKey2Sprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image);
    static void SetItemFrameBGSprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image);
    // The same two, ending once the sprite is set (or found missing).
    static Vell::Task<void> SetItemIconSpriteAsync(const cfg::Items::ItemCfg& item, Vell::Ref<Vell::Image> image);
    static Vell::Task<void> SetItemCubeBgKyeSpriteAsync(const cfg::Items::ItemCfg& item,
                                                        Vell::Ref<Vell::Image> image);
};

}  // namespace App::Runtime::Common
