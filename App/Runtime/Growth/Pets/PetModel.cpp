/*
 * Builds one PetData per row of the pet table, lays the server's records over them and answers
 * lookups from that store. InitPetData rebuilds everything from a full list, while the update
 * methods change pets in place. The vector owns the pets; the map and BattlePet only point into
 * it, so a rebuild invalidates each PetData pointer handed out before. Without loaded tables the
 * config lookups give null or zeros.
 */
#include "App/Runtime/Growth/Pets/PetModel.h"

#include <algorithm>
#include <unordered_set>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PetRules.h"
#include "App/Runtime/Common/ReplyLists.h"

namespace App::Runtime::Growth {

namespace {

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

}  // namespace

void PetModel::OnInit() {
    const cfg::Tables* t = Tables();
    // Read once at init. Without the level table it is 0, so PetSystem takes a pet of level 0 to
    // be at the top.
    PetMaxLevel = t && t->PetLevelUpAttr() ? cfg::Rules::PetMaxLevel(*t->PetLevelUpAttr()) : 0;
}

void PetModel::Copy(PetData& pet, const ::App::PetInfoData& record) const {
    pet.Count = record.count();
    pet.Level = record.level();
    pet.IsBattle = record.isbattle();
}

void PetModel::InitPetData(const Records* list) {
    _petDatas.clear();
    _petDataMap.clear();
    BattlePet = nullptr;
    // A second start state replaces the first, so the owned pets are counted afresh.
    OwnPetCount = 0;
    // Keeps the first record of a cid, as emplace ignores later ones: counts 3 and then 5 for one
    // cid leave 3. The pointers lead into the caller's list and are used only during this call.
    std::unordered_map<std::int32_t, const ::App::PetInfoData*> first;
    if (list) {
        for (int i = 0, n = Common::ReplyListLength(list->size(),
                                                    "pets: the start state lists {} pets, the first {} read");
             i < n; ++i)
            first.emplace(list->Get(i).cid(), &list->Get(i));
    }
    const cfg::Tables* t = Tables();
    if (!t || !t->Pet()) return;
    // The table decides which pets exist: a row without a record stays at count 0 and so locked,
    // and a record without a row is dropped.
    for (const cfg::Pets::PetCfg* row : t->Pet()->DataList()) {
        auto pet = std::make_unique<PetData>();
        pet->Cid = row->ID;
        if (const auto it = first.find(row->ID); it != first.end()) {
            Copy(*pet, *it->second);
            if (pet->IsBattle) BattlePet = pet.get();
        }
        CheckPetTalent(pet.get());
        if (pet->IsUnLock()) ++OwnPetCount;
        // The raw pointer has to be taken before the move below empties pet.
        _petDataMap.emplace(row->ID, pet.get());
        _petDatas.push_back(std::move(pet));
    }
}

void PetModel::UpdatePetDatas(const Records* list) {
    if (!list) return;
    for (int i = 0,
             n = Common::ReplyListLength(list->size(), "pets: a reply lists {} pets, the first {} applied");
         i < n; ++i)
        UpdatePetData(&list->Get(i));
}

void PetModel::UpdatePetData(const ::App::PetInfoData* record) {
    if (!record) return;
    PetData* pet = GetPetData(record->cid());
    if (!pet) return;
    // Tested before Copy overwrites Count: going from 0 to 2 copies adds one owned pet, going from
    // 2 to 5 adds none.
    if (!pet->IsUnLock() && record->count() > 0) ++OwnPetCount;
    Copy(*pet, *record);
    CheckPetTalent(pet);
}

// Appends only talents not yet listed, so repeated calls add no duplicates. It reads Level and
// therefore has to run after Copy.
void PetModel::CheckPetTalent(PetData* pet) const {
    if (!pet) return;
    const cfg::Pets::PetTalentCfg* talents = GetPetLockTalents(pet->Cid);
    if (!talents) return;
    for (const cfg::Pets::PetLockTalent* lock : cfg::Rules::UnlockedPetTalents(*talents, pet->Level))
        if (std::find(pet->UnlockSkillID.begin(), pet->UnlockSkillID.end(), lock->TalentId) ==
            pet->UnlockSkillID.end())
            pet->UnlockSkillID.push_back(lock->TalentId);
}

PetData* PetModel::GetPetData(std::int32_t cid) const {
    const auto it = _petDataMap.find(cid);
    return it == _petDataMap.end() ? nullptr : it->second;
}

std::vector<PetData*> PetModel::GetAllPetDatas() const {
    std::vector<PetData*> out;
    out.reserve(_petDatas.size());
    for (const auto& p : _petDatas) out.push_back(p.get());
    return out;
}

std::vector<Common::LoadoutPet> PetModel::AllPets() const {
    std::vector<Common::LoadoutPet> out;
    out.reserve(_petDatas.size());
    for (const auto& p : _petDatas)
        out.push_back({.Cid = p->Cid,
                       .Level = p->Level,
                       .Count = p->Count,
                       .IsBattle = p->IsBattle,
                       .IsUnLock = p->IsUnLock()});
    return out;
}

const cfg::Pets::PetCfg* PetModel::GetPetCfgByCid(std::int32_t cid) const {
    const cfg::Tables* t = Tables();
    return t && t->Pet() ? t->Pet()->GetOrDefault(cid) : nullptr;
}

const cfg::Pets::PetTalentCfg* PetModel::GetPetLockTalents(std::int32_t cid) const {
    const cfg::Tables* t = Tables();
    return t && t->PetTalent() ? t->PetTalent()->GetOrDefault(cid) : nullptr;
}

std::pair<std::int64_t, std::int64_t> PetModel::GetPetLevelUpAttrCfg(std::int32_t level,
                                                                     cfg::TypeQuality quality) const {
    const cfg::Tables* t = Tables();
    if (!t || !t->PetLevelUpAttr()) return {0, 0};
    const cfg::Rules::PetStats s = cfg::Rules::PetLevelStats(*t->PetLevelUpAttr(), level, quality);
    return {s.Attack, s.Hp};
}

std::pair<std::int32_t, std::int64_t> PetModel::GetPetLevelUpCostCfg(std::int32_t level,
                                                                     cfg::TypeQuality quality) const {
    const cfg::Tables* t = Tables();
    if (!t || !t->PetLevelUpAttr()) return {0, 0};
    // Keeps a missing cost table from reading as a free step: with a top level of 10, levels -1
    // and 11 give (0, 0), and 0 to 10 give kUnpayable twice.
    if (!t->PetLevelUpCost())
        return level < 0 || level > PetMaxLevel
                   ? std::pair<std::int32_t, std::int64_t>{0, 0}
                   : std::pair<std::int32_t, std::int64_t>{kUnpayable, kUnpayable};
    const cfg::Rules::PetStepCost c =
        cfg::Rules::PetLevelCost(*t->PetLevelUpAttr(), *t->PetLevelUpCost(), level, quality);
    return {c.Copies, c.Gold};
}

std::vector<PetData*> PetModel::GetPetDatasByQuality(cfg::TypeQuality quality) const {
    std::vector<PetData*> out;
    for (const auto& p : _petDatas) {
        const cfg::Pets::PetCfg* cfg = p->GetCfg();
        // Goes by the item row's quality, not by PetCfg's own PetQuality; a pet without an item
        // row is left out.
        if (cfg && cfg->ItemID_Ref && cfg->ItemID_Ref->Quality == quality) out.push_back(p.get());
    }
    return out;
}

void PetModel::SetBattlePet(std::int32_t cid) {
    PetData* pet = GetPetData(cid);
    if (!pet || !pet->IsUnLock() || pet == BattlePet) return;
    // Flag and pointer have to move together, since AllPets reports the flag and BattlePetCid the
    // pointer.
    if (BattlePet) BattlePet->IsBattle = false;
    BattlePet = pet;
    pet->IsBattle = true;
}

std::optional<std::int32_t> PetModel::BattlePetCid() const {
    return BattlePet ? std::optional<std::int32_t>(BattlePet->Cid) : std::nullopt;
}

// A locked pet still answers with its level; nullopt means the model has no such pet.
std::optional<std::int32_t> PetModel::PetLevelOf(std::int32_t cid) const {
    const PetData* pet = GetPetData(cid);
    return pet ? std::optional<std::int32_t>(pet->Level) : std::nullopt;
}

}  // namespace App::Runtime::Growth
