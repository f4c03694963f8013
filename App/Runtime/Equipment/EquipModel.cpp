#include "App/Runtime/Equipment/EquipModel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/NarrowEnum.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Equipment {
namespace {

// The player has three suits; a few more fit, but a damaged index from a
// reply must not grow the suit list without bound.
constexpr std::int32_t kSuitIndexLimit = 16;

}  // namespace

void EquipModel::OnInit() {
    for (int p = static_cast<int>(cfg::item::EquipPartType::PartOne);
         p <= static_cast<int>(cfg::item::EquipPartType::PartSix); ++p)
        _equipPartDataMap[p].PartType = static_cast<cfg::item::EquipPartType>(p);
    // The equipment system hands the model its start state once it exists;
    // until then the model takes it from the stored login reply itself.
    if (const auto data =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetPlayerEquipDataResponse>())
        InitPlayerEquipData(*data);
}

void EquipModel::InitPlayerEquipData(const ::Server::GetPlayerEquipDataResponse& data) {
    SetSelectEquipSuitIndex(data.suitindex());
    SetResonanceLevel(data.resonancelevel());
    GenerateEquipItemDatas(data.equipdatas());
    for (const ::App::EquipSuitInfoData& entry : data.equipsuitdata())
        SetEquipSuit(entry.suitindex(), entry.equipuid(), true);
    for (const ::App::EquipPartInfoData& part : data.equippartinfodatas()) AddEquipPartData(part);
    GenerateEquipJewelDatas(data.equipjewelinfodatas());
}

void EquipModel::GenerateEquipItemDatas(
    const google::protobuf::RepeatedPtrField<::App::EquipInfoData>& infos) {
    for (const ::App::EquipInfoData& info : infos) GenerateEquipItemData(info);
}

void EquipModel::GenerateEquipItemData(const ::App::EquipInfoData& info) {
    AddContent(std::make_shared<EquipItemData>(EquipItemData::FromWire(info)));
}

void EquipModel::AddContent(EquipItemPtr piece) {
    if (!piece) return;
    if (piece->Level < 0) piece->Level = 0;
    if (!_equipItemDataMap.try_emplace(piece->Uid, piece).second) {
        Vell::Log::Warning("EquipModel: a second piece with uid " + std::to_string(piece->Uid) +
                           " was dropped");
        return;
    }
    _equipItemDatas.push_back(std::move(piece));
}

void EquipModel::SetEquipSuit(std::int32_t index, std::int64_t EquipUid, bool isWear) {
    const EquipItemPtr piece = GetEquipItemData(EquipUid);
    const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    if (index < 0 || index >= kSuitIndexLimit) {
        Vell::Log::Warning("EquipModel: suit index " + std::to_string(index) + " is out of range");
        return;
    }
    while (_equipsuits.size() <= static_cast<std::size_t>(index)) _equipsuits.emplace_back();
    Suit& suit = _equipsuits[static_cast<std::size_t>(index)];
    const auto part = static_cast<std::int32_t>(cfg->PartType);
    if (isWear) {
        if (std::int64_t* worn = suit.Find(part)) {
            // The displaced piece may have been taken from the bag already.
            if (const EquipItemPtr old = GetEquipItemData(*worn)) old->IsWear = false;
            *worn = EquipUid;
        } else {
            suit.Add(part, EquipUid);
        }
        piece->IsWear = true;
    } else if (suit.Remove(part)) {
        piece->IsWear = false;
    }
}

void EquipModel::AddEquipPartData(const ::App::EquipPartInfoData& info) {
    if (info.parttype() < static_cast<std::int32_t>(cfg::item::EquipPartType::PartOne) ||
        info.parttype() > static_cast<std::int32_t>(cfg::item::EquipPartType::PartSix)) {
        Vell::Log::Warning("EquipModel: part " + std::to_string(info.parttype()) +
                           " is no part; it was dropped");
        return;
    }
    EquipPartData& part = _equipPartDataMap[info.parttype()];
    part.PartType = cfg::EnumOrNone<cfg::item::EquipPartType>(info.parttype(), "EquipPartType");
    part.StrengthLevel = std::max(info.strengthlevel(), 0);
    part.AwakeLevel = std::max(info.awakelevel(), 0);
    part.LevelStarEnhanceRatio = info.levelstarenhanceratio();
}

void EquipModel::GenerateEquipJewelDatas(
    const google::protobuf::RepeatedPtrField<::App::EquipJewelInfoData>& infos) {
    for (const ::App::EquipJewelInfoData& info : infos) {
        auto jewel = std::make_shared<EquipJewelData>(EquipJewelData::FromWire(info));
        if (!_equipJewelUids.insert(jewel->Uid).second) {
            Vell::Log::Warning("EquipModel: a second jewel with uid " + std::to_string(jewel->Uid) +
                               " was dropped");
            continue;
        }
        _equipJewelDatas.push_back(jewel);
        if (!jewel->IsWear) continue;
        if (EquipPartData* part = GetEquipPartData(jewel->PartType)) part->EquipJewelDatas.push_back(jewel);
    }
}

EquipPartData* EquipModel::GetEquipPartData(cfg::item::EquipPartType partType) {
    const auto it = _equipPartDataMap.find(static_cast<std::int32_t>(partType));
    return it != _equipPartDataMap.end() ? &it->second : nullptr;
}

const EquipPartData* EquipModel::GetEquipPartData(cfg::item::EquipPartType partType) const {
    return const_cast<EquipModel*>(this)->GetEquipPartData(partType);
}

std::vector<EquipPartData*> EquipModel::GetEquipPartDatas() {
    std::vector<EquipPartData*> parts;
    parts.reserve(_equipPartDataMap.size());
    for (auto& [type, part] : _equipPartDataMap) parts.push_back(&part);
    return parts;
}

std::int32_t EquipModel::GetEquipCountByBag() const {
    std::size_t worn = 0;
    for (const Suit& suit : _equipsuits) worn += suit.Count();
    return GetEquipOwnCount() - static_cast<std::int32_t>(worn);
}

std::optional<std::map<std::int32_t, EquipItemPtr>> EquipModel::GetEquipSuit(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _equipsuits.size()) return std::nullopt;
    std::map<std::int32_t, EquipItemPtr> pieces;
    for (const auto& [part, uid] : _equipsuits[static_cast<std::size_t>(index)])
        if (EquipItemPtr piece = GetEquipItemData(uid)) pieces.emplace(part, std::move(piece));
    return pieces;
}

EquipItemPtr EquipModel::GetEquipItemData(std::int64_t uid) const {
    const auto it = _equipItemDataMap.find(uid);
    return it != _equipItemDataMap.end() ? it->second : nullptr;
}

std::shared_ptr<EquipJewelData> EquipModel::GetEquipJewelData(std::int64_t uid) const {
    for (const auto& jewel : _equipJewelDatas)
        if (jewel->Uid == uid) return jewel;
    return nullptr;
}

std::int32_t EquipModel::CountSelectSuitFromQuality(cfg::TypeQuality quality) const {
    std::int32_t n = 0;
    if (const auto suit = GetSelectEquipSuit())
        for (const auto& [part, piece] : *suit)
            if (const auto* cfg = piece->GetCfg();
                cfg && static_cast<std::int32_t>(cfg->Quality) >= static_cast<std::int32_t>(quality))
                ++n;
    return n;
}

// The star belongs to the part the piece is worn on; read from this model, not the game's.
std::int32_t EquipModel::CountSelectSuitFromStar(std::int32_t star) const {
    std::int32_t n = 0;
    if (const auto suit = GetSelectEquipSuit())
        for (const auto& [part, piece] : *suit) {
            const auto* cfg = piece->GetCfg();
            const EquipPartData* data = cfg ? GetEquipPartData(cfg->PartType) : nullptr;
            if ((data ? data->AwakeLevel : 0) >= star) ++n;
        }
    return n;
}

std::int32_t EquipModel::SumStrengthLevel() const {
    std::int64_t sum = 0;
    for (const auto& [type, part] : _equipPartDataMap) sum += part.StrengthLevel;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace App::Runtime::Equipment
