/*
 * Declares the cell that shows one changed skill and the recycling list adapter that feeds it. The
 * adapter pairs each UpTipItemData with a cell and calls UpdateViews on it; the cell keeps its own
 * copy of the row, which its redraw and its icon taps both use.
 */
#pragma once
#include <vector>

#include "App/Runtime/Heroes/HeroRecords.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

// One changed skill of the level-up popups: a raise shows the level before
// and after, a new skill only its first level.
class UpTipItem : public Oru::Core::UI::UICellOf<UpTipItem> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "title");
    ORU_WIDGET(Vell::Transform, LeftTransform, "Content/IconItemLeft");
    // Button and image of an icon sit on the same node, so a path change must be made in both
    // entries.
    ORU_WIDGET(Vell::Button, LeftIconBtn, "Content/IconItemLeft/IconBg/Icon");
    ORU_WIDGET(Vell::Image, LeftIcon, "Content/IconItemLeft/IconBg/Icon");
    ORU_WIDGET(Vell::UI::Text, LeftText, "Content/IconItemLeft/Name");
    ORU_WIDGET(Vell::Transform, ArrowTransform, "Content/image");
    ORU_WIDGET(Vell::Transform, RightTransform, "Content/IconItemRight");
    ORU_WIDGET(Vell::Button, RightIconBtn, "Content/IconItemRight/IconBg/Icon");
    ORU_WIDGET(Vell::Image, RightIcon, "Content/IconItemRight/IconBg/Icon");
    ORU_WIDGET(Vell::UI::Text, RightText, "Content/IconItemRight/Name");

    void UpdateViews(const UpTipItemData& row);
    const UpTipItemData& Data() const { return _data; }

protected:
    void OnCollected() override;

private:
    void OpenTips(std::int32_t subType) const;
    void RefreshUI();

    // Held by value because taps read it long after UpdateViews has returned.
    UpTipItemData _data;
};

// Cells are reused between rows, so UpdateViews has to set or hide whatever differs from one row
// to the next.
class HeroUpLevelTipViewScrollView
    : public Vell::Cloneable<HeroUpLevelTipViewScrollView,
                             Vell::RecyclingListAdapter<UpTipItemData, UpTipItem>> {
protected:
    void UpdateViewsHolder(UpTipItem& holder, const UpTipItemData& item) override {
        holder.UpdateViews(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

}  // namespace App::Runtime::Heroes
