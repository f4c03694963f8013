/*
 * Wraps the shop screens' actions as command objects: a screen sets the public fields, runs the
 * command, and OnExecute looks up the shop system and forwards the values. When no shop system is
 * found the call is skipped without a log. The commands return nothing, so a screen learns of
 * results through events or the model.
 */
#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

// The shop screens' actions: each makes one call on the shop system or sends one shop event.
namespace App::Runtime::Commerce {

using ShopCommandBase = Oru::Core::Architecture::AbstractCommand<>;

class ShopCommands final : public ShopCommandBase {
protected:
    void OnExecute() override {}
};

class ChangeLotteryTypeCommand final : public ShopCommandBase {
public:
    // A command run without setting this selects the ten draw.
    cfg::LotteryType Type = cfg::LotteryType::TenLottery;

protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->SetLotteryStatus(Type);
    }
};

class SingleLotteryCommand final : public ShopCommandBase {
public:
    cfg::CardPoolType Type = cfg::CardPoolType::EquipPool;

protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->SingleLottery(Type);
    }
};

// Carries only the pool; the batch kind that ShopApi::MultipleLottery also takes is not a field
// here.
class MultipleLotteryCommand final : public ShopCommandBase {
public:
    cfg::CardPoolType Type = cfg::CardPoolType::EquipPool;

protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->MultipleLottery(Type);
    }
};

class BuyResCommand final : public ShopCommandBase {
public:
    std::int32_t Id = 0;

protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->BuyRes(Id);
    }
};

class WatchResAdCommand final : public ShopCommandBase {
public:
    ::App::ShopWatchAdType Type = ::App::ShopWatchAdType_Energy;

protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->WatchResAd(Type);
    }
};

// Goes straight to the screens as an event and does not involve the shop system.
class ChangeShopTagCommand final : public ShopCommandBase {
public:
    cfg::ShopTagType TagType = cfg::ShopTagType::ChouKa;

protected:
    void OnExecute() override {
        ChangeShopTagEvent e;
        e.TagType = TagType;
        SendEvent(e);
    }
};

class ExchangXingShangResCommand final : public ShopCommandBase {
public:
    std::int32_t Id = 0;
    std::int32_t ParentId = 0;

protected:
    void OnExecute() override {
        // The parent goes first, the reverse of the field order above; both are integers, so a
        // swap would compile.
        if (auto* shop = GetSystem<ShopSystem>()) shop->ExchangeXingShangRes(ParentId, Id);
    }
};

// The flag is fixed at true, so this command cannot ask for the other kind of refresh.
class RefreshXingShangResCommand final : public ShopCommandBase {
protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->RefreshXingShangRes(true);
    }
};

class ExchangeHeiShiResCommand final : public ShopCommandBase {
public:
    std::int32_t Id = 0;

protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->ExchangeHeiShiRes(Id);
    }
};

// Switches on the timekeeping that ExitShopCommand switches off. Unlike leaving, entering sends no
// event.
class EnterShopCommand final : public ShopCommandBase {
protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->SetTimeKeepStatus(true);
    }
};

// Paused before the event, so the gacha screen's reaction runs with the timer already stopped.
class ExitShopCommand final : public ShopCommandBase {
protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->SetTimeKeepStatus(false);
        // Stands outside the null check, so screens hear of the exit even when there is no shop
        // system.
        SendEvent(ExitShopEvent{});
    }
};

class EnterXingShangCommand final : public ShopCommandBase {
protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->EnterXingShang();
    }
};

class BuyEnergyCommand final : public ShopCommandBase {
protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->BuyEnergy();
    }
};

class EnterBuyEnergyCommand final : public ShopCommandBase {
protected:
    void OnExecute() override {
        if (auto* shop = GetSystem<ShopSystem>()) shop->EnterBuyEnergy();
    }
};

}  // namespace App::Runtime::Commerce
