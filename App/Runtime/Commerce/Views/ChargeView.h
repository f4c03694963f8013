#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

class ChargeViewController : public Oru::Core::UI::UIControllerOf<ChargeViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(Vell::Button, BuyBtn, "Panel/BuyBtn");
    ORU_WIDGET(Vell::UI::Text, BuyBtnText, "Panel/BuyBtn/Text");
    ORU_WIDGET(Vell::UI::Text, TitleText, "Panel/TitleText");
    ORU_WIDGET(Vell::Image, Bg, "Panel/Bg");
    ORU_WIDGET(Vell::Image, BgTitleImage, "Panel/BgTitleImage");
    ORU_WIDGET(Common::CommonGainRewardViewGridAdpter, GridAdpter, "Panel/Grid");
};

// The first-charge gift on offer: its picture, title, contents and buy button.
class ChargeView : public Oru::Core::UI::UIViewOf<ChargeViewController> {
public:
    static constexpr const char* kTitleAtlas = "ChargeViewAtlas";

    // The grid's entries for a gift row: its contents whose item exists, then its privilege experience.
    static std::vector<Common::CommonGainRewardItem> RewardItems(const cfg::ChargeGiftActivityCfg& row);

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;

private:
    static const cfg::ChargeGiftActivityCfg* RowOf(std::int32_t giftId);
    void Refresh();
    void OnBuy();

    std::optional<::Server::ChargeGiftData> _data;
    // Filled by the preload; shared so that the load's task never holds the view.
    std::shared_ptr<Vell::Ref<Vell::Sprite>> _bgSprite = std::make_shared<Vell::Ref<Vell::Sprite>>();
};

}  // namespace App::Runtime::Commerce
