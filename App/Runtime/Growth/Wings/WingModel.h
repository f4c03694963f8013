#pragma once
#include <cstdint>
#include <map>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "google/protobuf/repeated_field.h"

namespace App::Runtime::Growth {

// The player's wings: the worn one, the highest unlocked one (every id up to
// it is unlocked) and how often each spirit was used, as the server sent them.
class WingModel final : public Oru::Core::Architecture::AbstractModel,
                        public Common::IWornWingQueries,
                        public Common::IHighestWingQueries {
public:
    using SpiritRecords = google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>;

    std::int32_t WearWingCid = 0;
    std::int32_t WingHighestCid = 0;
    std::map<std::int32_t, std::int32_t> SpiritUseData;

    void InitWingData(const ::Server::GetWingDataResponse* data);
    void UpdateSpiritDatas(const SpiritRecords* list);
    void UpdateSpiritData(const ::App::DictionaryKeyIntValueIntData& pair);
    void WearWing(std::int32_t cid);
    void UnlockWing(std::int32_t cid);
    // Back to no wing and no spirit use, as before any start state.
    void Reset();

    const cfg::WingCfg* GetWingCfg(std::int32_t cid) const;
    const cfg::WingCfg* GetWearWingCfg() const override;
    std::int32_t WornWingCid() const override { return WearWingCid; }
    const cfg::WingCfg* GetHighestWingCfg() const override;
    std::int32_t HighestWingCid() const override { return WingHighestCid; }
    const cfg::WingCfg* GetNextWingCfg() const;
    std::int32_t GetSpiritUseCount(std::int32_t spiritId) const;

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Growth
