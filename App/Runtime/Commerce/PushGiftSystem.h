#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Commerce/PushGiftApi.h"
#include "App/Runtime/Commerce/PushGiftModel.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/PushGiftQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Task.h"

namespace google::protobuf {
class Message;
}

namespace App::Runtime::Commerce {

// What the popup queue asks of the screens and features around it; each is
// the real one unless a test replaces it.
struct PushGiftSystemHooks {
    std::function<bool()> IsCanPay;
    std::function<bool()> IsAuditPassed;
    // A function-unlock popup, a tutorial guide: either holds popups back.
    std::function<bool()> IsShowFunctionLockView;
    std::function<bool()> IsGuideShowing;
    // The common frame is open and has finished initialising; nullopt while it is not open.
    std::function<std::optional<bool>()> CommonViewInitialized;
    std::function<void(std::shared_ptr<PushGiftPopupViewParam>)> OpenPopup;
};

// Time-limited paid packs the server offers when its trigger rules fire: the
// client keeps the server's list, asks it to check the item and daily
// triggers, and pops flagged gifts up one at a time while the game is idle.
class PushGiftSystem final : public Oru::Core::Architecture::AbstractSystem,
                             public Common::IClearData,
                             public Common::IPushGiftPopups,
                             public Common::IPushGiftQueries,
                             public Common::IPushGiftPackQueries {
public:
    // How long an item check waits after it has sent (or skipped) its request, in game time.
    static constexpr float kCheckWaitSeconds = 0.1f;

    PushGiftSystem();
    ~PushGiftSystem() override;

    // The real services, read through this system's architecture.
    static PushGiftSystemHooks RealHooks(PushGiftSystem& self);
    PushGiftSystemHooks Hooks;
    void SetApi(std::unique_ptr<PushGiftApi> api) { _api = std::move(api); }
    PushGiftApi* Api() const { return _api.get(); }

    Vell::Task<void> PushGiftCheckProp(std::vector<std::int32_t> itemIds) override;
    void PushGiftCheckLogin();
    bool HasPopupGifts() const override;
    std::vector<PushGiftDataInfo> GetGiftDataList() const;
    // Not bought and not ended before now; the first of the earliest.
    const PushGiftDataInfo* GetMinTimeNoEndPackGift() const;
    std::optional<Common::PushGiftPack> GetMinTimeNoEndPackGift(double now) const override;
    void AddPopupCallBack(std::function<void()> callback) override;
    void AddStopPopupNum() override;
    void ReducePopupNum() override;
    void SetStatus(bool value);
    bool IsHasNewGift() const override { return _isHasNewGift; }
    bool IsPopupIng() const override { return _isPopupIng; }
    std::int32_t NeedStopPopupNum() const { return _needStopPopupNum; }
    std::size_t QueuedPopups() const { return _queue.size(); }
    void EndPopup();
    void RunPush();
    void OnGetAlreadyPushGiftDataResponse(const google::protobuf::Message* msg);
    void ClearData() override;

protected:
    void OnInit() override;

private:
    PushGiftModel* Model() const;
    void CheckGiftPopup();
    void StartPopup(const PushGiftRecord& record);
    void FillPropTypeCfgList();
    bool IsOnOffer(std::int32_t giftId, double now) const;
    void Unhook();

    std::unique_ptr<PushGiftApi> _api;
    PushGiftModel* _pushGiftModel = nullptr;
    std::int32_t _needStopPopupNum = 0;
    std::deque<PushGiftRecord> _queue;
    // The activation each gift was last queued for.
    bool _isPopupIng = false;
    bool _waitingForFrame = false;
    std::vector<const cfg::PushGiftCfg*> _propTypeCfgList;
    bool _isHasNewGift = false;
    std::vector<std::function<void()>> _callback;
    Common::Subscriptions subscriptions_;
    bool _updateRegistered = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Commerce
