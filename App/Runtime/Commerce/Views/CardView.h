/*
 * Declares the screen that shows the month, permanent, ad-free and chartered book cards, with a
 * controller that names the widgets and a view that fills them. The view has one refresh method
 * and one button handler per card, while the reward rows and the two button faces are helpers that
 * take the target widgets as arguments. OnPreload loads the grey material into a shared slot that
 * the rest of the view can read once the load is done. The model and system pointers, the colours
 * and the timer are state shared between the card methods.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/Lang/TimeSpan.h"
#include "Vell/Math/Color.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

// Forward declarations are enough here because the view holds just pointers to these two; code
// that calls into them needs their full headers.
class CardModel;
class CardSystem;

class CardViewController : public Oru::Core::UI::UIControllerOf<CardViewController> {
public:
    // Each entry ties a typed member to a path in the screen's object tree, so renaming or moving
    // a node there means changing the path here as well.
    ORU_WIDGET(Vell::GameObject, RewardItem, "Panel/RewardItem");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::GameObject, RoleSpine, "Panel/RoleSpine");
    ORU_WIDGET(Vell::Transform, MonthCardGiftContent, "Panel/MonthCard/GiftContent");
    ORU_WIDGET(Vell::Transform, MonthCardDailyReward, "Panel/MonthCard/DailyReward");
    ORU_WIDGET(Vell::UI::Text, MonthCardDailyRewardDesc, "Panel/MonthCard/DailyRewardDesc");
    ORU_WIDGET(Vell::Button, MonthCardBtn, "Panel/MonthCard/Btn");
    ORU_WIDGET(Vell::UI::Text, MonthCardBtnDesc, "Panel/MonthCard/Btn/Desc");
    // Same path as MonthCardBtn: the button and its picture are two components of one object. The
    // permanent and chartered book cards are bound the same way.
    ORU_WIDGET(Vell::Image, MonthCardBtnIcon, "Panel/MonthCard/Btn");
    ORU_WIDGET(Vell::Transform, PermanentCardGiftContent, "Panel/PermanentCard/GiftContent");
    ORU_WIDGET(Vell::Transform, PermanentCardDailyReward, "Panel/PermanentCard/DailyReward");
    ORU_WIDGET(Vell::UI::Text, PermanentCardDailyRewardDesc, "Panel/PermanentCard/DailyRewardDesc");
    ORU_WIDGET(Vell::Button, PermanentCardBtn, "Panel/PermanentCard/Btn");
    ORU_WIDGET(Vell::UI::Text, PermanentCardBtnDesc, "Panel/PermanentCard/Btn/Desc");
    ORU_WIDGET(Vell::Image, PermanentCardBtnIcon, "Panel/PermanentCard/Btn");
    ORU_WIDGET(Vell::GameObject, FreeCardGme, "Panel/FreeAdCard");
    // This card has gift contents but no daily reward row or caption; it has a status line and a
    // description instead.
    ORU_WIDGET(Vell::Transform, FreeAdCardGiftContent, "Panel/FreeAdCard/GiftContent");
    ORU_WIDGET(Vell::UI::Text, FreeAdCardStatusDesc, "Panel/FreeAdCard/StatusDesc");
    ORU_WIDGET(Vell::UI::Text, FreeAdDesc, "Panel/FreeAdCard/Desc");
    ORU_WIDGET(Vell::Button, FreeAdCardBtn, "Panel/FreeAdCard/Btn");
    ORU_WIDGET(Vell::UI::Text, BuyFreeAdCardBtnDesc, "Panel/FreeAdCard/Btn/Desc");
    ORU_WIDGET(Vell::GameObject, CharteredBookCardGme, "Panel/CharteredBookCard");
    ORU_WIDGET(Vell::Transform, CharteredBookCardGiftContent, "Panel/CharteredBookCard/GiftContent");
    ORU_WIDGET(Vell::Transform, CharteredBookCardDailyReward, "Panel/CharteredBookCard/DailyReward");
    ORU_WIDGET(Vell::UI::Text, CharteredBookCardDailyRewardDesc, "Panel/CharteredBookCard/DailyRewardDesc");
    ORU_WIDGET(Vell::Button, CharteredBookCardCardBtn, "Panel/CharteredBookCard/Btn");
    ORU_WIDGET(Vell::UI::Text, CharteredBookCardBtnDesc, "Panel/CharteredBookCard/Btn/Desc");
    ORU_WIDGET(Vell::Image, CharteredBookCardBtnIcon, "Panel/CharteredBookCard/Btn");
};

// The four cards side by side: what each gives at purchase and every day, its
// state and its one action.
class CardView : public Oru::Core::UI::UIViewOf<CardViewController> {
public:
    static constexpr const char* kRoleSkeleton = "CardRoleSpine";
    static constexpr const char* kRoleAnimation = "PGFX_129";

    // The month card's daily caption for the time left on it.
    static std::string MonthCardCaption(Vell::Lang::TimeSpan left);
    // The buy caption for a price in cents.
    static std::string BuyCaption(std::int64_t cents);

    ~CardView() override;

protected:
    // A task rather than a plain call, since it waits for an asset to load.
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshMonthCard();
    void TickMonthCard();
    void RefreshPermanentCard();
    void RefreshFreeAdCard();
    void RefreshCharteredBookCard();
    // The purchase contents and, unless the card has none, the daily rewards of a card row.
    void ShowRewards(const cfg::CardCfg* card, const Vell::Ref<Vell::Transform>& giftContent,
                     const Vell::Ref<Vell::Transform>& dailyReward);
    // The button of an owned card: claimed today or not.
    void ShowClaimButton(bool claimedToday, const Vell::Ref<Vell::UI::Text>& desc,
                         const Vell::Ref<Vell::Image>& icon);
    // Takes the same text and image as ShowClaimButton, so one button can carry either face: the
    // price while the card can be bought, the claim state once it is owned.
    void ShowBuyButton(const cfg::CardCfg* card, const Vell::Ref<Vell::UI::Text>& desc,
                       const Vell::Ref<Vell::Image>& icon);
    void OnMonthCardBtn();
    void OnPermanentCardBtn();
    void OnCharteredBookCardBtn();
    void OnFreeAdCardBtn();

    // Both are null until assigned, and being plain pointers they do not keep their targets alive.
    CardModel* _model = nullptr;
    CardSystem* _system = nullptr;
    Vell::Color _claimedColor;
    Vell::Color _notClaimedColor;
    // Filled by the preload; shared so that the load's task never holds the view.
    std::shared_ptr<Vell::Ref<Vell::Material>> _greyMat = std::make_shared<Vell::Ref<Vell::Material>>();
    Vell::Timer _timer;
    std::int64_t _monthCardFace = -1;
};

}  // namespace App::Runtime::Commerce
