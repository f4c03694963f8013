#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Rules/PetRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Item.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Growth/Pets/PetApi.h"
#include "App/Runtime/Growth/Pets/PetData.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Growth {

class PetModel;

// What the pet system asks of services outside it; each is the real service
// unless a test replaces it.
struct PetSystemHooks {
    std::function<void(const std::string&)> Toast;
    // The bag's gold; none when the bag holds no gold item.
    std::function<std::optional<std::int64_t>()> GoldHeld;
    std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties&)> Track;
    // The pet tip screen for a pet id.
    std::function<void(std::int32_t petId)> OpenPetTips;
};

// The pets' rules: level-ups, the battle pet, display order and what the
// pets add to the player's attributes.
class PetSystem final : public Oru::Core::Architecture::AbstractSystem,
                        public Common::IClearData,
                        public Common::IPetQueries {
public:
    using AttackAndHp = std::pair<std::int64_t, std::int64_t>;

    PetSystem();
    ~PetSystem() override;

    PetSystemHooks Hooks;
    void SetApi(std::unique_ptr<PetApi> api) { _petApi = std::move(api); }

    void ClearData() override;

    bool IsPetLevelUp(std::int32_t cid) const;
    // The callback is kept for the callers' sake and never called.
    void PetLevelUp(std::int32_t cid, std::function<void(bool)> callback = {});
    // The callback gets 1 once the server levelled, 0 when every pet is at
    // the top, -1 when some pet could level but none can be paid for.
    void PetQuickLevelUp(std::function<void(int)> callback = {});
    void SetBattlePet(std::int32_t cid);
    std::vector<PetData*> GetAllPetDataBySort() const;

    AttackAndHp GetBattlePetAttackAndHp() const;
    AttackAndHp GetUnBattlePetAttackAndHp() const;
    AttackAndHp GetPetFinalAttackAndHp() const override;
    std::vector<std::pair<cfg::Role::AttrType, float>> GetAllPetFinalAttr() const override;
    bool IsContentLevelUpPet() const override;

    // Pets gained anywhere, pushed by the server.
    void PetGenerate(const ::Server::PetGenerateResponse& push);

protected:
    void OnInit() override;

private:
    cfg::Rules::PetLevelUpCheck LevelUpCheck(const PetData& pet) const;
    // Drops the push subscription, the gold listener and the show action.
    void Release();
    // The highest wing's (PropertyEnhance, UnBattlePropertyEnhance), 0 without its row.
    // The highest wing, whose ranks raise the pets; null (with one warning) when the table lacks it.
    const cfg::WingCfg* HighestWing() const;
    std::vector<cfg::Rules::HeldPet> HeldPets() const;
    void OnGoldChange(std::int64_t count);
    void OnShowTips(std::int32_t id, std::int64_t count, const std::vector<std::int32_t>& special,
                    bool before);

    PetModel* _petModel = nullptr;
    std::unique_ptr<PetApi> _petApi;
    Common::Subscriptions subscriptions_;
    Common::ItemHasEvent::ValueListener goldListener_;
    Oru::Core::Action<std::int32_t, std::int64_t, const std::vector<std::int32_t>&, bool> showTips_;
    bool listening_ = false;
    // The wing id whose missing row was last reported, so the log does not repeat every frame.
    mutable std::int32_t _reportedMissingWing = -1;
};

}  // namespace App::Runtime::Growth
