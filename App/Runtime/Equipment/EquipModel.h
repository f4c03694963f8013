#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Equipment/EquipItemData.h"
#include "App/Runtime/Equipment/EquipPartData.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Equipment {

using EquipItemPtr = std::shared_ptr<EquipItemData>;

// The client's copy of the player's equipment: the bag, the suits that say
// which piece is worn on which part, the six parts and the owned jewels.
class EquipModel final : public Oru::Core::Architecture::AbstractModel, public Common::IEquipWingTaskQueries {
public:
    using Suit = Vell::Lang::OrderedMap<std::int32_t, std::int64_t>;  // part type -> uid

    std::int32_t EquipResonanceLevel = 0;
    std::int32_t SelectEquipSuitIndex = 0;

    void InitPlayerEquipData(const ::Server::GetPlayerEquipDataResponse& data);
    void GenerateEquipItemDatas(const google::protobuf::RepeatedPtrField<::App::EquipInfoData>& infos);
    void GenerateEquipItemData(const ::App::EquipInfoData& info);
    // A uid the bag already holds keeps its first piece; the repeat is
    // dropped with a log, so the list and the uid index never disagree.
    void AddContent(EquipItemPtr piece);
    // Puts the piece on its part in suit `index`, or takes it off. Nothing
    // changes for a uid the bag lacks or a piece without an Equips row.
    void SetEquipSuit(std::int32_t index, std::int64_t EquipUid, bool isWear);
    void AddEquipPartData(const ::App::EquipPartInfoData& info);
    void GenerateEquipJewelDatas(const google::protobuf::RepeatedPtrField<::App::EquipJewelInfoData>& infos);
    void SetSelectEquipSuitIndex(std::int32_t SuitIndex) { SelectEquipSuitIndex = SuitIndex; }
    void SetResonanceLevel(std::int32_t ResonanceLevel) { EquipResonanceLevel = ResonanceLevel; }

    EquipPartData* GetEquipPartData(cfg::item::EquipPartType partType);
    const EquipPartData* GetEquipPartData(cfg::item::EquipPartType partType) const;
    // In part order.
    std::vector<EquipPartData*> GetEquipPartDatas();
    // Every piece in arrival order: the live list.
    const std::vector<EquipItemPtr>& GetAllEquipData() const { return _equipItemDatas; }
    std::int32_t GetEquipOwnCount() const { return static_cast<std::int32_t>(_equipItemDatas.size()); }
    // The pieces counted against the bag limit: a piece worn in two suits counts twice.
    std::int32_t GetEquipCountByBag() const;
    // Part type -> worn piece; entries whose piece the bag lacks are skipped.
    // None for a suit that was never written.
    std::optional<std::map<std::int32_t, EquipItemPtr>> GetEquipSuit(std::int32_t index) const;
    std::optional<std::map<std::int32_t, EquipItemPtr>> GetSelectEquipSuit() const {
        return GetEquipSuit(SelectEquipSuitIndex);
    }
    EquipItemPtr GetEquipItemData(std::int64_t uid) const;
    const std::vector<std::shared_ptr<EquipJewelData>>& GetJewelDatas() const { return _equipJewelDatas; }
    std::shared_ptr<EquipJewelData> GetEquipJewelData(std::int64_t uid) const;

    std::int32_t CountSelectSuitFromQuality(cfg::TypeQuality quality) const override;
    std::int32_t CountSelectSuitFromStar(std::int32_t star) const override;
    std::int32_t SumStrengthLevel() const override;
    std::int32_t ResonanceLevel() const override { return EquipResonanceLevel; }

protected:
    void OnInit() override;

private:
    std::vector<EquipItemPtr> _equipItemDatas;
    std::unordered_map<std::int64_t, EquipItemPtr> _equipItemDataMap;
    std::vector<Suit> _equipsuits;
    std::map<std::int32_t, EquipPartData> _equipPartDataMap;
    std::vector<std::shared_ptr<EquipJewelData>> _equipJewelDatas;
    std::unordered_set<std::int64_t> _equipJewelUids;
};

}  // namespace App::Runtime::Equipment
