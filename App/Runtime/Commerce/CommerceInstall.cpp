/*
 * Registers the commerce feature with the installer: main-screen buttons, then models and systems
 * with the interfaces they answer for, one utility, and the red-dot groups. Each model is
 * installed ahead of the system that goes with it. A red-dot handler takes nothing from its event;
 * it asks a query interface for the current state and sends the dot on or off from that.
 */
#include "App/Runtime/Commerce/CommerceInstall.h"

#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Commerce/CardSystem.h"
#include "App/Runtime/Commerce/EverydayGiftModel.h"
#include "App/Runtime/Commerce/EverydayGiftSystem.h"
#include "App/Runtime/Commerce/GrowthCardModel.h"
#include "App/Runtime/Commerce/GrowthCardSystem.h"
#include "App/Runtime/Commerce/MallModel.h"
#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Commerce/PrivilegeModel.h"
#include "App/Runtime/Commerce/PrivilegeSystem.h"
#include "App/Runtime/Commerce/PushGiftModel.h"
#include "App/Runtime/Commerce/PushGiftSystem.h"
#include "App/Runtime/Commerce/RechargeRebatesModel.h"
#include "App/Runtime/Commerce/RechargeRebatesSystem.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Commerce/Views/ReplacePetGridAdapter.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"

namespace App::Runtime::Commerce {
namespace {

using Common::CardRewardStatusChangeEvent;
using Common::GrowthCardRedDotEvent;
using Common::ICardQueries;
using Common::IGrowthCardQueries;
using Common::IPrivilegeQueries;
using Common::IPushGiftQueries;
using Common::IShopQueries;
using Common::PrivilegeLevelUp;
using Common::PushGiftRedEvent;
using Common::RedDotSystem;
using Common::ShopBoxFreeNumChangeEvent;
using Common::ShopXingShangRedDotStatusChangeEvent;
using Unlock = Common::ConstantField;

}  // namespace

void InstallCommerce(Common::FeatureInstall& install) {
    // A button path is paired with either a view name or, as for the shop tab below, a callback.
    install.MainScreen("Left/Row/FirstBuyBtn", "ChargeView");
    install.MainScreen("Left/Row/GrowthGoldBtn", "GrowthMainView");
    install.MainScreen("Left/Row/GiftPackBtn", "PushGiftListView");
    install.MainScreen("Right/Row/PrivilegeBtn", "PrivilegeView");
    install.MainScreen("Right/Row/CardBtn", "CardView");
    // The black market is a tab of the shop, which the bottom bar owns.
    install.MainScreen("Right/Row/HeiShiBtn", [] {
        // The event names both the shop view and the tab within it, because ViewType alone would
        // not say which tab to show.
        Common::CommonButtonViewChangeEvent e;
        e.ViewType = Common::ViewType::Shop;
        e.ShopTagType = cfg::ShopTagType::HeiShi;
        // The architecture is looked up when the callback runs, not while the feature is being
        // installed.
        GameArchitecture::Interface().SendEvent(e);
    });
    install.MainScreen("Left/Row/EverydayGiftBtn", "EverydayGiftView");
    install.MainScreen("Left/Row/RechargeRebatesBtn", "RechargeRebatesView");
    install.MainScreen("Left/Row/IosScoreRewardBtn", "IosScoreRewardView");
    // The first template argument is the class, the ones after it are interfaces it is registered
    // under. The card interfaces are split: ICardStateQueries belongs to the model, ICardQueries,
    // which red-dot group 1 reads, to the system.
    install.Model<CardModel, Common::ICardStateQueries>();
    install.System<CardSystem, ICardQueries, Common::ICardOffers>();
    // IShopQueries is bound to the model, so red-dot groups 2 and 3 read the shop's state without
    // going through ShopSystem.
    install.Model<ShopModel, IShopQueries>();
    install.System<ShopSystem, Common::IShopAdOffers, Common::IShopBoxQueries>();
    install.Model<MallModel>();
    install.System<MallSystem, Common::IMallPurchases>();
    install.Model<GrowthCardModel>();
    install.System<GrowthCardSystem, IGrowthCardQueries, Common::IGrowthCardPresence>();
    install.Model<EverydayGiftModel>();
    install.System<EverydayGiftSystem, Common::IEverydayGiftQueries>();
    install.Model<RechargeRebatesModel>();
    install.System<RechargeRebatesSystem, Common::IRechargeRebatesQueries>();
    // Both privilege interfaces are answered by the model, which is why PrivilegeSystem is
    // installed without one.
    install.Model<PrivilegeModel, IPrivilegeQueries, Common::IPrivilegeLevelQueries>();
    install.System<PrivilegeSystem>();
    install.Model<PushGiftModel>();
    install.System<PushGiftSystem, Common::IPushGiftPopups, IPushGiftQueries, Common::IPushGiftPackQueries>();
    // Neither a model nor a system, so it is registered as a utility under its interface.
    install.Utility<ReplacePetGridFiller, Common::IReplacePetGrid>();
    install.RedDots(1, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        // The handler copies the pointer d, so it depends on no local of the installing lambda.
        // The RedDotSystem itself has to live as long as the registration.
        d->RegisterEvent<CardRewardStatusChangeEvent>([d] {
            const auto* q = d->Query<ICardQueries>();
            // If no provider is found, q is null and false is sent, so the dot is turned off and
            // does not keep its last state.
            RedDotSystem::SentRedDot(RedDotSystem::Card(), q && q->HaveCanReceiveReward());
        });
    });
    install.RedDots(2, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<ShopBoxFreeNumChangeEvent>([d] {
            const auto* q = d->Query<IShopQueries>();
            if (!q) return RedDotSystem::SentRedDot(RedDotSystem::ChouKa(), false);
            // Free pet draws count only while pets are unlocked. With 2 free pet draws and no
            // others, the sum is 0 and the dot stays off while pets are locked; once they are
            // unlocked the sum is 2 and the dot shows, provided the shop is open too.
            const std::int64_t pet = RedDotSystem::IsOpen(Unlock::UnlockPet) ? q->FreeLotteryPetNum() : 0;
            RedDotSystem::SentRedDot(RedDotSystem::ChouKa(),
                                     pet + q->FreeLotteryEquipNum() + q->FreeLotteryCheatsNum() >= 1 &&
                                         RedDotSystem::IsOpen(Unlock::UnlockShop));
        });
    });
    install.RedDots(3, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<ShopXingShangRedDotStatusChangeEvent>([d] {
            const auto* q = d->Query<IShopQueries>();
            // The shop's unlock is part of the condition, so a state that asks for the dot does
            // not light it on a shop the player cannot open yet.
            RedDotSystem::SentRedDot(RedDotSystem::XingShang(), q && q->IsShowXingShangRedDot() &&
                                                                    RedDotSystem::IsOpen(Unlock::UnlockShop));
        });
    });
    install.RedDots(5, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        // One event refreshes two dots. Each card is asked for by its own fixed id, so a reward on
        // 3001 lights only the silver dot and one on 3002 only the gold dot; a card without a
        // server record gives false.
        d->RegisterEvent<GrowthCardRedDotEvent>([d] {
            const auto* q = d->Query<IGrowthCardQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::GrowthSilverCard(), q && q->GetIsCanReceivedById(3001));
            RedDotSystem::SentRedDot(RedDotSystem::GrowthGoldCard(), q && q->GetIsCanReceivedById(3002));
        });
    });
    install.RedDots(6, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        // The dot follows IsHasNewGift at the time of the event, so the same event also turns it
        // off when no new gift is left.
        d->RegisterEvent<PushGiftRedEvent>([d] {
            const auto* q = d->Query<IPushGiftQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::PushGift(), q && q->IsHasNewGift());
        });
    });
    install.RedDots(10, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        // This group listens for a single event, so a change that should move the dot through it
        // has to be followed by PrivilegeLevelUp.
        d->RegisterEvent<PrivilegeLevelUp>([d] {
            const auto* q = d->Query<IPrivilegeQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::Privilege(), q && q->IsHasRedDot());
        });
    });
}

}  // namespace App::Runtime::Commerce
