#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Runtime/Common/ItemExtend.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Async/Task.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

// One item cell: the root's own image and button, its icon, count and the
// star badge of the finest equipment.
class CommonItemGridItemViewsHolder : public Oru::Core::UI::UICellOf<CommonItemGridItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Image, Bg, "");
    ORU_WIDGET(Vell::Button, Btn, "");
    ORU_WIDGET(Vell::Image, Icon, "Icon");
    ORU_WIDGET(Vell::UI::Text, Num, "Num");
    ORU_WIDGET(Vell::GameObject, SSRSpine, "SSRSpine");  // optional
    ORU_WIDGET(Vell::GameObject, Star, "Star");
    ORU_WIDGET(Vell::UI::Text, StarNum, "Star/Num");

    // Fills the cell once both sprites have loaded; a later fill wins.
    void SetData(const ItemExtend& item);

private:
    struct Widgets {
        Vell::Ref<Vell::Image> Bg, Icon;
        Vell::Ref<Vell::Button> Btn;
        Vell::Ref<Vell::UI::Text> Num, StarNum;
        Vell::Ref<Vell::GameObject> SSRSpine, Star;
    };
    static Vell::Task<void> Fill(Widgets w, ItemExtend item, std::shared_ptr<const int> fill, int mine);

    // Bumped by every fill, so a slow load of an older entry gives up.
    std::shared_ptr<int> fill_ = std::make_shared<int>(0);
};

class CommonItemGridAdapter
    : public Vell::Cloneable<CommonItemGridAdapter,
                             Vell::RecyclingListAdapter<ItemExtend, CommonItemGridItemViewsHolder>> {
public:
    // Every cell is filled afresh, even one that shows the same index.
    void SetItems(std::vector<ItemExtend> items);

protected:
    void UpdateViewsHolder(CommonItemGridItemViewsHolder& holder, const ItemExtend& item) override {
        holder.SetData(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

}  // namespace App::Runtime::Common
