#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Commerce/Views/ShopStallFlow.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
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

// The toasts, the resources tab, the pushed-gift check and the badge advert, as the game holds them; the
// caller adds what its press sends.
StallActions BadgeStallActions();

// The content item's tip, as every shop good opens it.
void ShowStallTip(const cfg::item::Simple& content);

}  // namespace App::Runtime::Commerce
