/*
 * Wraps the card system's buy and claim methods as command classes, with the method to run fixed
 * as a template argument.
 */
#pragma once
#include "App/Runtime/Commerce/CardSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

// The card screen's actions: each makes one call on the card system.
namespace App::Runtime::Commerce {

// Call points to a CardSystem method without parameters or result, so a new action needs just a
// subclass naming its method.
template <void (CardSystem::*Call)()>
class CardCommand : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        // Without a card system nothing happens; ownership and claim checks are left to the called
        // method.
        if (auto* cards = GetSystem<CardSystem>()) (cards->*Call)();
    }
};

class BuyMonthCardCommand final : public CardCommand<&CardSystem::BuyMonthCard> {};
class BuyPermanentCardCommand final : public CardCommand<&CardSystem::BuyPermanentCard> {};
class BuyFreeAdCardCommand final : public CardCommand<&CardSystem::BuyFreeAdCard> {};
class BuyCharteredBookCardCommand final : public CardCommand<&CardSystem::BuyCharteredBookCard> {};
class ReceiveMonthCardRewardCommand final : public CardCommand<&CardSystem::ReceiveMonthCardReward> {};
class ReceivePermanentCardRewardCommand final : public CardCommand<&CardSystem::ReceivePermanentCardReward> {
};
class ReceiveCharteredBookCardRewardCommand final
    : public CardCommand<&CardSystem::ReceiveCharteredBookCardReward> {};

}  // namespace App::Runtime::Commerce
