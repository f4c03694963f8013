/*
 * Fills the cells of an item grid, loading each cell's frame and icon asynchronously. The adapter
 * hands an entry to a holder, whose SetData takes a new fill number and starts a Fill task on
 * copies of the widget handles. After each load the task compares its number with the shared
 * counter and stops if a later fill has begun. A sprite that fails to load is logged and skipped,
 * so the rest of the cell is still drawn.
 */
#include "App/Runtime/Common/Views/CommonItemGridAdapter.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

using Oru::Core::Manager::ResManager;

// Atlas of the quality frames; the icon's atlas comes from the item row instead.
constexpr const char* kRankAtlas = "Icon";

ORU_REGISTER_LIST(CommonItemGridAdapter);

// A sprite that cannot be loaded leaves its image as it is; the cell still fills.
Vell::Task<Vell::Ref<Vell::Sprite>> SpriteOrNone(std::string atlas, std::string sprite) {
    // Both names are taken by value because the coroutine can suspend here, and references to the
    // caller's temporaries could dangle.
    try {
        co_return co_await ResManager::LoadSpriteAsync(atlas, sprite);
    } catch (const std::exception& e) {
        Vell::Log::Error("Item cell sprite " + atlas + "/" + sprite + ": " + e.what());
    }
    co_return Vell::Ref<Vell::Sprite>{};
}

}  // namespace

void CommonItemGridAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void CommonItemGridAdapter::SetItems(std::vector<ItemExtend> items) {
    // Emptying the list first keeps the new entries from being matched with old ones at the same
    // index. The base is named explicitly, as a plain call would recurse.
    RecyclingListAdapter::SetItems({});
    RecyclingListAdapter::SetItems(std::move(items));
}

void CommonItemGridItemViewsHolder::SetData(const ItemExtend& item) {
    const int mine = ++*fill_;
    // The handles follow the member order of Widgets; Bg and Icon have the same type, so swapping
    // them would still compile. Copies let the task run on without touching the holder.
    Fill({Bg, Icon, Btn, Num, StarNum, SSRSpine, Star}, item, fill_, mine).Forget();
}

Vell::Task<void> CommonItemGridItemViewsHolder::Fill(Widgets w, ItemExtend item,
                                                     std::shared_ptr<const int> fill, int mine) {
    const cfg::Items::ItemCfg* cfg = item.Cfg;
    if (!cfg) {
        // Nothing to draw or open for an item the table lacks.
        Vell::Log::Error("Item cell for item " + std::to_string(item.ID) + " without a record");
        if (w.Num.IsAlive()) w.Num->text(item.Num == 1 ? "" : StaticHelper::LongFormat(item.Num));
        SetShown(w.SSRSpine, false);
        SetShown(w.Star, false);
        // A recycled cell would otherwise still open the item it showed before.
        if (w.Btn.IsAlive()) w.Btn->onClick.RemoveAllListeners();
        co_return;
    }
    // The cell may show another entry, or be gone, by the time a sprite arrives.
    auto stale = [&] { return *fill != mine; };
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::RankToResCfg* rank =
        t && t->RankToRes() ? t->RankToRes()->GetOrDefault(cfg->Quality) : nullptr;
    if (rank) {
        Vell::Ref<Vell::Sprite> bg = co_await SpriteOrNone(kRankAtlas, std::string(rank->CubeBgKye));
        if (stale()) co_return;
        // An empty sprite means the load failed, and the image stays as it is.
        if (w.Bg.IsAlive() && bg.IsSet()) w.Bg->sprite(bg);
    }
    Vell::Ref<Vell::Sprite> icon = co_await SpriteOrNone(std::string(cfg->AltasName), std::string(cfg->Icon));
    if (stale()) co_return;
    if (w.Icon.IsAlive() && icon.IsSet()) w.Icon->sprite(icon);
    // Everything from here on runs without another wait, so count, marks and tap belong to the
    // same entry. A count of 1 is left blank.
    if (w.Num.IsAlive()) w.Num->text(item.Num == 1 ? "" : StaticHelper::LongFormat(item.Num));
    const auto quality = static_cast<std::int32_t>(cfg->Quality);
    const auto ssr = static_cast<std::int32_t>(cfg::TypeQuality::SSR);
    if (w.SSRSpine.IsAlive()) SetShown(w.SSRSpine, quality == ssr);
    const bool star = cfg->Type == ConstantField::EquipItemType && quality > ssr;
    SetShown(w.Star, star);
    // Counts the grades above SSR: equipment two grades higher shows "2".
    if (star && w.StarNum.IsAlive()) w.StarNum->text(std::to_string(quality - ssr));
    const std::int32_t id = item.ID, type = cfg->Type;
    const std::int64_t num = item.Num;
    StaticHelper::BtnAddlistener(w.Btn, [id, type, num] {
        ItemManager::Instance()->ShowItem(id, type, std::vector<std::int32_t>{}, num, true);
    });
}

}  // namespace App::Runtime::Common
