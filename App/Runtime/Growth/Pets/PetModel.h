#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "App/Config/Rules/PetRules.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Growth/Pets/PetData.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "google/protobuf/repeated_field.h"

namespace App::Runtime::Growth {

// The client's copy of the player's pets: one PetData per row of the pet
// table, written only from the server's records.
class PetModel final : public Oru::Core::Architecture::AbstractModel,
                       public Common::IBattlePetQueries,
                       public Common::IPetLevelQueries,
                       public Common::IPetCountQueries,
                       public Common::IPetLoadoutQueries {
public:
    using Records = google::protobuf::RepeatedPtrField<::App::PetInfoData>;
    // Asked of a level whose cost row or column is missing: never affordable.
    static constexpr std::int32_t kUnpayable = cfg::Rules::kPetUnpayable;

    std::int32_t PetMaxLevel = 0;
    PetData* BattlePet = nullptr;
    std::int32_t OwnPetCount = 0;

    void InitPetData(const Records* list);
    void UpdatePetDatas(const Records* list);
    void UpdatePetData(const ::App::PetInfoData* record);
    void CheckPetTalent(PetData* pet) const;
    PetData* GetPetData(std::int32_t cid) const;
    // In table order.
    std::vector<PetData*> GetAllPetDatas() const;
    const cfg::Pets::PetCfg* GetPetCfgByCid(std::int32_t cid) const;
    const cfg::Pets::PetTalentCfg* GetPetLockTalents(std::int32_t cid) const;
    // (attack, HP); (0, 0) outside 0 to PetMaxLevel or without a row or column.
    std::pair<std::int64_t, std::int64_t> GetPetLevelUpAttrCfg(std::int32_t level,
                                                               cfg::TypeQuality quality) const;
    // (copies, gold) of the step from `level`; (0, 0) outside 0 to PetMaxLevel,
    // unpayable without a row or column.
    std::pair<std::int32_t, std::int64_t> GetPetLevelUpCostCfg(std::int32_t level,
                                                               cfg::TypeQuality quality) const;
    // Pets whose item row has that quality, in table order.
    std::vector<PetData*> GetPetDatasByQuality(cfg::TypeQuality quality) const;
    void SetBattlePet(std::int32_t cid);

    std::optional<std::int32_t> BattlePetCid() const override;
    std::optional<std::int32_t> PetLevelOf(std::int32_t cid) const override;
    std::int32_t OwnedPetCount() const override { return OwnPetCount; }
    std::vector<Common::LoadoutPet> AllPets() const override;

protected:
    void OnInit() override;

private:
    // What a record may hold: counts and levels out of range are brought in with a log.
    void Copy(PetData& pet, const ::App::PetInfoData& record) const;

    std::vector<std::unique_ptr<PetData>> _petDatas;  // table order; the pointers stay put
    std::unordered_map<std::int32_t, PetData*> _petDataMap;
};

}  // namespace App::Runtime::Growth
