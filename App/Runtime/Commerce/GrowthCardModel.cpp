#include "App/Runtime/Commerce/GrowthCardModel.h"

#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Config/Tables.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {

std::optional<::Server::GrowthCardInfoData> GrowthCardModel::Bounded(
    const ::Server::GrowthCardInfoData& card) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const auto* cards = t ? t->GrowthCard() : nullptr;
    if (!cards || !cards->GetById(card.growthcardid())) {
        Vell::Log::Warning("GrowthCardModel: no growth card " + std::to_string(card.growthcardid()) +
                           " in the design data; the record is dropped");
        return std::nullopt;
    }
    const std::size_t steps =
        t->GrowthReward() ? cfg::Rules::GrowthTrack(*t->GrowthReward(), card.growthcardid()).size() : 0;
    ::Server::GrowthCardInfoData kept;
    kept.set_growthcardid(card.growthcardid());
    kept.set_isunlock(card.isunlock());
    kept.set_isbuy(card.isbuy());
    std::vector<bool> seen(steps, false);
    std::size_t dropped = 0;
    for (const ::Server::GrowthRewardStatus& s : card.growthrewardliststatus()) {
        const std::int32_t k = s.rewardid();
        if (k < 0 || static_cast<std::size_t>(k) >= steps || seen[static_cast<std::size_t>(k)]) {
            ++dropped;
            continue;
        }
        seen[static_cast<std::size_t>(k)] = true;
        *kept.add_growthrewardliststatus() = s;
    }
    if (dropped > 0)
        Vell::Log::Warning("GrowthCardModel: card " + std::to_string(card.growthcardid()) + ": " +
                           std::to_string(dropped) + " claim states out of its track or repeated, dropped");
    return kept;
}

void GrowthCardModel::SetGrowthCardData(
    const google::protobuf::RepeatedPtrField<::Server::GrowthCardInfoData>& list) {
    Cards cards;
    for (const ::Server::GrowthCardInfoData& card : list)
        if (std::optional<::Server::GrowthCardInfoData> kept = Bounded(card))
            cards[kept->growthcardid()] = std::move(*kept);
    GrowthCardDataDict = std::move(cards);
}

void GrowthCardModel::SetGrowthCard(const ::Server::GrowthCardInfoData& card) {
    std::optional<::Server::GrowthCardInfoData> kept = Bounded(card);
    if (!kept) return;
    if (!GrowthCardDataDict) GrowthCardDataDict.emplace();
    (*GrowthCardDataDict)[kept->growthcardid()] = std::move(*kept);
}

const ::Server::GrowthCardInfoData* GrowthCardModel::Find(std::int32_t cardId) const {
    if (!GrowthCardDataDict) return nullptr;
    const auto it = GrowthCardDataDict->find(cardId);
    return it == GrowthCardDataDict->end() ? nullptr : &it->second;
}

}  // namespace App::Runtime::Commerce
