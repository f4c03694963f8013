/*
 * Puts an item's icon, or a decoration chosen by its quality, on an image. The plain setters start
 * an atlas load and set the sprite from its callback, while the Async ones return a task that
 * awaits the static helper and turns an exception into a warning. For decorations, the item's
 * Quality is the key into the rank table, and a field of the row found there names the sprite.
 */
#include "App/Runtime/Common/ItemCfgEx.h"

#include <exception>
#include <string>
#include <string_view>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

using Oru::Core::Manager::ResManager;

void ShowSprite(const Vell::Ref<Vell::Image>& image, const Vell::Ref<Vell::SpriteAtlas>& atlas,
                std::string_view sprite) {
    // The image may have been destroyed while the atlas was loading, so both are checked on
    // arrival.
    if (!atlas.IsAlive() || !image.IsAlive()) return;
    if (Vell::Ref<Vell::Sprite> s = atlas->GetSprite(sprite); s.IsSet()) image->sprite(s);
}

void SetFromAtlas(const Vell::Ref<Vell::Image>& image, const std::string& atlas, std::string_view sprite) {
    // The callback keeps its own string, because the text behind the string_view may be gone by
    // the time the atlas arrives.
    ResManager::LoadSpriteAtlasAsync(
        atlas,
        [image, name = std::string(sprite)](Vell::Ref<Vell::SpriteAtlas> a) { ShowSprite(image, a, name); });
}

// The rank row of the item's quality; none stops the setter before any load.
template <class Field>
void SetRankSprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image, const char* atlas,
                   Field field) {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::RankToResCfg* rank =
        tables && tables->RankToRes() ? tables->RankToRes()->GetOrDefault(item.Quality) : nullptr;
    if (!rank) return;
    // Field is a pointer to member, such as &RankToResCfg::RankKey1, so one template serves every
    // decoration; it is read only once the row is known to exist.
    SetFromAtlas(image, atlas, rank->*field);
}

// Parameters are taken by value so that they live in the coroutine frame; references to the
// caller's strings could dangle across the co_await.
Vell::Task<void> SetFromAtlasAsync(Vell::Ref<Vell::Image> image, std::string atlas, std::string sprite) {
    try {
        co_await StaticHelper::SetImageSpriteByResAsync(std::move(image), atlas, sprite);
    } catch (const std::exception& e) {
        // A missing atlas leaves the image as it was, as the plain setters do.
        Vell::Log::Warning("Sprite " + sprite + " of " + atlas + " not set: " + e.what());
    }
}

}  // namespace

void ItemCfgEx::SetItemIconSprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image) {
    SetFromAtlas(image, item.AltasName, item.Icon);
}
Vell::Task<void> ItemCfgEx::SetItemIconSpriteAsync(const cfg::Items::ItemCfg& item, Vell::Ref<Vell::Image> image) {
    // The strings are built during the call, so the task does not read the item record after this
    // returns.
    return SetFromAtlasAsync(std::move(image), std::string(item.AltasName), std::string(item.Icon));
}
Vell::Task<void> ItemCfgEx::SetItemCubeBgKyeSpriteAsync(const cfg::Items::ItemCfg& item,
                                                        Vell::Ref<Vell::Image> image) {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::RankToResCfg* rank =
        tables && tables->RankToRes() ? tables->RankToRes()->GetOrDefault(item.Quality) : nullptr;
    // Unlike SetRankSprite, a missing rank row does not stop here: the task still runs, with an
    // empty sprite name.
    return SetFromAtlasAsync(std::move(image), ConstantField::CommonAtlas,
                             rank ? std::string(rank->CubeBgKye) : std::string());
}
void ItemCfgEx::SetItemCubeBgKyeSprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image) {
    SetRankSprite(item, image, ConstantField::CommonAtlas, &cfg::RankToResCfg::CubeBgKye);
}
void ItemCfgEx::SetItemRankKey1Sprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image) {
    SetRankSprite(item, image, ConstantField::CommonAtlas, &cfg::RankToResCfg::RankKey1);
}
void ItemCfgEx::SetItemRankKey1BgSprite(const cfg::Items::ItemCfg& item,
                                        const Vell::Ref<Vell::Image>& image) {
    SetRankSprite(item, image, ConstantField::CommonAtlas, &cfg::RankToResCfg::RankBgKey1);
}
void ItemCfgEx::SetItemRankKey2Sprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image) {
    SetRankSprite(item, image, ConstantField::CommonAtlas, &cfg::RankToResCfg::RankKey2);
}
void ItemCfgEx::SetItemFrameBGSprite(const cfg::Items::ItemCfg& item, const Vell::Ref<Vell::Image>& image) {
    // The frame background is taken from the quality frame atlas, not the common one.
    SetRankSprite(item, image, ConstantField::QualityFrameAtlas, &cfg::RankToResCfg::QualityFrameBG);
}

}  // namespace App::Runtime::Common
