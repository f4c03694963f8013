#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Rules/WingRules.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Item.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Growth/Wings/WingApi.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Growth {

class WingModel;

// What the wing system asks of services outside it; each is the real service
// unless a test replaces it.
struct WingSystemHooks {
    std::function<void(const std::string&)> Toast;
    // Successive toasts from the start height.
    std::function<void(const std::vector<std::string>&, float startHeight)> ToastOneByOne;
    std::function<std::int64_t(std::int32_t itemId)> ItemCount;
    std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties&)> Track;
};

// The wings' rules: wearing and unlocking, the unlock tasks, and the spirits
// with their use limits, sums and texts.
class WingSystem final : public Oru::Core::Architecture::AbstractSystem,
                         public Common::IClearData,
                         public Common::IWingQueries {
public:
    using TaskPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;  // (current, required)

    WingSystem();
    ~WingSystem() override;

    WingSystemHooks Hooks;
    void SetApi(std::unique_ptr<WingApi> api) { _wingApi = std::move(api); }

    void ClearData() override;

    void WearWing(std::int32_t cid, std::function<void(std::int32_t)> callback = {});
    void UnlockWing(std::int32_t cid, std::function<void(std::int32_t)> callback = {});
    bool IsMaxLevel() const;
    // False with no pairs for an id the wing table lacks.
    std::pair<bool, TaskPairs> WingTaskIsUnlock(std::int32_t cid) const;
    bool IsWingRedDot() const override;
    std::int32_t GetSpiritUseMaxCount(std::int32_t spiritId) const;
    bool SpiritIsUse(std::int32_t spiritId) const;
    void UseSpirit(std::int32_t spiritId);
    void QuickSpirit();
    std::pair<cfg::Role::AttrType, std::int64_t> GetSpiritAttr(std::int32_t spiritId) const;
    std::vector<std::pair<cfg::Role::AttrType, std::int64_t>> GetAllSpiritAttr() const override;
    // The attribute's name, "+" and the value of `count` uses.
    std::string GetAttrShowTxt(std::int32_t spiritId, std::int64_t count) const;
    // (name, value text of the uses so far).
    std::pair<std::string, std::string> GetSpiritAttrByShow(std::int32_t spiritId) const;
    bool SpiritRedDot() const override;
    const cfg::WingCfg* GetWearWingCfg() const override;

protected:
    void OnInit() override;

private:
    // What the unlock tasks count, read from the features that own it.
    cfg::Rules::WingProgress Progress() const;
    std::string ValueText(const cfg::WingSpiritItemCfg& spirit, std::int64_t count) const;
    void Release();

    WingModel* _wingModel = nullptr;
    std::unique_ptr<WingApi> _wingApi;
    // The spirit items' count listeners, by flag.
    std::vector<std::pair<std::string, Common::ItemHasEvent::ValueListener>> _spiritListeners;
};

}  // namespace App::Runtime::Growth
