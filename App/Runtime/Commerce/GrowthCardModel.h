#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Commerce {

// The server's growth cards by card id; none until the first card list has arrived.
class GrowthCardModel final : public Oru::Core::Architecture::AbstractModel {
public:
    using Cards = std::map<std::int32_t, ::Server::GrowthCardInfoData>;

    // Replaces every card; of an id sent twice the later record wins.
    void SetGrowthCardData(const google::protobuf::RepeatedPtrField<::Server::GrowthCardInfoData>& list);
    // Adds the card or replaces its earlier record.
    void SetGrowthCard(const ::Server::GrowthCardInfoData& card);
    bool IsHasCard() const { return GrowthCardDataDict.has_value() && !GrowthCardDataDict->empty(); }
    // Null without a record.
    const ::Server::GrowthCardInfoData* Find(std::int32_t cardId) const;
    // Account change: the next account starts with no cards.
    void Reset() { GrowthCardDataDict.reset(); }

    std::optional<Cards> GrowthCardDataDict;

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Commerce
