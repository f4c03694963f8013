#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Commerce/Views/ShopStallFlow.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

// What the merchant's and the black market's grids share: the line decoration of every row and the drawing
// of a good.
namespace App::Runtime::Commerce {

// The grids' parameters: a line-decoration template (the grid's child "Line"), one copy of it under each
// row of goods.
class XingShangResParams {
public:
    // Adds the copies the rows lack after the goods changed; rows never shrink below what was built.
    void BuildLines(Vell::RecyclingListView& grid, int itemCount);

private:
    Vell::Ref<Vell::RectTransform> _lineTemplate;
    bool _looked = false;
    int _built = 0;
};

// "<color=#FFFFFF>" when the player owns enough of the item, else "<color=#E43733>", around the text.
std::string EnoughColored(std::int32_t itemId, std::int64_t need, const std::string& text);

// The widgets of a good's cell, drawn from its content and price.
struct StallCellParts {
    Vell::Ref<Vell::UI::Text> Name;
    Vell::Ref<Vell::Image> QualityBg;
    Vell::Ref<Vell::Image> Icon;
    Vell::Ref<Vell::UI::Text> Num;
    Vell::Ref<Vell::Image> CostIcon;
    Vell::Ref<Vell::UI::Text> CostNum;
    Vell::Ref<Vell::RectTransform> CostRect;
    Vell::Ref<Vell::GameObject> SellOut;
    Vell::Ref<Vell::GameObject> Mask;
    Vell::Ref<Vell::GameObject> SSREffect;
    Vell::Ref<Vell::GameObject> UREffect;
};

void DrawStallGood(const StallCellParts& parts, const cfg::item::Simple& content,
                   const cfg::item::Simple& cost, std::int32_t purchaseNum, std::int32_t purchaseLimit);

// A good's cell, as both grids' prefabs lay it out; a cell class declares these with ORU_WIDGET, which
// registers each field under its own class.
#define STALL_CELL_WIDGETS()                                        \
    ORU_WIDGET(Vell::Button, ExchangeBtn, "");                      \
    ORU_WIDGET(Vell::UI::Text, Name, "Name");                       \
    ORU_WIDGET(Vell::Image, QualityBg, "QualityBg");                \
    ORU_WIDGET(Vell::Button, ShowTipsBtn, "QualityBg");             \
    ORU_WIDGET(Vell::Image, Icon, "QualityBg/Icon");                \
    ORU_WIDGET(Vell::UI::Text, Num, "QualityBg/Num");               \
    ORU_WIDGET(Vell::GameObject, SSREffect, "QualityBg/SSREffect"); \
    ORU_WIDGET(Vell::GameObject, UREffect, "QualityBg/UREffect");   \
    ORU_WIDGET(Vell::RectTransform, CostRect, "CostRect");          \
    ORU_WIDGET(Vell::Image, CostIcon, "CostRect/CostIcon");         \
    ORU_WIDGET(Vell::UI::Text, CostNum, "CostRect/CostNum");        \
    ORU_WIDGET(Vell::GameObject, Mask, "Mask");                     \
    ORU_WIDGET(Vell::GameObject, SellOut, "SellOut")

// Draws a cell declared with STALL_CELL_WIDGETS.
template <class Cell>
void DrawStallCell(const Cell& c, const cfg::item::Simple& content, const cfg::item::Simple& cost,
                   std::int32_t purchaseNum, std::int32_t purchaseLimit) {
    DrawStallGood({c.Name, c.QualityBg, c.Icon, c.Num, c.CostIcon, c.CostNum, c.CostRect, c.SellOut, c.Mask,
                   c.SSREffect, c.UREffect},
                  content, cost, purchaseNum, purchaseLimit);
}

// A grid of goods: each row of cells gets its line decoration, and each cell draws its reply entry.
template <class Derived, class Info, class Holder>
class StallResGrid : public Vell::Cloneable<Derived, Vell::RecyclingListAdapter<Info, Holder>> {
public:
    void SetItems(std::vector<Info> items) {
        const int count = static_cast<int>(items.size());
        Vell::RecyclingListAdapter<Info, Holder>::SetItems(std::move(items));
        _params.BuildLines(*this, count);
    }

protected:
    void UpdateViewsHolder(Holder& holder, const Info& item) override { holder.UpdateResInfo(item); }
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(static_cast<Derived&>(*this), remap);
    }

private:
    XingShangResParams _params;
};

// The toasts, the resources tab, the pushed-gift check and the badge advert, as the game holds them; the
// caller adds what its press sends.
StallActions BadgeStallActions();

// The content item's tip, as every shop good opens it.
void ShowStallTip(const cfg::item::Simple& content);

}  // namespace App::Runtime::Commerce
