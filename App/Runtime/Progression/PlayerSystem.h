#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Progression/PlayerApi.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Common {
class IPrivilegeQueries;
struct SuccessWatchAdEvent;
}

namespace App::Runtime::Progression {

// Keeps the player record in step with the server: the energy-sync and
// new-day clocks, watched ads, newly seen skills and the idle time that counts.
class PlayerSystem final : public Oru::Core::Architecture::AbstractSystem,
                           public Common::IClearData,
                           public Common::IPlayerQueries,
                           public BattleModes::IPlayerSkillMarks {
public:
    // A failed sync or update is asked again after this long, so that one lost
    // reply does not stop the clocks for the session.
    static constexpr double kRetrySeconds = 60.0;

    ~PlayerSystem() override;

    Vell::Lang::TimeSpan GetHangUpSpan() const;
    void SyncPlayerEnergy();
    void UpdatePlayerData();
    void SkillNewRecord(const std::vector<std::int32_t>& newSkillid) override;
    bool IsNewSkill(std::int32_t skillid) const override;
    void WatchADCostItem(std::function<void(bool)> CallBack) override;
    // A rewarded ad has paid out: the server counts it.
    void RecordWatchAD(const Common::SuccessWatchAdEvent& evt);
    bool GetIsShowUnlockSkill(std::int32_t Chapterid) const override;
    void SetIsShowUnlockSkill(std::int32_t Chapterid) const override;
    static std::string UnlockSkillKey(std::int32_t Chapterid);

    std::int32_t LoginCount() const override { return _playerModel ? _playerModel->LoginCount : 0; }
    std::int32_t AccumulatedDayCount() const override {
        return _playerModel ? _playerModel->AccumulatedDayCount : 0;
    }
    std::int32_t WatchADCount() const override { return _playerModel ? _playerModel->WatchADCount : 0; }
    bool ADIsCostItem() const override { return _playerModel && _playerModel->ADIsCostItem; }

    void ClearData() override;

    // The clock step, run once per frame by the looping timer.
    void ClockStep();

    bool IsEnergyResp() const { return _isEnergyResp; }
    bool IsUpdatingPlayerData() const { return _isUpdatePlayerData; }

protected:
    void OnInit() override;

private:
    PlayerModel* _playerModel = nullptr;
    Common::IPrivilegeQueries* _privilegeModel = nullptr;
    PlayerApi _playerApi;
    Vell::Lang::DateTime _syncTime = Vell::Lang::DateTime::MinValue();
    bool _isEnergyResp = true;
    bool _isEnergyActive = true;
    bool _isUpdatePlayerData = false;
    float _timeStep = 60;
    std::int32_t _timeOffset = 60;
    float _refreshNewDayTimeOffset = 0;
    Vell::Timer _timer;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Progression
