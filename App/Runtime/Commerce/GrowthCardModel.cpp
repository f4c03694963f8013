#include "App/Runtime/Commerce/GrowthCardModel.h"

#include <string>
#include <vector>

#include "App/Runtime/Common/ReplyLists.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {

void GrowthCardModel::SetGrowthCardData(
    const google::protobuf::RepeatedPtrField<::Server::GrowthCardInfoData>& list) {
    // Entries as sent; the tier lookups skip a state of no tier.
    Cards cards;
    for (const ::Server::GrowthCardInfoData& card : list) cards[card.growthcardid()] = card;
    GrowthCardDataDict = std::move(cards);
}

void GrowthCardModel::SetGrowthCard(const ::Server::GrowthCardInfoData& card) {
    if (!GrowthCardDataDict) GrowthCardDataDict.emplace();
    // Claim replies may add cards one after another; their number is bounded.
    if (!GrowthCardDataDict->contains(card.growthcardid()) &&
        !Common::ReplyStoreHasRoom(GrowthCardDataDict->size())) {
        Vell::Log::Warning("GrowthCardModel: " + std::to_string(GrowthCardDataDict->size()) +
                           " cards held; card " + std::to_string(card.growthcardid()) + " not kept");
        return;
    }
    (*GrowthCardDataDict)[card.growthcardid()] = card;
}

const ::Server::GrowthCardInfoData* GrowthCardModel::Find(std::int32_t cardId) const {
    if (!GrowthCardDataDict) return nullptr;
    const auto it = GrowthCardDataDict->find(cardId);
    return it == GrowthCardDataDict->end() ? nullptr : &it->second;
}

}  // namespace App::Runtime::Commerce
