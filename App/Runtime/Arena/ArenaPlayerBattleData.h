#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/ProfileQueries.h"
#include "Oru/Core/Architecture/Rules.h"

namespace App::Runtime::Arena {

struct VeinData : Common::LoadoutVein {
    const cfg::VeinCfg* Cfg = nullptr;
};

using Common::ArtifactInfo;
using Common::IndividuationViewData;

// The player's own side of a battle, read of the arena and its growth features.
struct SelfLoadoutSources {
    const Oru::Core::Architecture::ICanGetUtility* Utilities = nullptr;
    std::int64_t ArenaID = 0;
    const ::App::LeaderboardRankItem* SelfRankItem = nullptr;
    std::vector<std::int32_t> PrepareCheats;
    std::vector<std::int32_t> PrepareSkill;
    std::int64_t Userid = 0;
    std::int64_t Power = 0;
};

// Everything that puts one player into an arena battle or onto a profile card.
// A server record is outside input: its values are kept as sent (an entry
// without a row counts for nothing where the row is read) and over-long lists
// are bounded with a log. Every fill starts from a loadout with nothing of the
// one before, so a refill never shows a previous player's name, pet or wing.
class ArenaPlayerBattleData {
public:
    using AttrMap = std::map<cfg::Role::AttrType, std::int64_t>;

    bool IsRobot = false;
    std::int32_t EquipResonanceLevel = 0;
    std::vector<Common::LoadoutEquipItem> EquipItemDatas;
    // After a player's fill, one per part type.
    std::vector<Common::LoadoutPart> EquipPartDatas;
    std::vector<Common::LoadoutPet> PetDatas;
    std::vector<::App::CheatsInfoData> CheatsInfoDatas;
    std::vector<::App::HeroInfoData> HeroDatas;
    std::int32_t WearWingID = 0;
    std::int32_t HighWingid = 0;
    std::vector<VeinData> VeinDatas;
    std::vector<std::int32_t> TanlentSkillid;
    std::int32_t WearArtifact = 0;
    std::vector<ArtifactInfo> ArtifactInfoS;
    std::vector<std::int32_t> PrepareSKill;
    std::vector<std::int32_t> PrepareCheats;
    std::int64_t Power = 0;
    std::int32_t Head = 0;
    std::int32_t HeadWin = 0;
    std::string Name;
    std::int64_t Arenaid = 0;
    std::int64_t Userid = 0;
    std::int32_t NickName = 0;
    std::optional<ArtifactInfo> WearArtifactInfo;
    const cfg::WingCfg* HighWingCfg = nullptr;
    const cfg::WingCfg* WearWingCfg = nullptr;
    std::optional<Common::LoadoutPet> BattlePet;
    std::optional<::App::HeroInfoData> BattleHero;
    AttrMap BattleAttr;

    // Every list and field back to its default.
    void Clear();
    void SetBattleData(const ::App::ArenaPlayerBattleInfoData& data);
    void SetSelfBattleData(const SelfLoadoutSources& sources);
    void SetSelfBattleAttr(const Oru::Core::Architecture::ICanGetUtility& utilities);
    void SetArenaInfo(const ::App::LeaderboardRankItem* item);
    void SetArenaInfo(const ::App::ArenaBattleHistoryPlayerInfoData* item);
    // None for a robot.
    std::optional<IndividuationViewData> GetIndividuationViewData() const;

private:
    void SetWings(std::int32_t wear, std::int32_t high);
    void PadParts();
    void AddBaseRates(AttrMap& attrs) const;
};

}  // namespace App::Runtime::Arena
