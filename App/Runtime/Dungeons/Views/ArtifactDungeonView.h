/*
 * Declares the dungeon list screen as cooperating types: the view feeds config rows to the list
 * adapter, found through the controller, and the adapter binds each row to a holder that draws it
 * and handles its tap. The rows travel as plain pointers from the config table down to the holder,
 * so nothing here copies or frees them.
 */
#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Dungeons {

// A dungeon row. Its root is named after the dungeon's id: the task screens' jump finds it by that name.
class ArtifactDungeonViewItemViewsHolder
    : public Oru::Core::UI::UICellOf<ArtifactDungeonViewItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, _btn, "");
    ORU_WIDGET(Vell::Image, _icon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, _name, "Views/Title/Name");
    ORU_WIDGET(Vell::UI::Text, _des, "Views/Des");
    ORU_WIDGET(Vell::Image, _itemIcon, "Views/Currency/Icon");
    ORU_WIDGET(Vell::UI::Text, _num, "Views/Currency/num");
    ORU_WIDGET(Vell::UI::Text, _lockTip, "Views/Lock/locktip");
    ORU_WIDGET(Vell::GameObject, _lockGme, "Views/Lock");

    void UpdateItemInfo(const cfg::ArtifactDungeonCfg* data);
    // A tap on a row whose chapter is not passed shows a toast; otherwise it opens the level
    // screen for that row.
    void OnClick() const;

protected:
    void OnCollected() override;

private:
    // Points at a config row and is null until the first bind; a tap before then does nothing.
    const cfg::ArtifactDungeonCfg* _data = nullptr;
    // Fetched anew at each bind and may be null, in which case the passed chapter counts as 0.
    const Common::IChapterQueries* _chapterModle = nullptr;
};

class ArtifactDungeonViewListAdapter
    : public Vell::Cloneable<
          ArtifactDungeonViewListAdapter,
          Vell::RecyclingListAdapter<const cfg::ArtifactDungeonCfg*, ArtifactDungeonViewItemViewsHolder>> {
protected:
    // The holder may have shown another row before, so UpdateItemInfo must reset whatever depends
    // on the row.
    void UpdateViewsHolder(ArtifactDungeonViewItemViewsHolder& holder,
                           const cfg::ArtifactDungeonCfg* const& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class ArtifactDungeonViewController : public Oru::Core::UI::UIControllerOf<ArtifactDungeonViewController> {
public:
    ORU_WIDGET(Vell::Button, TipBtn, "TipBtn");
    ORU_WIDGET(Vell::Button, ShopBtn, "ShopBtn");
    ORU_WIDGET(Vell::Button, TokenBtn, "TokenBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    ORU_WIDGET(ArtifactDungeonViewListAdapter, ListAdapter, "ArtifactDungeonScrollView");
};

// Every artifact dungeon with its currency balance and its unlock chapter.
class ArtifactDungeonView : public Oru::Core::UI::UIViewOf<ArtifactDungeonViewController> {
public:
    // The passed chapter the dungeons unlock by; 0 without the chapters.
    static std::int32_t PassHighestChapter();

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnDestroy() override;

private:
    void RefreshView();
    void TipBtnOnclick();
    void ShopBtnOnclick();
    void TokenBtnOnclick();
    void BackBtnOnclick();
};

}  // namespace App::Runtime::Dungeons
