#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Equipment/AttrCtrl.h"
#include "App/Runtime/Equipment/EquipItemData.h"
#include "App/Runtime/Equipment/EquipPartData.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Equipment {

using EquipItemPtr = std::shared_ptr<EquipItemData>;

// The client's copy of the player's equipment: the bag, the suits that say
// which piece is worn on which part, the six parts and the owned jewels.
class EquipModel final : public Oru::Core::Architecture::AbstractModel,
                         public Common::IEquipWingTaskQueries,
                         public Common::IEquipSuitPieceQueries,
                         public Common::IEquipLoadoutQueries {
public:
    using Suit = Vell::Lang::OrderedMap<std::int32_t, std::int64_t>;  // part type -> uid

    std::int32_t EquipStrengthLevel = 0;
    std::int32_t EquipResonanceLevel = 0;
    std::int32_t SelectEquipSuitIndex = 0;
    std::int32_t WearJewelMaxCount = 0;
    std::map<std::int32_t, std::int32_t> JewelUnlockData;  // slot count -> step that opens it
    std::int32_t SecondaryAttrMaxCount = 0;
    std::map<std::int32_t, const cfg::Equip::EquipSecondAttrConditionCfg*> SecondaryUnlockData;
    AllAttrsCtrl AttrsCtrl;
    std::int32_t EquipResonanceUnlockChapterID = 0;

    // Replaces whatever the model held, so a second login does not add the
    // new account's pieces to the old account's.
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
    void EquipLevelStar(const ::Server::EquipLevelStarResponse& reply);
    void DecompositionEquips(const std::vector<EquipItemPtr>& pieces);
    // Out of every suit that holds it, then out of the bag.
    void DecompositionEquip(const EquipItemPtr& piece);
    void RemoveJewel(std::int64_t uid);
    // Empties the player's state; the limits taken from the design data stay.
    void ClearPlayerData();

    EquipPartData* GetEquipPartData(cfg::item::EquipPartType partType);
    const EquipPartData* GetEquipPartData(cfg::item::EquipPartType partType) const;
    // In part order.
    std::vector<EquipPartData*> GetEquipPartDatas();
    // Every piece in arrival order: the live list.
    const std::vector<EquipItemPtr>& GetAllEquipData() const { return _equipItemDatas; }
    std::int32_t GetEquipOwnCount() const { return static_cast<std::int32_t>(_equipItemDatas.size()); }
    // The pieces counted against the bag limit: those that no suit wears,
    // each once however many suits wear the others.
    std::int32_t GetEquipCountByBag() const;
    // The suit's own map in its order; null for a suit never written.
    const Suit* GetSuit(std::int32_t index) const;
    bool IsInAnySuit(std::int64_t uid) const;
    // Part type -> worn piece; entries whose piece the bag lacks are skipped.
    // None for a suit that was never written.
    std::optional<std::map<std::int32_t, EquipItemPtr>> GetEquipSuit(std::int32_t index) const;
    std::optional<std::map<std::int32_t, EquipItemPtr>> GetSelectEquipSuit() const {
        return GetEquipSuit(SelectEquipSuitIndex);
    }
    EquipItemPtr GetEquipItemData(std::int64_t uid) const;
    const std::vector<std::shared_ptr<EquipJewelData>>& GetJewelDatas() const { return _equipJewelDatas; }
    std::shared_ptr<EquipJewelData> GetEquipJewelData(std::int64_t uid) const;
    std::vector<const cfg::Equip::EquipItemCfg*> GetEquipItemCfgsByPartType(
        cfg::item::EquipPartType partType) const;
    // The last row of that part whose item has that quality.
    const cfg::Equip::EquipItemCfg* GetEquipItemCfgByPartAndQuality(cfg::item::EquipPartType partType,
                                                                    cfg::TypeQuality quality) const;
    std::int32_t GetResonanceLevel() const { return EquipResonanceLevel; }
    const cfg::Equip::EquipResonanceCfg* GetResonanceCfgByLevel(std::int32_t Level) const;
    const cfg::Equip::EquipResonanceCfg* GetCurResonanceCfg() const {
        return GetResonanceCfgByLevel(EquipResonanceLevel);
    }
    // The next level's row; none at the top.
    const cfg::Equip::EquipResonanceCfg* GetNextResonanceCfg() const;
    // One star above the lowest part, at most the table's highest.
    std::int32_t GetLevelStarLimit() const;

    std::int32_t SumStrengthLevel() const override;
    std::int32_t ResonanceLevel() const override { return EquipResonanceLevel; }
    std::vector<Common::SuitPiece> SelectSuitPieces() const override;
    std::vector<Common::LoadoutEquipItem> SelectSuitItems() const override;
    std::vector<Common::LoadoutPart> EquipParts() const override;

protected:
    void OnInit() override;

private:
    std::vector<EquipItemPtr> _equipItemDatas;
    std::unordered_map<std::int64_t, EquipItemPtr> _equipItemDataMap;
    std::vector<Suit> _equipsuits;
    std::map<std::int32_t, EquipPartData> _equipPartDataMap;
    std::vector<std::shared_ptr<EquipJewelData>> _equipJewelDatas;
};

}  // namespace App::Runtime::Equipment
