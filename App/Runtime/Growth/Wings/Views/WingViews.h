/*
 * Declares the wing screen's views, each paired with a controller that names its widgets by their
 * path in the prefab. WingMainView hosts the three tabs and owns an optional IWingHeroDisplay,
 * made by a factory so that the screen does not depend on how the hero is drawn. The two popups
 * follow an advance and are separate views, not tabs. Views that draw lists remember what each
 * cell stands for, so a click needs to carry only an index.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

// The values are used as positions: ChangeTab subtracts 1 to pick a button, so a reordering here
// must be matched there. None means that no tab is open.
enum class WingViewType { None = 0, WingSpirit = 1, WingMagically = 2, WingEnhance = 3 };

class WingMainViewParam : public Oru::Core::UI::UIViewParam {
public:
    // The member has the same name as its type, hence the qualified Growth:: spelling.
    Growth::WingViewType WingViewType = Growth::WingViewType::WingEnhance;
};

// The hero model on the wing screen, drawn through the heroes' model display; without one the
// screen shows no model.
class IWingHeroDisplay {
public:
    virtual ~IWingHeroDisplay() = default;
    // Loads the battle hero with its worn wing; false when there is no hero to show.
    virtual bool LoadBattleHero() = 0;
    // Puts the previewed wing on the loaded hero.
    virtual void ChangeWingModel(const cfg::WingCfg& wing) = 0;
    // Shows or hides without unloading, so the hero can come back without another load.
    virtual void SetShown(bool shown) = 0;
    // From no state to standing idle.
    virtual void ResetIdle() = 0;
};
using WingHeroDisplayFactory = std::function<std::unique_ptr<IWingHeroDisplay>(
    const Vell::Ref<Vell::Transform>& heroRoot, const Vell::Ref<Vell::Transform>& petRoot)>;

class WingMainViewController : public Oru::Core::UI::UIControllerOf<WingMainViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, HeroName, "HeroName");
    // The three tab buttons are CanShadowed rather than plain buttons, which is what lets them
    // carry the function lock.
    ORU_WIDGET(Common::CanShadowed, WingSpiritBtn, "Tabs/WingSpiritBtn");
    ORU_WIDGET(Common::CanShadowed, WingMagicallyBtn, "Tabs/WingMagicallyBtn");
    ORU_WIDGET(Common::CanShadowed, WingEnhanceBtn, "Tabs/WingEnhanceBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    // Has the same parent as the three tab buttons, so a button's local position can be copied to
    // it unchanged.
    ORU_WIDGET(Vell::Transform, SelectGme, "Tabs/SelectGme");
    ORU_WIDGET(Vell::Transform, WingSpiritIconGme, "Tabs/WingSpiritBtn/WingSpiritIconGme");
    ORU_WIDGET(Vell::Transform, WingMagicallyIconGme, "Tabs/WingMagicallyBtn/WingMagicallyIconGme");
    ORU_WIDGET(Vell::Transform, WingEnhanceIconGme, "Tabs/WingEnhanceBtn/WingEnhanceIconGme");
    ORU_WIDGET(Vell::Transform, ChildViewRoot, "ChildViewRoot");
    ORU_WIDGET(Vell::Transform, HeroAniCtrl, "HeroAniCtrl");
    ORU_WIDGET(Vell::Transform, PetAniCtrl, "PetAniCtrl");
};

// The wing host: the hero with the wing and one of three tabs under it.
class WingMainView : public Oru::Core::UI::UIViewOf<WingMainViewController, WingMainViewParam> {
public:
    static void Open(WingViewType tab = WingViewType::WingEnhance);
    // Set by the wings' install (a test may put its own); read when a screen is created.
    static WingHeroDisplayFactory& HeroDisplay();

    // The tab last asked for, or None before the first show and after a close.
    WingViewType ViewType() const { return _viewType; }
    void ChangeTab(WingViewType type);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnBlur() override;
    void OnClose() override;

private:
    void SetHeroModel();
    void ChangeShowWing(const cfg::WingCfg* wing);

    // ChangeTab compares against this to ignore repeats, so OnClose has to reset it.
    WingViewType _viewType = WingViewType::None;
    // Null when no factory was set as the screen was created; the screen then runs without a
    // model.
    std::unique_ptr<IWingHeroDisplay> _hero;
    // Whether the hero was last set visible by this screen; OnShow skips its idle reset while this
    // is true.
    bool _heroShown = false;
};

class WingEnhanceViewController : public Oru::Core::UI::UIControllerOf<WingEnhanceViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, WingTitle, "WingTitle");
    ORU_WIDGET(Vell::Transform, StarTran, "StarTran");
    ORU_WIDGET(Vell::UI::Text, Attr1, "AttrRoot/Attr1");
    ORU_WIDGET(Vell::UI::Text, Attr2, "AttrRoot/Attr2");
    // Shown only while there is a next wing; MaxAttrRoot takes its place otherwise.
    ORU_WIDGET(Vell::Transform, NextAttrRoot, "AttrRoot/NextAttrRoot");
    ORU_WIDGET(Vell::UI::Text, TarAttr1, "AttrRoot/NextAttrRoot/TarAttr1");
    ORU_WIDGET(Vell::UI::Text, TarAttr2, "AttrRoot/NextAttrRoot/TarAttr2");
    ORU_WIDGET(Vell::Transform, MaxAttrRoot, "AttrRoot/MaxAttrRoot");
    ORU_WIDGET(Vell::Transform, LevelUpRoot, "LevelUpRoot");
    ORU_WIDGET(Vell::Transform, ConditionTran, "LevelUpRoot/ConditionTran");
    // Shown when all tasks are met, with UnLevelUpBtn in the same place in the flow when they are
    // not.
    ORU_WIDGET(Vell::Button, LevelUpBtn, "LevelUpRoot/LevelUpBtn");
    ORU_WIDGET(Vell::Button, UnLevelUpBtn, "LevelUpRoot/UnLevelUpBtn");
    ORU_WIDGET(Vell::Transform, MaxTip, "MaxTip");
};

// Advancing to the next wing once its tasks hold.
class WingEnhanceView : public Oru::Core::UI::UIViewOf<WingEnhanceViewController> {
public:
    // The widgets of one task cell, kept so that a refresh need not search the cell again.
    struct TaskItem {
        Vell::Ref<Vell::Transform> Root;
        Vell::Ref<Vell::UI::Text> Text;
        Vell::Ref<Vell::Transform> Arrow;
    };
    // Awaited in OnPreload and unloaded in OnDestroy; the two must name the same atlas.
    static constexpr const char* kAtlas = "WingViewAtlas";

    void RefreshView();

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void LevelUp();

    // Keyed by the cell's address without owning the cell, and emptied in OnDestroy.
    std::map<const Vell::Transform*, TaskItem> taskDic;
    // Null once released, so it is not unregistered twice from OnDestroy.
    Oru::Core::EventSystems::UnregisterHandle _unlockWing;
};

class WingLevelUpViewController : public Oru::Core::UI::UIControllerOf<WingLevelUpViewController> {
public:
    // The title animation.
    ORU_WIDGET(Vell::GameObject, TitleAni, "Panel/TitleAni");
    ORU_WIDGET(Vell::UI::Text, WingItem1Name, "Panel/WingItem1/WingItem1Name");
    ORU_WIDGET(Vell::Image, WingItem1bg, "Panel/WingItem1/WingItem1bg");
    ORU_WIDGET(Vell::Transform, WingItem1Star, "Panel/WingItem1/WingItem1Star");
    ORU_WIDGET(Vell::UI::Text, WingItem2Name, "Panel/WingItem2/WingItem2Name");
    ORU_WIDGET(Vell::Image, WingItem2bg, "Panel/WingItem2/WingItem2bg");
    ORU_WIDGET(Vell::Transform, WingItem2Star, "Panel/WingItem2/WingItem2Star");
    // Carries the same text as WingItem1Name, as TarWingName does for WingItem2Name.
    ORU_WIDGET(Vell::UI::Text, WingName, "Panel/Attrs/WingName");
    ORU_WIDGET(Vell::UI::Text, TarWingName, "Panel/Attrs/TarWingName");
    ORU_WIDGET(Vell::UI::Text, WingAttr1, "Panel/Attrs/WingAttr1");
    ORU_WIDGET(Vell::UI::Text, TarWingAttr1, "Panel/Attrs/TarWingAttr1");
    ORU_WIDGET(Vell::UI::Text, WingAttr2, "Panel/Attrs/WingAttr2");
    ORU_WIDGET(Vell::UI::Text, TarWingAttr2, "Panel/Attrs/TarWingAttr2");
};

// The wing before and after an advance.
class WingLevelUpView : public Oru::Core::UI::UIViewOf<WingLevelUpViewController> {
public:
    // Settled in OnShow and cleared in OnClose, so it has a meaning only while the popup is open.
    bool IsUnlockNewStep() const { return _isUnlockNewStep; }

protected:
    void OnShow() override;
    void OnClose() override;

private:
    bool _isUnlockNewStep = false;
};

class WingUnlockStepViewController : public Oru::Core::UI::UIControllerOf<WingUnlockStepViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    // The background and the new wing's animations.
    ORU_WIDGET(Vell::GameObject, BgAni, "Panel/BgAni");
    ORU_WIDGET(Vell::GameObject, WingAni, "Panel/WingAni/WingSpine");
    ORU_WIDGET(Vell::Button, CancleBtn, "Panel/CancleBtn");
    ORU_WIDGET(Vell::Button, CertainBtn, "Panel/CertainBtn");
};

// A new step has begun: offers to wear it at once.
class WingUnlockStepView : public Oru::Core::UI::UIViewOf<WingUnlockStepViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
};

class WingMagicallyViewController : public Oru::Core::UI::UIControllerOf<WingMagicallyViewController> {
public:
    ORU_WIDGET(Vell::Transform, Scroll, "Scroll/Content");
};

// What one row of the choice tab shows, worked out before any cell is touched.
struct WingBagItem {
    std::int32_t Id = 0;
    cfg::TypeQuality Type{};
    // Already counted from 1 and held as text, without the 阶 that the cell adds.
    std::string Step;
    // 5 for a step already passed, the level reached for the current one, 0 for those ahead.
    std::int32_t StarLevel = 0;
    std::string Name;
    std::string Icon;
    bool IsWear = false;
    bool IsUnLock = false;
    // Points at a config row and does not own it; Preview hands it on in the event.
    const cfg::WingCfg* WingCfg = nullptr;
};

// One row per step: preview it on the hero, wear it once unlocked.
class WingMagicallyView : public Oru::Core::UI::UIViewOf<WingMagicallyViewController> {
public:
    void RefreshView();
    const std::vector<WingBagItem>& Entries() const { return _entries; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Preview(std::size_t index);
    void Wear(std::size_t index);

    // The model now on the hero, worn or previewed; each refresh sets it back to the worn wing's.
    std::string _showWingModel;
    // Rebuilt on each refresh, so references from Entries() do not outlast one.
    std::vector<WingBagItem> _entries;
};

class WingSpiritViewController : public Oru::Core::UI::UIControllerOf<WingSpiritViewController> {
public:
    ORU_WIDGET(Vell::Button, QuickUseBtn, "QuickUseBtn");
    ORU_WIDGET(Vell::Transform, SpiritScr, "SpiritScr/Content");
};

// The wing spirits: each used one at a time or all at once.
class WingSpiritView : public Oru::Core::UI::UIViewOf<WingSpiritViewController> {
public:
    void RefreshView();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Use(std::size_t index);

    // Spirit ids in cell order, filled by RefreshView and read by Use.
    std::vector<std::int32_t> _spiritIds;
};

}  // namespace App::Runtime::Growth
