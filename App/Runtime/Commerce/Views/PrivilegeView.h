/*
 * Declares the privilege screen: a controller that names the prefab's widgets and a view that
 * fills them for one selected level. The view keeps that level in _selectedLevel, and its refresh
 * methods read it together with the model and system. Privilege lines and gift slots are kept
 * between refreshes and refilled, so browsing levels does not rebuild them.
 */
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

class PrivilegeModel;
class PrivilegeSystem;

// Each entry ties a typed widget to its path in the prefab, so a path here and the object's place
// in the prefab must change together.
class PrivilegeController : public Oru::Core::UI::UIControllerOf<PrivilegeController> {
public:
    ORU_WIDGET(Vell::RectTransform, VipBarProgressValueRect, "Panel/Vip/VipBar/VipBarProgressValueRect");
    ORU_WIDGET(Vell::UI::Text, WatchADItemText, "Panel/Vip/WatchADItemText");
    ORU_WIDGET(Vell::UI::Text, ProcessTxt, "Panel/Vip/ProcessTxt");
    ORU_WIDGET(Vell::UI::Text, VipLevelTxt, "Panel/Vip/VipLevelTxt");
    // Holds the experience gained from adverts, not the number watched; LoginCount does the same
    // for logins.
    ORU_WIDGET(Vell::UI::Text, WatchADCount, "Panel/Vip/WatchADCount");
    ORU_WIDGET(Vell::UI::Text, LoginCount, "Panel/Vip/LoginCount");
    ORU_WIDGET(Vell::UI::Text, VipTitle, "Panel/Page/VipTitle");
    ORU_WIDGET(Vell::UI::Text, VipGiftTxt, "Panel/Gift/VipGiftTxt");
    // Sits under BuyBtn, so the price is hidden along with the button.
    ORU_WIDGET(Vell::UI::Text, BuyCostTxt, "Panel/Gift/BuyBtn/BuyCostTxt");
    ORU_WIDGET(Vell::UI::Text, GiftLockTxt, "Panel/Gift/GiftLockBtn/GiftLockTxt");
    ORU_WIDGET(Vell::Button, TipBtn, "Panel/TipBtn");
    ORU_WIDGET(Vell::Button, LeftChangeBtn, "Panel/Page/LeftChangeBtn");
    ORU_WIDGET(Vell::Button, RightChangeBtn, "Panel/Page/RightChangeBtn");
    ORU_WIDGET(Vell::Button, BuyBtn, "Panel/Gift/BuyBtn");
    ORU_WIDGET(Vell::Button, BuyedBtn, "Panel/Gift/BuyedBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::Button, GiftLockBtn, "Panel/Gift/GiftLockBtn");
    ORU_WIDGET(Vell::ScrollRect, PrivilegeScr, "Panel/Page/PrivilegeScr");
    // The template for privilege lines. It lies beside the scroll view, not in its content, and
    // its copies are placed in the content.
    ORU_WIDGET(Vell::RectTransform, PrivilegeItem, "Panel/Page/PrivilegeItem");
    // Its children are the gift slots, matched to the rewards by index.
    ORU_WIDGET(Vell::Transform, RewardTran, "Panel/Gift/RewardTran");
};

// The player's privilege progress and, level by level, its privileges and its one-time gift.
class PrivilegeView : public Oru::Core::UI::UIViewOf<PrivilegeController> {
public:
    // The progress bar's fill at full experience.
    static constexpr float kBarWidth = 625.0f;

    // The level being browsed, which may differ from the player's own level.
    std::int32_t SelectedLevel() const { return _selectedLevel; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // The privilege lines, made from the template under the scroll content as they are needed and reused.
    class PrivilegeScr {
    public:
        void Init(Vell::Ref<Vell::ScrollRect> scroll, Vell::Ref<Vell::RectTransform> item);
        void Clear();
        void Add(bool isNew, std::string text);
        void Show();

    private:
        // One copy of the template: its root, its marker for new privileges and its text.
        struct Line {
            Vell::Ref<Vell::GameObject> Root;
            Vell::Ref<Vell::GameObject> New;
            Vell::Ref<Vell::UI::Text> Txt;
        };
        Vell::Ref<Vell::ScrollRect> _scroll;
        Vell::Ref<Vell::RectTransform> _item;
        // Never shrinks: it holds as many lines as the longest level shown so far has needed.
        std::vector<Line> _lines;
        std::size_t _used = 0;
        // The flag is true for a new privilege. The order is that of the Add calls until Show
        // sorts it.
        std::vector<std::pair<bool, std::string>> _entries;
    };

    // One gift slot and the reward it shows.
    struct PrivilegeGiftItem {
        Vell::Ref<Vell::Image> Quality;
        Vell::Ref<Vell::Image> Icon;
        Vell::Ref<Vell::UI::Text> Count;
        Vell::Ref<Vell::Button> Button;
        // These three are rewritten on each refresh and read when the slot is tapped, so the tap
        // shows the current reward.
        std::int32_t Id = 0;
        std::int64_t Num = 0;
        std::vector<std::int32_t> SpecialFuncIds;
    };

    void Refresh();
    void RefreshBuyButtons();
    void RefreshGift(const cfg::Shop::PrivilegeCfg& row);
    void ChangeLevel(std::int32_t delta);
    void OnBuy();
    // The gift holds equipment, directly or as a pool that starts with one.
    bool GiftHoldsEquipment() const;

    // Both are null until OnCreate, and the methods that use them test for null first. The view
    // does not delete them.
    PrivilegeModel* _model = nullptr;
    PrivilegeSystem* _system = nullptr;
    std::int32_t _selectedLevel = 0;
    PrivilegeScr _privilegeScr;
    // Keyed by slot, so a slot that is used again finds its widgets and its already attached
    // listener.
    std::unordered_map<Vell::Ref<Vell::Transform>, PrivilegeGiftItem> _giftItems;
};

}  // namespace App::Runtime::Commerce
