/*
 * Holds the player's equipment state: the bag of pieces, the suits that map a part to a piece's
 * uid, the part records with strength and stars, and the jewels. OnInit reads limits from the
 * config tables and creates the part records; InitPlayerEquipData then fills in the player's
 * state, and later replies change it piece by piece. Pieces and jewels are shared objects, so a
 * flag set through one container shows in the others. Suits store uids only, which are resolved
 * through the uid map when read. Lists from the server are bounded, and what exceeds the bound is
 * logged and dropped.
 */
#include "App/Runtime/Equipment/EquipModel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/NarrowEnum.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Equipment {
namespace {

// The player has three suits; a few more fit, but a damaged index from a
// reply must not grow the suit list without bound.
constexpr std::int32_t kSuitIndexLimit = 16;

}  // namespace

// Must run before player data arrives, because jewels and star replies look for part records that
// already exist. Without the tables the limits are not filled in, but the six part records are
// still created.
void EquipModel::OnInit() {
    const cfg::Tables* t = EquipTables();
    if (t && t->EquipStrengthCost()) EquipStrengthLevel = cfg::Rules::StrengthCap(*t->EquipStrengthCost());
    if (const cfg::Vertical* v = EquipVertical()) {
        EquipResonanceUnlockChapterID = v->EquipResonanceUnlockChapterID();
        std::vector<const cfg::Role::AttrCfg*> records;
        for (const cfg::Role::AttrType type : v->EquipAttrList()) {
            const cfg::Role::AttrCfg* record = t->Attr() ? t->Attr()->GetByKey(type) : nullptr;
            if (record == nullptr)
                Vell::Log::Warning("EquipModel: attribute " + std::to_string(static_cast<int>(type)) +
                                   " has no attribute row; it is left out");
            records.push_back(record);
        }
        AttrsCtrl.Init(records);
        AttrsCtrl.Reset();
    }
    // Each opening row is keyed by the count it reaches; the numbers between share it.
    WearJewelMaxCount = 0;
    if (t && t->EquipJewelWearCondition()) {
        const auto slots = cfg::Rules::JewelSlotOpenings(*t->EquipJewelWearCondition());
        // The limit is the number of opening rows: three rows mean at most three jewels. If two
        // rows reach the same count, try_emplace keeps the first.
        WearJewelMaxCount = static_cast<std::int32_t>(slots.size());
        for (const auto* row : slots) JewelUnlockData.try_emplace(row->WearCount, row->Step);
    }
    SecondaryAttrMaxCount = 0;
    if (t && t->EquipSecondAttrCondition()) {
        const auto lines = cfg::Rules::SecondaryLineOpenings(*t->EquipSecondAttrCondition());
        SecondaryAttrMaxCount = static_cast<std::int32_t>(lines.size());
        for (const auto* row : lines) SecondaryUnlockData.try_emplace(row->UnlockCount, row);
    }
    // Relies on the part types from PartOne to PartSix being consecutive numbers. Indexing the map
    // creates the record, and the key is the same number the server sends as part type.
    for (int p = static_cast<int>(cfg::item::EquipPartType::PartOne);
         p <= static_cast<int>(cfg::item::EquipPartType::PartSix); ++p)
        _equipPartDataMap[p].PartType = static_cast<cfg::item::EquipPartType>(p);
    // The start state comes from the equipment system, once.
}

// Replaces the whole state, so it can be run again with a fresh reply. The order matters:
// SetEquipSuit ignores a uid that is not in the bag, so pieces come before suits, and a worn jewel
// is attached only to a part that has a record, so parts come before jewels.
void EquipModel::InitPlayerEquipData(const ::Server::GetPlayerEquipDataResponse& data) {
    ClearPlayerData();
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
    for (const ::App::EquipInfoData& info : infos) {
        // AddContent makes the same check, but stopping here gives one warning for the whole list
        // instead of one for each remaining piece.
        if (!Common::ReplyStoreHasRoom(_equipItemDatas.size())) {
            Vell::Log::Warning("EquipModel: the bag is full at " + std::to_string(Common::kReplyListLimit) +
                               "; the rest of the list was dropped");
            return;
        }
        GenerateEquipItemData(info);
    }
}

void EquipModel::GenerateEquipItemData(const ::App::EquipInfoData& info) {
    AddContent(std::make_shared<EquipItemData>(EquipItemData::FromWire(info)));
}

// The one way into the bag; it keeps the list and the uid map in step. The map is tried first, and
// only a piece it accepts joins the list, so with two pieces of uid 7 the first stays and the
// second is dropped from both.
void EquipModel::AddContent(EquipItemPtr piece) {
    if (!piece) return;
    if (!Common::ReplyStoreHasRoom(_equipItemDatas.size())) {
        Vell::Log::Warning("EquipModel: the bag is full at " + std::to_string(Common::kReplyListLimit) +
                           "; piece " + std::to_string(piece->Uid) + " was dropped");
        return;
    }
    if (!_equipItemDataMap.try_emplace(piece->Uid, piece).second) {
        Vell::Log::Warning("EquipModel: a second piece with uid " + std::to_string(piece->Uid) +
                           " was dropped");
        return;
    }
    _equipItemDatas.push_back(std::move(piece));
}

// A suit has one entry per part, and the part comes from the piece's config row. An unknown uid or
// a piece without a row therefore changes nothing.
void EquipModel::SetEquipSuit(std::int32_t index, std::int64_t EquipUid, bool isWear) {
    const EquipItemPtr piece = GetEquipItemData(EquipUid);
    const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    // Has to come before the list is grown: a negative index cast to size_t would be huge. An
    // accepted index creates the suits before it too, so index 2 on an empty list makes suits 0, 1
    // and 2.
    if (index < 0 || index >= kSuitIndexLimit) {
        Vell::Log::Warning("EquipModel: suit index " + std::to_string(index) + " is out of range");
        return;
    }
    while (_equipsuits.size() <= static_cast<std::size_t>(index)) _equipsuits.emplace_back();
    Suit& suit = _equipsuits[static_cast<std::size_t>(index)];
    const auto part = static_cast<std::int32_t>(cfg->PartType);
    if (isWear) {
        // Find gives a pointer to the uid stored in the suit, so writing through it replaces the
        // entry in place. If the part holds 10 and 11 is put on, 10 loses its flag and the entry
        // becomes 11.
        if (std::int64_t* worn = suit.Find(part)) {
            // The displaced piece may have been taken from the bag already.
            if (const EquipItemPtr old = GetEquipItemData(*worn)) old->IsWear = false;
            *worn = EquipUid;
        } else {
            suit.Add(part, EquipUid);
        }
        // Set after the displaced piece was cleared. When a piece is put on where it already is,
        // both are the same object, and the other order would leave it marked as not worn.
        piece->IsWear = true;
    } else if (suit.Remove(part)) {
        piece->IsWear = false;
    }
}

// Overwrites a known part's numbers and leaves its jewel list alone. A part already held is
// updated even when the store is full, since that adds no record.
void EquipModel::AddEquipPartData(const ::App::EquipPartInfoData& info) {
    // A part type of no slot gets its record too; only their number is bounded.
    if (!_equipPartDataMap.contains(info.parttype()) &&
        !Common::ReplyStoreHasRoom(_equipPartDataMap.size())) {
        Vell::Log::Warning("EquipModel: " + std::to_string(_equipPartDataMap.size()) +
                           " part records held; part " + std::to_string(info.parttype()) + " not kept");
        return;
    }
    // The key is the raw number from the wire, while PartType holds the converted enum value.
    EquipPartData& part = _equipPartDataMap[info.parttype()];
    part.PartType = cfg::EnumOrNone<cfg::item::EquipPartType>(info.parttype(), "EquipPartType");
    part.StrengthLevel = info.strengthlevel();
    part.AwakeLevel = info.awakelevel();
    part.LevelStarEnhanceRatio = info.levelstarenhanceratio();
}

// Appends to what is held, so a full reload has to clear first, as InitPlayerEquipData does.
void EquipModel::GenerateEquipJewelDatas(
    const google::protobuf::RepeatedPtrField<::App::EquipJewelInfoData>& infos) {
    for (const ::App::EquipJewelInfoData& info : infos) {
        if (!Common::ReplyStoreHasRoom(_equipJewelDatas.size())) {
            Vell::Log::Warning("EquipModel: " + std::to_string(Common::kReplyListLimit) +
                               " jewels held; the rest was dropped");
            return;
        }
        // Not merged by uid: a push carries only jewels not held yet, and a repeat is the server's.
        auto jewel = std::make_shared<EquipJewelData>(EquipJewelData::FromWire(info));
        _equipJewelDatas.push_back(jewel);
        if (!jewel->IsWear) continue;
        // The part shares the object in the jewel list, so changing IsWear or Index through either
        // is seen by both. A worn jewel whose part has no record stays in the list only.
        if (EquipPartData* part = GetEquipPartData(jewel->PartType)) part->EquipJewelDatas.push_back(jewel);
    }
}

// Hands out the live record, so writes through the pointer change the model. Null for a type
// without a record; a lookup never creates one.
EquipPartData* EquipModel::GetEquipPartData(cfg::item::EquipPartType partType) {
    const auto it = _equipPartDataMap.find(static_cast<std::int32_t>(partType));
    return it != _equipPartDataMap.end() ? &it->second : nullptr;
}

const EquipPartData* EquipModel::GetEquipPartData(cfg::item::EquipPartType partType) const {
    // The cast is only there to share the lookup, which modifies nothing, and the result goes out
    // as const again.
    return const_cast<EquipModel*>(this)->GetEquipPartData(partType);
}

// The pointers are never null and lead to the live records, which lets callers edit the parts in a
// loop.
std::vector<EquipPartData*> EquipModel::GetEquipPartDatas() {
    std::vector<EquipPartData*> parts;
    parts.reserve(_equipPartDataMap.size());
    for (auto& [type, part] : _equipPartDataMap) parts.push_back(&part);
    return parts;
}

// Drops what belongs to the player and keeps what OnInit read from the tables. The part records
// are reset rather than erased, because OnInit creates them and InitPlayerEquipData does not call
// it again.
void EquipModel::ClearPlayerData() {
    EquipResonanceLevel = 0;
    SelectEquipSuitIndex = 0;
    _equipItemDatas.clear();
    _equipItemDataMap.clear();
    _equipsuits.clear();
    for (auto& [type, part] : _equipPartDataMap) {
        part.StrengthLevel = 0;
        part.AwakeLevel = 0;
        part.LevelStarEnhanceRatio = 0;
        part.EquipJewelDatas.clear();
    }
    _equipJewelDatas.clear();
}

void EquipModel::EquipLevelStar(const ::Server::EquipLevelStarResponse& reply) {
    // A part type without a record is ignored here, whereas AddEquipPartData would create one.
    EquipPartData* part = GetEquipPartData(static_cast<cfg::item::EquipPartType>(reply.parttype()));
    if (part == nullptr) return;
    part->AwakeLevel = reply.awakelevel();
    part->LevelStarEnhanceRatio = reply.ehanceratio();
}

// Pass a list of its own, never the bag's: each step erases from the bag, which would upset a loop
// running over it.
void EquipModel::DecompositionEquips(const std::vector<EquipItemPtr>& pieces) {
    for (const EquipItemPtr& piece : pieces) DecompositionEquip(piece);
}

// Takes the piece out of the suit that holds it, then out of the list and the uid map. The suit
// goes first, while the config row still tells which part to clear. The reference must not be to
// the bag's own element, as the piece is read again after the list erase.
void EquipModel::DecompositionEquip(const EquipItemPtr& piece) {
    if (!piece) return;
    for (Suit& suit : _equipsuits) {
        bool holds = false;
        for (const auto& [part, uid] : suit) holds = holds || uid == piece->Uid;
        if (!holds) continue;
        if (const cfg::Equip::EquipItemCfg* cfg = piece->GetCfg())
            suit.Remove(static_cast<std::int32_t>(cfg->PartType));
        else
            Vell::Log::Warning(fmt::format(
                "EquipModel: decomposed piece {} has no Equips row; its suit entry stays", piece->Uid));
        break;
    }
    const auto it = std::find(_equipItemDatas.begin(), _equipItemDatas.end(), piece);
    if (it != _equipItemDatas.end()) _equipItemDatas.erase(it);
    // The uid alone is not enough: the entry goes only if it holds this very object, so passing
    // another object with the same uid does not remove the one in the bag.
    if (const auto found = _equipItemDataMap.find(piece->Uid);
        found != _equipItemDataMap.end() && found->second == piece)
        _equipItemDataMap.erase(found);
}

void EquipModel::RemoveJewel(std::int64_t uid) {
    const auto it = std::find_if(_equipJewelDatas.begin(), _equipJewelDatas.end(),
                                 [uid](const auto& jewel) { return jewel->Uid == uid; });
    if (it == _equipJewelDatas.end()) return;
    // This copy keeps the jewel alive and comparable once its list entry is erased. The parts are
    // then searched for the same object, not for its uid.
    const std::shared_ptr<EquipJewelData> jewel = *it;
    _equipJewelDatas.erase(it);
    for (auto& [type, part] : _equipPartDataMap) std::erase(part.EquipJewelDatas, jewel);
}

// Asks the suits themselves, across all of them, where a piece's IsWear is a single flag that does
// not tell which suit holds it.
bool EquipModel::IsInAnySuit(std::int64_t uid) const {
    for (const Suit& suit : _equipsuits)
        for (const auto& [part, worn] : suit)
            if (worn == uid) return true;
    return false;
}

// Pieces left over once the suit entries are taken off: 20 pieces with suits of 6 and 4 entries
// give 10.
std::int32_t EquipModel::GetEquipCountByBag() const {
    std::int64_t worn = 0;
    for (const Suit& suit : _equipsuits) worn += static_cast<std::int64_t>(suit.Count());
    // A piece worn in several suits counts once per suit; more entries than pieces is an empty bag.
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(static_cast<std::int64_t>(_equipItemDatas.size()) - worn, 0));
}

// Null for an index no suit was created for. The pointer leads into the suit list, so do not keep
// it across SetEquipSuit, which may grow the list, or ClearPlayerData.
const EquipModel::Suit* EquipModel::GetSuit(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _equipsuits.size()) return nullptr;
    return &_equipsuits[static_cast<std::size_t>(index)];
}

std::vector<const cfg::Equip::EquipItemCfg*> EquipModel::GetEquipItemCfgsByPartType(
    cfg::item::EquipPartType partType) const {
    std::vector<const cfg::Equip::EquipItemCfg*> rows;
    const cfg::Tables* t = EquipTables();
    if (t && t->Equips())
        for (const auto* row : t->Equips()->DataList())
            if (row->PartType == partType) rows.push_back(row);
    return rows;
}

// When several rows match, the last in table order wins. The quality compared is that of the
// linked item, so a row without that link cannot match.
const cfg::Equip::EquipItemCfg* EquipModel::GetEquipItemCfgByPartAndQuality(cfg::item::EquipPartType partType,
                                                                            cfg::TypeQuality quality) const {
    const cfg::Equip::EquipItemCfg* found = nullptr;
    for (const auto* row : GetEquipItemCfgsByPartType(partType))
        if (row->ItemID_Ref != nullptr && row->ItemID_Ref->Quality == quality) found = row;
    return found;
}

// Exact match on the level, with no fallback to a lower row.
const cfg::Equip::EquipResonanceCfg* EquipModel::GetResonanceCfgByLevel(std::int32_t Level) const {
    const cfg::Tables* t = EquipTables();
    return t && t->EquipResonance() ? t->EquipResonance()->GetOrDefault(Level) : nullptr;
}

// Starts from the player's current resonance level. Callers have to handle null, as
// IsEquipResonanceLevelUp does by answering no.
const cfg::Equip::EquipResonanceCfg* EquipModel::GetNextResonanceCfg() const {
    const cfg::Tables* t = EquipTables();
    return t && t->EquipResonance() ? cfg::Rules::NextResonance(*t->EquipResonance(), EquipResonanceLevel)
                                    : nullptr;
}

std::int32_t EquipModel::GetLevelStarLimit() const {
    const cfg::Tables* t = EquipTables();
    if (t == nullptr || t->EquipLevelStar() == nullptr) return 0;
    std::array<std::int32_t, Common::kEquipPartCount> stars{};
    std::size_t n = 0;
    // The bound check keeps extra records, which AddEquipPartData can create for other part types,
    // from writing past the array.
    for (const auto& [type, part] : _equipPartDataMap)
        if (n < stars.size()) stars[n++] = part.AwakeLevel;
    // Before the parts exist nothing holds the stars back.
    if (n == 0) return cfg::Rules::TopStarLevel(*t->EquipLevelStar());
    // Only the filled part of the array is passed. The unused zeros would otherwise look like
    // parts with no stars.
    return cfg::Rules::ReachableStarLevel(*t->EquipLevelStar(), std::span(stars.data(), n));
}

// No value means there is no such suit, while an empty map means a suit with nothing to show. Uids
// missing from the bag are skipped, so the pieces in the map are never null and callers use them
// without a test.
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

// Searches the list in order. Jewels are not merged by uid, so with a repeat the first is
// returned, the same one RemoveJewel would take.
std::shared_ptr<EquipJewelData> EquipModel::GetEquipJewelData(std::int64_t uid) const {
    for (const auto& jewel : _equipJewelDatas)
        if (jewel->Uid == uid) return jewel;
    return nullptr;
}

// Pairs each piece's quality with the star level of its part, or 0 if the part has no record.
// Pieces without a config row are left out.
std::vector<Common::SuitPiece> EquipModel::SelectSuitPieces() const {
    std::vector<Common::SuitPiece> out;
    if (const auto suit = GetSelectEquipSuit())
        for (const auto& [part, piece] : *suit)
            if (const auto* cfg = piece->GetCfg()) {
                const EquipPartData* data = GetEquipPartData(cfg->PartType);
                out.push_back({cfg->Quality, data ? data->AwakeLevel : 0});
            }
    return out;
}

// Copies the selected suit into plain loadout data. Unlike SelectSuitPieces it needs no config
// row, so a piece without one is still listed. IsWear is set to true because being in the suit is
// what counts here, not the piece's flag.
std::vector<Common::LoadoutEquipItem> EquipModel::SelectSuitItems() const {
    std::vector<Common::LoadoutEquipItem> out;
    const auto suit = GetSelectEquipSuit();
    if (!suit) return out;
    for (const auto& [part, piece] : *suit) {
        auto& item = out.emplace_back();
        item.Cid = piece->Cid;
        item.Level = piece->Level;
        item.SuitType = static_cast<std::int32_t>(piece->SuitType);
        item.IsWear = true;
        for (const auto& line : piece->SecondAttrs)
            item.SecondAttrs.push_back({.Index = line.Index, .type = static_cast<std::int32_t>(line.type)});
    }
    return out;
}

// Covers every part record, including those at level 0 and those without jewels. The result is a
// copy, so later changes to the model do not reach it.
std::vector<Common::LoadoutPart> EquipModel::EquipParts() const {
    std::vector<Common::LoadoutPart> out;
    out.reserve(_equipPartDataMap.size());
    for (const auto& [type, part] : _equipPartDataMap) {
        auto& p = out.emplace_back();
        p.PartType = static_cast<std::int32_t>(part.PartType);
        p.StrengthLevel = part.StrengthLevel;
        p.AwakeLevel = part.AwakeLevel;
        p.LevelStarEnhanceRatio = part.LevelStarEnhanceRatio;
        for (const auto& jewel : part.EquipJewelDatas)
            if (jewel)
                p.EquipJewelDatas.push_back({.Cid = jewel->Cid,
                                             .Index = jewel->Index,
                                             .PartType = static_cast<std::int32_t>(jewel->PartType)});
    }
    return out;
}

// Adds in 64 bits and caps at the end: two parts at 2,000,000,000 sum to 4,000,000,000 and come
// back as 2,147,483,647, where a 32-bit sum would overflow.
std::int32_t EquipModel::SumStrengthLevel() const {
    std::int64_t sum = 0;
    for (const auto& [type, part] : _equipPartDataMap) sum += part.StrengthLevel;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace App::Runtime::Equipment
