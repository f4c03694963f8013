#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Equipment/EquipApi.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Equipment {

// What the item tip is opened with.
struct EquipTipRequest {
    std::int32_t Cid = 0;
    std::int32_t CStep = 0;
    std::int32_t CSuitType = 0;
    bool IsCompare = false;
    bool IsShowCfgItem = false;
    bool IsShowFunction1 = false;
    bool IsShowFunction2 = false;
    EquipItemPtr EquipItemData;
    EquipItemPtr CompareData;
};

// What the equipment system asks of services and features outside it. Each
// is set to the real service at construction; tests replace them.
struct EquipSystemHooks {
    std::function<void(const std::string&)> Toast;
    std::function<bool(std::int32_t itemId, std::int64_t num)> IsEnough;
    // The item record's Type; 0 without a record.
    std::function<std::int32_t(std::int32_t itemId)> ItemType;
    // (open, chapter that opens it).
    std::function<std::pair<bool, std::int32_t>(std::int32_t functionId)> UnlockFunctionAndChapter;
    std::function<bool(std::int32_t functionId)> IsUnlockFunction;
    std::function<std::int32_t()> PassHighestChapter;
    std::function<std::int32_t()> EquipStep;
    std::function<std::int32_t()> ShopEquipStep;
    std::function<std::int32_t()> EquipContentLimit;
    std::function<void(const std::string& path, std::int32_t value)> SetRedDot;
    std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties&)> Track;
    std::function<void(const Oru::App::Stats::StatsProperties&)> UserSet;
    std::function<void()> PlayUpgradeSound;
    std::function<void(const EquipTipRequest&)> OpenItemTip;
    std::function<void()> OpenLevelStarTip;
    std::function<void(std::int32_t itemId)> ShowPlainItem;
    // The gold shortage offer.
    std::function<void(std::vector<std::int32_t> itemIds, std::function<void()> done)> PushGiftCheckProp;
    std::function<std::int32_t()> WatchAdGetGoldNum;
    std::function<void(std::int32_t cid)> OpenBuyTreasureToken;
    std::function<void(std::int32_t watchAdType)> ShowWatchAdToast;
    // Adds or takes off the show action of an item type.
    std::function<void(std::int32_t itemType, bool add)> ItemTypeShowAction;
};

// The only writer of the equipment model after the start: checks local
// conditions, sends, and applies each confirmed reply.
class EquipSystem final : public Oru::Core::Architecture::AbstractSystem,
                          public Common::IClearData,
                          public Common::IEquipQueries,
                          public Common::IEquipTips,
                          public Common::IEquipSuitQueries {
public:
    using AttrType = cfg::Role::AttrType;
    using AttrMap = std::vector<std::pair<AttrType, std::int64_t>>;
    using CallBack = std::function<void()>;

    static constexpr std::int32_t EquipSuitCount = 3;
    static constexpr std::int32_t kGoldItemType = 98;
    static constexpr std::int32_t kLevelStarFunctionId = 27;
    static constexpr std::int32_t kResonanceFunctionId = 31;

    EquipSystem();
    ~EquipSystem() override;

    EquipSystemHooks Hooks;
    void SetApi(std::unique_ptr<EquipApi> api) { _equipApi = std::move(api); }

    void ClearData() override;

    // Pushes.
    void OnEquipGenerate(const ::Server::EquipGenerateResponse& o);
    void OnEquipJewelGenerate(const ::Server::EquipJewelGenerateResponse& o);

    std::int32_t EquipStep() const { return Hooks.EquipStep ? Hooks.EquipStep() : 0; }
    std::int32_t ShopEquipStep() const { return Hooks.ShopEquipStep ? Hooks.ShopEquipStep() : 0; }
    void EquipGenerate(std::span<const std::pair<std::int32_t, std::int32_t>> list);
    void EquipWear(std::int64_t uid, std::int32_t SuitIndex, CallBack cb);
    void EquipUnload(std::int64_t uid, std::int32_t SuitIndex, CallBack cb);
    void QuickWearEquip(std::function<void(std::int32_t)> Callback);
    // `Refused` runs when the server keeps the selection, so a selector can show it again.
    void SetSelectEquipSuitIndex(std::int32_t EquipSuitIndex, CallBack Callback, CallBack Refused = nullptr);
    void IsEquipRedDot() override;
    void ShowEquipInfo(std::int32_t id, std::int64_t num, const std::vector<std::int32_t>& Specialid,
                       bool isBeforeGet);
    void ShowEquipItemTipByUid(std::int64_t uid, bool IsCompare, bool IsShowFunction1,
                               bool IsShowFunction2) override;
    std::vector<EquipItemPtr> GetAllEquipItemDataBySort() const;
    bool EquipContentIsMax() const override;
    bool SetSuitIcon(std::int64_t uid, const Vell::Ref<Vell::Image>& image) const override;
    // The developer panel's button: one piece of every Equips row.
    void GenerateEveryEquip();
    static std::string GetEquipPartName(cfg::item::EquipPartType partType);
    // The star text of a part: its row's QualityName and Star, or "无星级".
    static std::string GetStarText(const EquipPartData& part);
    void UpLoadEuqipChange();

    // Upgrades.
    void EquipLevelUp(std::int64_t uid, CallBack cb);
    void EquipQuickLevelUp(std::int64_t uid, CallBack cb);
    bool EquipLevelIsLimit(std::int64_t uid) const;
    static std::int32_t GetEquipLevelLimit(cfg::TypeQuality typeQuality, std::int32_t Step);
    std::span<const cfg::item::Simple> GetEquipLevelUpCostItems(const EquipItemData& piece) const;
    // Whether the bag holds the cost of the piece's next strength level: what
    // both the level-up and the worn slot's arrow go by. An empty cost is free;
    // a level without its cost row is never affordable.
    bool IsLevelUpCostEnough(const EquipItemData& piece) const;
    void EquipLevelStar(cfg::item::EquipPartType partType, std::int32_t Costid, std::function<void(bool)> cb);
    void EquipWash(std::int64_t uid, CallBack cb);
    void GoldGift();
    void EquipEnhance(std::int64_t equipuid, CallBack cb);
    static const cfg::item::Simple* GetEquipEnhanceCost(cfg::TypeQuality typeQuality, std::int32_t Step);
    static std::int32_t GetEquipEnhanceProcess(const EquipItemData& piece);
    static std::pair<std::string, cfg::TypeQuality> GetQualityStepName(const EquipItemData& piece);
    void SetEquipLock(std::int64_t uid, std::function<void(bool)> cb);
    void SetEquipSecondaryAttrLock(std::int64_t uid, std::int32_t attrIndex, CallBack Callback);
    // `done` runs once the server has confirmed and the model no longer holds them.
    void EquipDecomposeEquips(std::span<const std::int64_t> uids, CallBack done = {});
    void OnEquipDecomposeEquips(std::span<const std::int64_t> uids);
    std::vector<cfg::item::Simple> GetEquipDecomposeGainItems(const EquipItemData& piece) const;

    // Resonance and jewels.
    void EquipResonanceLevelUp(CallBack Callback);
    bool IsMaxEquipResonanceLevel() const;
    bool IsEquipResonanceLevelUp() const override;
    void WearEquipJewel(std::int32_t wearIndex, std::int64_t jewelUid, std::int64_t equipUid);
    void UnWearEquipJewel(std::int64_t jewelUid, cfg::item::EquipPartType partType);
    void SynthesisJewel(AttrType JewelAttrType);

    // Totals.
    Common::EquipAttrShare WornShare(
        const std::array<float, Common::kEquipPartCount>& mainBonus) const override;
    // The composed totals' change since the last look.
    std::pair<std::int64_t, std::int64_t> GetValueChange();
    // The same against the totals the caller has just composed.
    std::pair<std::int64_t, std::int64_t> GetValueChange(std::pair<std::int64_t, std::int64_t> totals);
    // In order of first appearance; `IgonreAttrs` types are left out.
    AttrMap GetEquipSuitAttr(std::span<const AttrType> IgonreAttrs = {}) const;
    static const cfg::EquipSuitAttr* GetEquipSuitAttrByCfg(std::int32_t suitCount,
                                                           cfg::EquipSuitType suitType);
    std::int32_t GetWearSuitCount(cfg::EquipSuitType suitType, std::int32_t Step) const;
    float CalcEquipAttr(const EquipItemData& piece) const;
    static std::int64_t GetEquipMainAttrBaseValue(cfg::TypeQuality quality, AttrType attrType,
                                                  std::int32_t Step);
    static float GetEquipSecondaryRatio(cfg::TypeQuality quality, std::int32_t Step);
    std::string GetEquipAttrTypeName(AttrType attrType) const;
    float HangUpGoldSuitPercent() const override;
    void SetSuitIconOfType(std::int32_t suitType, const Vell::Ref<Vell::Image>& image) const override;

protected:
    void OnInit() override;

private:
    // Calls `add(type, value)` for each suit bonus of the selected suit.
    template <class F>
    void ForEachSuitBonus(F&& add) const;
    void LevelUp(bool quick, std::int64_t uid, CallBack cb);
    void AfterWear();
    Oru::App::Stats::StatsProperties PieceProperties(const EquipItemData& piece) const;
    const EquipPartData* PartOf(const EquipItemData& piece) const;
    // The cost row of the piece's next strength level; null when its part or the row is missing.
    const cfg::Equip::EquipStrengthCostCfg* LevelUpCostRow(const EquipItemData& piece) const;

    std::unique_ptr<EquipApi> _equipApi;
    EquipModel* _equipModel = nullptr;
    std::int64_t _attack = 0;
    std::int64_t _hp = 0;
    Common::Subscriptions subscriptions_;
    // Shared with the callbacks, so a reply after the system is gone does nothing.
    std::shared_ptr<EquipSystem*> _alive;
    // The worn suit as the power rules read it, refilled in place on every
    // share: the totals ask for it several times a screen.
    mutable std::vector<cfg::Rules::SuitPiece> _wornScratch;
};

}  // namespace App::Runtime::Equipment
