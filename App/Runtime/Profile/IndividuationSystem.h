#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Profile/IndividuationApi.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace google::protobuf {
class Message;
}

namespace App::Runtime::Progression {
class IndividuationModel;
}

namespace App::Runtime::Profile {

// What the system reaches outside the profile; a test replaces it.
struct IndividuationSystemHooks {
    // The power-change popup.
    std::function<void(std::int64_t before, std::int64_t now)> ShowCombatCapacityChange;
    std::function<bool(std::int32_t itemId, std::int64_t num)> IsEnough;
    // The profile screens' toasts.
    std::function<void(const std::string&)> Toast;
};

// Keeps the profile in step with the server: renames, worn look changes, the
// pushed owned lists, the day rollover and the expiry notices (checked every
// 3 s of game time), and the power-change popup for the whole game.
class IndividuationSystem final : public Oru::Core::Architecture::AbstractSystem, public Common::IClearData {
public:
    static constexpr float kCheckSeconds = 3.0f;
    // Failed check replies in a row above which the checks stop.
    static constexpr std::int32_t kMaxExceptionCount = 10;

    IndividuationSystem();
    ~IndividuationSystem() override;

    IndividuationSystemHooks Hooks;
    void SetApi(std::unique_ptr<IndividuationApi> api) { _api = std::move(api); }

    void ClearData() override;

    // Silent when refused; the rename screen shows why first.
    void Rename(const std::string& newName);
    void ReplaceHeadPortrait(std::int32_t id);
    void ReplaceHeadFrame(std::int32_t id);
    void ReplaceNickName(std::int32_t id);

    // Code units in U+4E00..U+9FA5.
    static std::int32_t GetChineseCharacterCount(std::string_view str);
    // UTF-8 bytes less those ideographs: such an ideograph counts 2, ASCII 1.
    static std::int32_t CountedNameLength(std::string_view name);
    bool BattleValueIsChange();
    // Append the expired entries' ids; true when there were any.
    bool HaveNickNamePastDue(std::vector<std::int32_t>& ids) const;
    bool HaveHeadFramePastDue(std::vector<std::int32_t>& ids) const;

    // The pushes, as the transport delivers them; another type is ignored.
    void OnAddHeadPortrait(const google::protobuf::Message* o);
    void OnAddHeadFrame(const google::protobuf::Message* o);
    void OnAddNickName(const google::protobuf::Message* o);
    void OnSameName(const google::protobuf::Message* o);
    void OnTimeChange();
    void ShowCombatCapacityChange();

    std::int64_t BeforeChangeValue = 0;
    std::int32_t ExceptionCount() const { return _exceptionCount; }

protected:
    void OnInit() override;

private:
    static double DeviceNow();
    // A check reply's outcome for the failure count.
    void CountCheck(bool ok);
    std::int64_t CalcPlayerPower();
    void Release();

    Progression::IndividuationModel* _model = nullptr;
    std::unique_ptr<IndividuationApi> _api;
    Vell::Timer _timer;
    Common::Subscriptions subscriptions_;
    std::int32_t _exceptionCount = 0;
    // Kept between checks so that a quiet check allocates nothing.
    std::vector<std::int32_t> _pastDue;
    // Callbacks that outlive the system find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Profile
