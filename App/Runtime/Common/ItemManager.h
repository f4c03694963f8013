#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/App/Net/ApiBase.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/Singleton/Singleton.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Common {

// Sent on the global bus once an UpdateItemData push has been applied.
struct UpdateItemDataEvent {};
// Sent on the global bus for each tracked change of a count, before the bag
// holds the new count.
struct ChangeItemDataCountEvent {
    ItemData itemData;
    bool IsAdd = false;
    std::int64_t OffsetCount = 0;
};

// The item endpoint: no operations of its own.
class ItemApi : public Oru::App::ApiBase {};

// The flag strings under which currencies are published.
namespace ItemFlag {
inline constexpr const char* Soul = "Soul";
inline constexpr const char* Gold = "Gold";
inline constexpr const char* GemEssence = "GemEssence";
inline constexpr const char* CollegeBadge = "CollegeBadge";
inline constexpr const char* Stick = "Stick";
inline constexpr const char* Energy = "Energy";
inline constexpr const char* FairyStone = "FairyStone";
inline constexpr const char* VipExp = "VipExp";
inline constexpr const char* XuanYuan = "XuanYuan";
inline constexpr const char* ChiYang = "ChiYang";
inline constexpr const char* WishCheats = "WishCheats";
inline constexpr const char* WishPet = "WishPet";
inline constexpr const char* ArtifactDebris = "ArtifactDebris";
inline constexpr const char* ArtifactdungeonShopItem = "ArtifactdungeonShopItem";
inline constexpr const char* JLMedicine = "JLMedicine";
inline constexpr const char* PhoenixFire = "PhoenixFire";
inline constexpr const char* TreasureToken = "TreasureToken";
inline constexpr const char* GoldGuaJi = "GoldGuaJi";
inline constexpr const char* SignLuckyItem = "SignLuckyItem";
inline constexpr const char* ChallengeToken = "ChallengeToken";
inline constexpr const char* TrialReel = "TrialReel";
inline constexpr const char* CharteredBook = "CharteredBook";
}  // namespace ItemFlag

// What the bag opens and reads from features that are not part of it.
struct ItemBagHooks {
    // The shared reward popup, with the callback handed to it.
    std::function<void(std::shared_ptr<const ::Server::CommonReward>, std::function<void()>)> openRewardPopup;
    // The item tips popup; cfg is never null.
    std::function<void(const cfg::Items::ItemCfg&)> openItemTips;
    // The chapter's idle gold gain per second.
    std::function<std::int64_t()> hangUpGoldGainAndAdd;
};

// The client's copy of the player's items and currencies: every count is the
// absolute value the server last sent.
class ItemManager final : public Oru::Singleton::Singleton<ItemManager>,
                          public IClearData,
                          public Oru::Core::Architecture::IController {
public:
    using ShowAction = Oru::Core::Action<std::int32_t, std::int64_t, const std::vector<std::int32_t>&, bool>;
    using ValueListener = ItemHasEvent::ValueListener;

    void OnSingletonInit() override;
    Oru::Core::Architecture::IArchitecture* GetArchitecture() const override;

    Vell::Task<void> Startup();
    void ClearData() override;

    Item* GetItem(std::int32_t id) const;
    Item* GetItemByFlag(const std::string& flag) const;
    ItemHasEvent* GetItemHasEventByFlag(const std::string& flag) const;
    std::int64_t GetItemCount(std::int32_t id) const;
    bool IsEnough(std::int32_t id, std::int64_t num, bool isPushCheck = false) const;
    bool IsEnough(const std::string& flag, std::int64_t num) const;
    const cfg::Items::ItemCfg* GetItemCfg(std::int32_t id) const;
    std::vector<const cfg::Items::ItemCfg*> GetItemCfgListByType(std::int32_t type) const;
    std::vector<const cfg::Items::ItemCfg*> GetItemCfgListByTypeAndQuality(std::int32_t type,
                                                                           cfg::TypeQuality quality) const;
    std::int64_t GetSpecialTypeNumBySimple(const cfg::item::Simple& item) const;

    void RegisterOnValueChanged(const std::string& flag, ValueListener cb);
    void RegisterOnValueChangedWithInitValue(const std::string& flag, ValueListener cb);
    void UnRegisterOnValueChanged(const std::string& flag, const ValueListener& cb);

    void ShowItem(std::int32_t id, std::int32_t type, const std::vector<std::int32_t>& specialIds,
                  std::int64_t num, bool isGetBefore);
    void ShowItem(std::int32_t id, std::int64_t num);
    void ShowItem(const cfg::Items::ItemCfg* cfg, std::int64_t num);
    void RegisterItemTypeShowAction(std::int32_t type, ShowAction action);
    void UnRegisterItemTypeShowAction(std::int32_t type, const ShowAction& action);
    void AddRewardCallBack(std::function<void()> callback);

    // The pushes, as the transport delivers them.
    void OnItemInfoDataList(const ::Server::GetItemInfoDataListResponse& msg);
    void OnUpdateItemData(const ::Server::UpdateItemData& msg);
    void OnCommonReward(std::shared_ptr<const ::Server::CommonReward> msg);

    bool Init = false;
    ItemBagHooks hooks;

private:
    friend class Oru::Singleton::SingletonCreator;
    ItemManager() = default;

    void Apply(const google::protobuf::RepeatedPtrField<::App::ItemInfoData>& list);
    std::shared_ptr<Item> Create(const ItemData& data) const;
    void OpenTips(const cfg::Items::ItemCfg* cfg) const;

    std::unordered_map<std::int32_t, std::shared_ptr<Item>> itemMap_;
    std::unordered_map<std::string, std::shared_ptr<Item>> flagMap_;
    std::map<std::int32_t,
             Oru::Core::CallbackList<std::int32_t, std::int64_t, const std::vector<std::int32_t>&, bool>>
        showActions_;
    std::vector<std::function<void()>> pendingRewardCallbacks_;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subscriptions_;
    std::unique_ptr<ItemApi> itemApi_;
};

}  // namespace App::Runtime::Common
