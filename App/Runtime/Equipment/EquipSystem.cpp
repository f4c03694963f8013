#include "App/Runtime/Equipment/EquipSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/CurrentPrivilege.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "App/Runtime/Equipment/Views/EquipItemTipView.h"
#include "App/Runtime/Equipment/Views/EquipLevelStarView.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Equipment {

namespace {

using cfg::item::EquipPartType;
using cfg::Role::AttrType;
using Common::CheckEquipRedDot;
using Common::EquipResonanceRedDotEvent;
using Oru::App::ReplyPtr;
using Oru::App::Stats::StatsProperties;

constexpr std::array<EquipPartType, 6> kParts = {EquipPartType::PartOne,   EquipPartType::PartTwo,
                                                 EquipPartType::PartThree, EquipPartType::PartFour,
                                                 EquipPartType::PartFive,  EquipPartType::PartSix};
// A suit has one entry per part; more (sets or lines) come only from damaged data.
constexpr std::size_t kMaxSuitSets = 16;

template <class T>
const T* Source() {
    return GameArchitecture::Interface().GetUtility<T>();
}

std::string PartDotPath(EquipPartType part) {
    using Common::RedDotSystem;
    switch (part) {
        case EquipPartType::PartOne:
            return RedDotSystem::EquipWeapion();
        case EquipPartType::PartTwo:
            return RedDotSystem::EquipHat();
        case EquipPartType::PartThree:
            return RedDotSystem::EquipSash();
        case EquipPartType::PartFour:
            return RedDotSystem::EquipClothes();
        case EquipPartType::PartFive:
            return RedDotSystem::EquipRing();
        case EquipPartType::PartSix:
            return RedDotSystem::EquipShoes();
    }
    return {};
}

EquipSystemHooks RealHooks(EquipSystem* self) {
    EquipSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    h.IsEnough = [](std::int32_t id, std::int64_t num) {
        const auto items = Common::ItemManager::Instance();
        return items != nullptr && items->IsEnough(id, num);
    };
    h.ItemType = [](std::int32_t id) {
        const cfg::Tables* t = EquipTables();
        const auto* row = t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
        return row ? row->Type : 0;
    };
    h.UnlockFunctionAndChapter = [](std::int32_t id) {
        return Common::StaticHelper::IsUnlockFunctionAndUnChapter(id);
    };
    h.IsUnlockFunction = [](std::int32_t id) { return Common::StaticHelper::IsUnlockFunction(id); };
    h.PassHighestChapter = [] {
        const auto* chapters = Source<Common::IChapterQueries>();
        return chapters ? chapters->PassHighestChapter() : 0;
    };
    h.EquipStep = [h] {
        const cfg::Tables* t = EquipTables();
        const auto* row = t && t->Chapters() ? t->Chapters()->GetOrDefault(h.PassHighestChapter()) : nullptr;
        return row ? row->EquipStep : 0;
    };
    // The elite chapters' progress is not readable here yet; their first row stands in.
    h.ShopEquipStep = [] {
        const cfg::Tables* t = EquipTables();
        return t && t->EliteChapter() && !t->EliteChapter()->DataList().empty()
                   ? t->EliteChapter()->DataList().front()->ShopEquipStep
                   : 0;
    };
    h.EquipContentLimit = [] {
        // Before the privilege feature answers, the starting level's row holds the limit.
        const auto* privilege = Source<Common::IPrivilegeQueries>();
        const cfg::Shop::PrivilegeCfg* row =
            privilege ? privilege->CurPrivilegeCfg() : Common::CurrentPrivilege::Get().CurPrivilegeCfg;
        return row ? row->EquipContentLimit : std::numeric_limits<std::int32_t>::max();
    };
    h.SetRedDot = [](const std::string& path, std::int32_t value) {
        Common::RedDotSystem::SentRedDot(path, value != 0);
    };
    h.Track = [](const std::string& name, const StatsProperties& props) { Common::Track(name, &props); };
    h.UserSet = [](const StatsProperties& props) { Common::UserSet(props); };
    h.PlayUpgradeSound = [] {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio->PlayOneShot(Common::AudioPathHelper::UpgradeFX, Oru::Core::Audio::AudioLoadType::AA)
                .Forget();
    };
    h.OpenItemTip = [](const EquipTipRequest& r) { EquipItemTipView::Open(r); };
    h.OpenLevelStarTip = [] { EquipLevelStarTipView::Open(); };
    h.ShowPlainItem = [](std::int32_t id) {
        if (const auto items = Common::ItemManager::Instance()) items->ShowItem(id, std::int64_t{1});
    };
    h.PushGiftCheckProp = [](std::vector<std::int32_t>, std::function<void()> done) { done(); };
    h.WatchAdGetGoldNum = [] {
        const auto* ads = Source<Common::IShopAdOffers>();
        return ads ? ads->GetWatchAdNumByType(2) : 0;
    };
    h.OpenBuyTreasureToken = [](std::int32_t cid) {
        Vell::Log::Info(fmt::format("equipment: the treasure-token offer {} is not registered", cid));
    };
    h.ShowWatchAdToast = [](std::int32_t type) {
        if (auto* ads = GameArchitecture::Interface().GetUtility<Common::IShopAdOffers>())
            ads->ShowWatchAdToast(type);
    };
    // Taken off from the bag it was put on, which may be gone by then; never
    // from one made anew for that.
    h.ItemTypeShowAction = [self, bag = std::make_shared<std::weak_ptr<Common::ItemManager>>()](
                               std::int32_t type, bool add) {
        const auto items = add ? Common::ItemManager::Instance() : bag->lock();
        if (items == nullptr) return;
        *bag = items;
        const Common::ItemManager::ShowAction action(self, &EquipSystem::ShowEquipInfo);
        if (add)
            items->RegisterItemTypeShowAction(type, action);
        else
            items->UnRegisterItemTypeShowAction(type, action);
    };
    return h;
}

constexpr std::array<std::int32_t, 3> kShowTypes = {6, 14, 13};

}  // namespace

const char* TypeQualityName(cfg::TypeQuality q) {
    static constexpr std::array<const char*, 14> kNames = {"N",   "R",   "SR",  "SSR", "UR",  "UR2", "UR3",
                                                           "UR4", "UR5", "UR6", "UR7", "UR8", "UR9", ""};
    const auto i = static_cast<std::size_t>(q);
    return i < kNames.size() ? kNames[i] : "";
}

EquipSystem::EquipSystem()
    : Hooks(RealHooks(this)),
      _equipApi(std::make_unique<EquipApi>()),
      _alive(std::make_shared<EquipSystem*>(this)) {}

EquipSystem::~EquipSystem() {
    *_alive = nullptr;
    // The bag must not keep calling a system that is gone.
    for (const std::int32_t type : kShowTypes)
        if (Hooks.ItemTypeShowAction) Hooks.ItemTypeShowAction(type, false);
}

void EquipSystem::OnInit() {
    _equipModel = GetModel<EquipModel>();
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::EquipGenerateResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto* o = dynamic_cast<const ::Server::EquipGenerateResponse*>(msg.get()))
                OnEquipGenerate(*o);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::EquipJewelGenerateResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto* o = dynamic_cast<const ::Server::EquipJewelGenerateResponse*>(msg.get()))
                OnEquipJewelGenerate(*o);
        }));
    for (const std::int32_t type : kShowTypes)
        if (Hooks.ItemTypeShowAction) Hooks.ItemTypeShowAction(type, true);
    if (_equipModel != nullptr)
        if (const auto data =
                Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetPlayerEquipDataResponse>()) {
            _equipModel->InitPlayerEquipData(*data);
            SendEvent(CheckEquipRedDot{});
            SendEvent(EquipResonanceRedDotEvent{});
        }
    std::tie(_attack, _hp) = GetFinalAttrValue();
}

void EquipSystem::ClearData() {
    subscriptions_.Clear();
    for (const std::int32_t type : kShowTypes)
        if (Hooks.ItemTypeShowAction) Hooks.ItemTypeShowAction(type, false);
    // The next account must not see this one's pieces.
    if (_equipModel != nullptr) _equipModel->ClearPlayerData();
}

void EquipSystem::OnEquipGenerate(const ::Server::EquipGenerateResponse& o) {
    if (_equipModel == nullptr) return;
    _equipModel->GenerateEquipItemDatas(o.equipdatas());
    SendEvent(EquipAddEvent{});
    SendEvent(CheckEquipRedDot{});
}

void EquipSystem::OnEquipJewelGenerate(const ::Server::EquipJewelGenerateResponse& o) {
    if (_equipModel != nullptr) _equipModel->GenerateEquipJewelDatas(o.equipjewelinfodatas());
}

void EquipSystem::EquipGenerate(std::span<const std::pair<std::int32_t, std::int32_t>> list) {
    if (list.empty()) return;
    _equipApi->EquipGenerate(list, [](const ReplyPtr&) {});
}

// ---- wearing and suits ----

void EquipSystem::AfterWear() {
    SendEvent(EquipWearEvent{});
    SendEvent(CheckEquipRedDot{});
    SendEvent(EquipResonanceRedDotEvent{});
    UpLoadEuqipChange();
}

void EquipSystem::EquipWear(std::int64_t uid, std::int32_t SuitIndex, CallBack cb) {
    if (SuitIndex < 0 || SuitIndex >= EquipSuitCount || _equipModel == nullptr) return;
    const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
    const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    _equipApi->EquipWear(uid, cfg->PartType, SuitIndex,
                         [alive = _alive, uid, SuitIndex, cb](const ReplyPtr& reply) {
                             EquipSystem* self = *alive;
                             if (self == nullptr || !Common::Succeeded(reply)) return;
                             const EquipItemPtr worn = self->_equipModel->GetEquipItemData(uid);
                             if (!worn) return;
                             self->_equipModel->SetEquipSuit(SuitIndex, uid, true);
                             if (cb) cb();
                             self->AfterWear();
                         });
}

void EquipSystem::EquipUnload(std::int64_t uid, std::int32_t SuitIndex, CallBack cb) {
    if (SuitIndex < 0 || SuitIndex >= EquipSuitCount || _equipModel == nullptr) return;
    const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
    const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    _equipApi->EquipUnload(uid, cfg->PartType, SuitIndex,
                           [alive = _alive, uid, SuitIndex, cb](const ReplyPtr& reply) {
                               EquipSystem* self = *alive;
                               if (self == nullptr || !Common::Succeeded(reply)) return;
                               self->_equipModel->SetEquipSuit(SuitIndex, uid, false);
                               if (cb) cb();
                               self->SendEvent(EquipUnloadEvent{});
                               self->SendEvent(CheckEquipRedDot{});
                               self->SendEvent(EquipResonanceRedDotEvent{});
                               self->UpLoadEuqipChange();
                           });
}

void EquipSystem::QuickWearEquip(std::function<void(std::int32_t)> Callback) {
    if (_equipModel == nullptr) return;
    if (_equipModel->GetEquipCountByBag() < 1) {
        if (Callback) Callback(-1);
        return;
    }
    const auto suit = _equipModel->GetSelectEquipSuit();
    const auto& pieces = _equipModel->GetAllEquipData();
    auto freeOfPart = [&](EquipPartType part) {
        return std::find_if(pieces.begin(), pieces.end(), [&](const EquipItemPtr& p) {
            const auto* cfg = p->GetCfg();
            return !p->IsWear && cfg != nullptr && cfg->PartType == part;
        });
    };
    bool better = false;
    for (const EquipPartType part : kParts) {
        const auto worn = suit ? suit->find(static_cast<std::int32_t>(part))
                               : std::map<std::int32_t, EquipItemPtr>::const_iterator();
        if (suit && worn != suit->end()) {
            const float score = CalcEquipAttr(*worn->second);
            for (const EquipItemPtr& p : pieces) {
                const auto* cfg = p->GetCfg();
                if (!p->IsWear && cfg != nullptr && cfg->PartType == part && CalcEquipAttr(*p) > score)
                    better = true;
            }
            continue;
        }
        if (freeOfPart(part) != pieces.end()) {
            better = true;
            break;
        }
    }
    if (!better) {
        if (Callback) Callback(0);
        return;
    }
    _equipApi->QuickWearEquip([alive = _alive, Callback](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const auto& entries = reply->quickwearequipresponse().equipsuitdatas();
        for (const ::App::EquipSuitInfoData& entry : entries)
            self->_equipModel->SetEquipSuit(entry.suitindex(), entry.equipuid(), true);
        if (Callback) Callback(entries.empty() ? 0 : 1);
        self->AfterWear();
    });
}

void EquipSystem::SetSelectEquipSuitIndex(std::int32_t EquipSuitIndex, CallBack Callback) {
    if (_equipModel == nullptr || EquipSuitIndex < 0 || EquipSuitIndex >= EquipSuitCount ||
        EquipSuitIndex == _equipModel->SelectEquipSuitIndex)
        return;
    _equipApi->EquipSetSuitIndex(EquipSuitIndex, [alive = _alive, Callback](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const std::int32_t index = reply->equipsetsuitindexresponse().suitindex();
        if (index < 0 || index >= EquipSuitCount) {
            Vell::Log::Warning(
                fmt::format("EquipSystem: the server selected suit {}; the selection stays", index));
            return;
        }
        self->_equipModel->SetSelectEquipSuitIndex(index);
        if (Callback) Callback();
        self->SendEvent(EquipSelectEquipSuitIndexEvent{});
        self->SendEvent(CheckEquipRedDot{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        self->UpLoadEuqipChange();
    });
}

void EquipSystem::IsEquipRedDot() {
    if (_equipModel == nullptr || !Hooks.SetRedDot) return;
    const auto suit = _equipModel->GetSelectEquipSuit();
    const auto& pieces = _equipModel->GetAllEquipData();
    for (const EquipPartType part : kParts) {
        std::int32_t value = 0;
        if (!(suit && suit->contains(static_cast<std::int32_t>(part))))
            value = std::any_of(pieces.begin(), pieces.end(),
                                [part](const EquipItemPtr& p) {
                                    const auto* cfg = p->GetCfg();
                                    return !p->IsWear && cfg != nullptr && cfg->PartType == part;
                                })
                        ? 1
                        : 0;
        Hooks.SetRedDot(PartDotPath(part), value);
    }
}

void EquipSystem::ShowEquipInfo(std::int32_t id, std::int64_t, const std::vector<std::int32_t>& Specialid,
                                bool) {
    const cfg::Tables* t = EquipTables();
    if (t == nullptr || t->Equips() == nullptr) return;
    EquipTipRequest param;
    if (Specialid.empty()) {
        const auto* row = t->Equips()->GetOrDefault(id);
        if (row == nullptr) {
            if (Hooks.ShowPlainItem) Hooks.ShowPlainItem(id);
            return;
        }
        param.Cid = id;
        param.CStep = row->Step;
        param.CSuitType = 0;
    } else {
        std::int32_t step = 0;
        if (const auto* row = t->Equips()->GetOrDefault(id)) {
            step = row->Step;
        } else {
            const auto* pool =
                t->EquipQualityPartPool() ? t->EquipQualityPartPool()->GetOrDefault(id) : nullptr;
            if (pool == nullptr) return;
            const cfg::Equip::EquipItemCfg* stand = nullptr;
            for (const auto* r : t->Equips()->DataList())
                if (r->Quality == pool->RandomItemQuality && r->PartType == pool->PartType) {
                    stand = r;
                    break;
                }
            if (stand == nullptr) return;
            id = stand->ID;
        }
        std::int32_t suit = 0;
        for (std::size_t i = 0; i + 1 < Specialid.size(); i += 2) {
            const std::int32_t key = Specialid[i];
            const std::int32_t value = Specialid[i + 1];
            if (key == 3) {
                step = value;
            } else if (key == 2) {
                suit = value;
                if (step == 0) step = EquipStep();
            } else if (key == 1) {
                step += EquipStep();
            }
        }
        param.Cid = id;
        param.CStep = step;
        param.CSuitType = suit;
    }
    param.IsCompare = true;
    param.IsShowCfgItem = true;
    if (const auto* row = t->Equips()->GetOrDefault(param.Cid)) {
        const auto suit = _equipModel ? _equipModel->GetSelectEquipSuit() : std::nullopt;
        if (suit)
            if (const auto it = suit->find(static_cast<std::int32_t>(row->PartType)); it != suit->end())
                param.EquipItemData = it->second;
    }
    if (Hooks.OpenItemTip) Hooks.OpenItemTip(param);
}

void EquipSystem::ShowEquipItemTipByUid(std::int64_t uid, bool IsCompare, bool IsShowFunction1,
                                        bool IsShowFunction2) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece) return;
    EquipTipRequest param;
    if (IsCompare) {
        param.CompareData = piece;
        const auto* cfg = piece->GetCfg();
        const auto suit = _equipModel->GetSelectEquipSuit();
        if (cfg && suit)
            if (const auto it = suit->find(static_cast<std::int32_t>(cfg->PartType)); it != suit->end())
                param.EquipItemData = it->second;
    } else {
        param.EquipItemData = piece;
    }
    param.Cid = piece->Cid;
    param.IsCompare = IsCompare;
    param.IsShowFunction1 = IsShowFunction1;
    param.IsShowFunction2 = IsShowFunction2;
    if (Hooks.OpenItemTip) Hooks.OpenItemTip(param);
}

std::vector<EquipItemPtr> EquipSystem::GetAllEquipItemDataBySort() const {
    if (_equipModel == nullptr) return {};
    std::vector<EquipItemPtr> sorted = _equipModel->GetAllEquipData();
    auto key = [](const EquipItemPtr& p) {
        const auto* cfg = p->GetCfg();
        return std::tuple(cfg ? cfg->Step : 0, cfg ? static_cast<int>(cfg->Quality) : 0, p->Cid, p->Uid);
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const EquipItemPtr& a, const EquipItemPtr& b) { return key(a) > key(b); });
    return sorted;
}

bool EquipSystem::EquipContentIsMax() const {
    const std::int32_t limit = Hooks.EquipContentLimit ? Hooks.EquipContentLimit() : 0;
    return _equipModel != nullptr && _equipModel->GetEquipCountByBag() >= limit;
}

bool EquipSystem::SetSuitIcon(std::int64_t uid, const Vell::Ref<Vell::Image>& image) const {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece || piece->SuitType == cfg::EquipSuitType::None) return false;
    piece->SetSuitIcon(image);
    return true;
}

void EquipSystem::GenerateEveryEquip() {
    const cfg::Tables* t = EquipTables();
    if (t == nullptr || t->Equips() == nullptr) return;
    std::vector<std::pair<std::int32_t, std::int32_t>> list;
    for (const auto* row : t->Equips()->DataList()) list.emplace_back(row->ID, 1);
    EquipGenerate(list);
    SendEvent(EquipAddEvent{});
}

std::string EquipSystem::GetEquipPartName(EquipPartType partType) {
    switch (partType) {
        case EquipPartType::PartOne:
            return "武器";
        case EquipPartType::PartTwo:
            return "头盔";
        case EquipPartType::PartThree:
            return "腰带";
        case EquipPartType::PartFour:
            return "衣服";
        case EquipPartType::PartFive:
            return "饰品";
        case EquipPartType::PartSix:
            return "鞋子";
    }
    return {};
}

std::string EquipSystem::GetStarText(const EquipPartData& part) {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipLevelStar() ? t->EquipLevelStar()->GetOrDefault(part.AwakeLevel) : nullptr;
    return row ? fmt::format("{0}{1}", row->QualityName.view(), row->Star) : std::string("无星级");
}

void EquipSystem::UpLoadEuqipChange() {
    if (!Hooks.UserSet || _equipModel == nullptr) return;
    StatsProperties props;
    const EquipModel::Suit* suit = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex);
    if (suit == nullptr) {
        props.Add("equipment", std::monostate{});
    } else {
        std::vector<std::string> lines;
        for (const auto& [partType, uid] : *suit) {
            const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
            const auto* cfg = piece ? piece->GetCfg() : nullptr;
            const EquipPartData* part = cfg ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
            if (part == nullptr) continue;
            lines.push_back(fmt::format("type:{0},detail:[{1},{2},{3},{4}]", GetEquipPartName(cfg->PartType),
                                        part->StrengthLevel, TypeQualityName(cfg->Quality), cfg->Step,
                                        GetStarText(*part)));
        }
        props.Add("equipment", std::move(lines));
    }
    Hooks.UserSet(props);
}

// ---- upgrades ----

const EquipPartData* EquipSystem::PartOf(const EquipItemData& piece) const {
    const auto* cfg = piece.GetCfg();
    return cfg && _equipModel ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
}

StatsProperties EquipSystem::PieceProperties(const EquipItemData& piece) const {
    StatsProperties props;
    const auto* cfg = piece.GetCfg();
    const EquipPartData* part = PartOf(piece);
    if (cfg == nullptr || part == nullptr) return props;
    props.Add("type", GetEquipPartName(cfg->PartType));
    props.Add("level", std::to_string(part->StrengthLevel));
    props.Add("tier", std::to_string(cfg->Step));
    props.Add("quality", fmt::format("品质：{0},品质进度：{1}", TypeQualityName(cfg->Quality),
                                     GetEquipEnhanceProcess(piece)));
    props.Add("star", GetStarText(*part));
    return props;
}

std::int32_t EquipSystem::GetEquipLevelLimit(cfg::TypeQuality typeQuality, std::int32_t Step) {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipStrengthLimit() ? t->EquipStrengthLimit()->GetOrDefault(Step) : nullptr;
    if (row == nullptr) return 0;
    switch (typeQuality) {
        case cfg::TypeQuality::N:
            return row->GreenStrengthLimitLevel;
        case cfg::TypeQuality::R:
            return row->BlueStrengthLimitLevel;
        case cfg::TypeQuality::SR:
            return row->PurpleStrengthLimitLevel;
        case cfg::TypeQuality::SSR:
            return row->OrangeStrengthLimitLevel;
        case cfg::TypeQuality::UR:
            return row->RedStrengthLimitLevel;
        default:
            return 0;
    }
}

bool EquipSystem::EquipLevelIsLimit(std::int64_t uid) const {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    const EquipPartData* part = piece ? PartOf(*piece) : nullptr;
    // A piece without its rows cannot be strengthened: it reads as at its limit.
    if (cfg == nullptr || part == nullptr) return true;
    return part->StrengthLevel >= GetEquipLevelLimit(cfg->Quality, cfg->Step);
}

const cfg::Equip::EquipStrengthCostCfg* EquipSystem::LevelUpCostRow(const EquipItemData& piece) const {
    const EquipPartData* part = PartOf(piece);
    const cfg::Tables* t = EquipTables();
    if (part == nullptr || t == nullptr || t->EquipStrengthCost() == nullptr) return nullptr;
    const std::int32_t level = std::min(_equipModel->EquipStrengthLevel, part->StrengthLevel + 1);
    return t->EquipStrengthCost()->GetOrDefault(level);
}

std::span<const cfg::item::Simple> EquipSystem::GetEquipLevelUpCostItems(const EquipItemData& piece) const {
    const auto* row = LevelUpCostRow(piece);
    if (row == nullptr) return {};
    return {row->StrengthCost.data(), row->StrengthCost.size()};
}

bool EquipSystem::IsLevelUpCostEnough(const EquipItemData& piece) const {
    const auto* row = LevelUpCostRow(piece);
    if (row == nullptr || !Hooks.IsEnough) return false;
    return std::all_of(row->StrengthCost.begin(), row->StrengthCost.end(),
                       [this](const cfg::item::Simple& c) { return Hooks.IsEnough(c.Id, c.Num); });
}

void EquipSystem::EquipLevelUp(std::int64_t uid, CallBack cb) {
    LevelUp(false, uid, std::move(cb));
}

void EquipSystem::EquipQuickLevelUp(std::int64_t uid, CallBack cb) {
    LevelUp(true, uid, std::move(cb));
}

void EquipSystem::LevelUp(bool quick, std::int64_t uid, CallBack cb) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece) return;
    if (EquipLevelIsLimit(uid)) {
        Hooks.Toast("装备已达最大等级!");
        return;
    }
    if (!IsLevelUpCostEnough(*piece)) {
        Hooks.Toast("道具不足！");
        GoldGift();
        return;
    }
    auto onReply = [alive = _alive, uid, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const EquipItemPtr p = self->_equipModel->GetEquipItemData(uid);
        const auto* cfg = p ? p->GetCfg() : nullptr;
        EquipPartData* part = cfg ? self->_equipModel->GetEquipPartData(cfg->PartType) : nullptr;
        if (part == nullptr) return;
        part->StrengthLevel = std::max(reply->equiplevelupresponse().level(), 0);
        if (cb) cb();
        self->SendEvent(EquipLevelUpEvent{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        if (self->Hooks.PlayUpgradeSound) self->Hooks.PlayUpgradeSound();
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        if (self->Hooks.Track) self->Hooks.Track("equip_levelup", self->PieceProperties(*p));
        self->UpLoadEuqipChange();
    };
    if (quick)
        _equipApi->EquipQuickLevelUp(uid, std::move(onReply));
    else
        _equipApi->EquipLevelUp(uid, std::move(onReply));
}

void EquipSystem::EquipLevelStar(EquipPartType partType, std::int32_t Costid, std::function<void(bool)> cb) {
    const EquipPartData* part = _equipModel ? _equipModel->GetEquipPartData(partType) : nullptr;
    if (part == nullptr) return;
    if (part->AwakeLevel >= _equipModel->GetLevelStarLimit()) {
        if (Hooks.OpenLevelStarTip) Hooks.OpenLevelStarTip();
        return;
    }
    const auto [open, chapter] = Hooks.UnlockFunctionAndChapter(kLevelStarFunctionId);
    if (!open) {
        Hooks.Toast(fmt::format("通关第{0}章解锁升星功能!", chapter));
        return;
    }
    const cfg::Tables* t = EquipTables();
    const std::int32_t highest = t && t->EquipLevelStar() && !t->EquipLevelStar()->DataList().empty()
                                     ? t->EquipLevelStar()->DataList().back()->AwakeLevel
                                     : 0;
    if (part->AwakeLevel >= highest) {
        Hooks.Toast("升星等级已达上限!");
        return;
    }
    if (t->EquipLevelStarItemEnhanceRatio() == nullptr ||
        t->EquipLevelStarItemEnhanceRatio()->GetOrDefault(Costid) == nullptr) {
        Hooks.Toast("升星消耗道具错误!");
        return;
    }
    if (!Hooks.IsEnough(Costid, 1)) {
        Hooks.Toast("升星道具不足!");
        return;
    }
    _equipApi->EquipLevelStar(partType, Costid, [alive = _alive, partType, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const ::Server::EquipLevelStarResponse& r = reply->equiplevelstarresponse();
        self->_equipModel->EquipLevelStar(r);
        const bool ok = r.ehanceratio() == 0;
        if (cb) cb(ok);
        self->SendEvent(EquipLevelStarEvent{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        const auto suit = self->_equipModel->GetSelectEquipSuit();
        if (!suit) return;
        const auto it = suit->find(static_cast<std::int32_t>(partType));
        if (it == suit->end()) return;
        if (self->Hooks.Track) {
            StatsProperties props = self->PieceProperties(*it->second);
            props.Add("result", ok);
            self->Hooks.Track("equip_ascend", props);
        }
        self->UpLoadEuqipChange();
    });
}

void EquipSystem::EquipWash(std::int64_t uid, CallBack cb) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    const std::int32_t unlocked = piece->GetSecondaryAttrUnLockCount();
    if (unlocked < 1) {
        Hooks.Toast("未选择洗练词条！");
        return;
    }
    const auto f = static_cast<std::int64_t>(piece->SecondAttrs.size()) - unlocked + 1;
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipWashCost() ? t->EquipWashCost()->GetOrDefault(cfg->Step) : nullptr;
    if (row == nullptr) {
        Vell::Log::Warning(fmt::format("EquipSystem: step {} has no wash cost; nothing was sent", cfg->Step));
        return;
    }
    for (const cfg::item::Simple& c : row->CostItem)
        if (!Hooks.IsEnough(c.Id, c.Num * f)) {
            Hooks.Toast("道具不足！");
            if (Hooks.ItemType && Hooks.ItemType(c.Id) == kGoldItemType) GoldGift();
            return;
        }
    _equipApi->EquipWash(uid, [alive = _alive, uid, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const EquipItemPtr p = self->_equipModel->GetEquipItemData(uid);
        if (!p) return;
        p->UpdateSecondary(reply->equipwashresponse().attr());
        if (cb) cb();
        self->SendEvent(EquipWashEvent{});
        self->SendEvent(EquipResonanceRedDotEvent{});
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        if (self->Hooks.Track) self->Hooks.Track("equip_refine", self->PieceProperties(*p));
        self->UpLoadEuqipChange();
    });
}

void EquipSystem::GoldGift() {
    if (!Hooks.PushGiftCheckProp) return;
    Hooks.PushGiftCheckProp({kGoldItemId}, [alive = _alive] {
        EquipSystem* self = *alive;
        if (self == nullptr) return;
        const std::int32_t left = self->Hooks.WatchAdGetGoldNum ? self->Hooks.WatchAdGetGoldNum() : 0;
        if (left < 1) {
            if (self->Hooks.OpenBuyTreasureToken) self->Hooks.OpenBuyTreasureToken(11010);
        } else if (self->Hooks.ShowWatchAdToast) {
            self->Hooks.ShowWatchAdToast(2);
        }
    });
}

const cfg::item::Simple* EquipSystem::GetEquipEnhanceCost(cfg::TypeQuality typeQuality, std::int32_t Step) {
    const cfg::Tables* t = EquipTables();
    const auto* row = t && t->EquipEnhanceCost() ? t->EquipEnhanceCost()->GetOrDefault(Step) : nullptr;
    if (row == nullptr) return nullptr;
    switch (typeQuality) {
        case cfg::TypeQuality::N:
            return &row->GreenEnhanceCost;
        case cfg::TypeQuality::R:
            return &row->BlueEnhanceCost;
        case cfg::TypeQuality::SR:
            return &row->PurpleEnhanceCost;
        case cfg::TypeQuality::SSR:
            return &row->OrangeEnhanceCost;
        case cfg::TypeQuality::UR:
            return &row->RedEnhanceCost;
        default:
            return nullptr;
    }
}

std::int32_t EquipSystem::GetEquipEnhanceProcess(const EquipItemData& piece) {
    const auto* cfg = piece.GetCfg();
    if (cfg == nullptr || cfg->Quality > cfg::TypeQuality::SSR) return 100;
    const std::int32_t q = EquipEnhanceQualityCount();
    if (q <= 0) return 0;
    return static_cast<std::int32_t>(static_cast<float>(std::max(piece.Level, 0) % q) /
                                     static_cast<float>(q) * 100.0f);
}

std::pair<std::string, cfg::TypeQuality> EquipSystem::GetQualityStepName(const EquipItemData& piece) {
    const auto* cfg = piece.GetCfg();
    if (cfg != nullptr && cfg->Quality >= cfg::TypeQuality::UR) return {"极品", cfg::TypeQuality::UR};
    const std::int32_t q = EquipEnhanceQualityCount();
    switch (q > 0 ? std::max(piece.Level, 0) % q : 0) {
        case 0:
            return {"凡品", cfg::TypeQuality::N};
        case 1:
            return {"下品", cfg::TypeQuality::R};
        case 2:
            return {"中品", cfg::TypeQuality::SR};
        case 3:
            return {"上品", cfg::TypeQuality::SSR};
        case 4:
            return {"极品", cfg::TypeQuality::UR};
        default:
            return {"", cfg::TypeQuality::N};
    }
}

void EquipSystem::EquipEnhance(std::int64_t equipuid, CallBack cb) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(equipuid) : nullptr;
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    if (piece->Level >= 4 * EquipEnhanceQualityCount()) {
        Hooks.Toast("该装备已是最高品质，无法晋级！");
        return;
    }
    const cfg::item::Simple* c = GetEquipEnhanceCost(cfg->Quality, cfg->Step);
    if (c == nullptr) return;
    if (!Hooks.IsEnough(c->Id, c->Num)) {
        Hooks.Toast("材料不足！");
        return;
    }
    _equipApi->EquipEnhance(equipuid, [alive = _alive, equipuid, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const ::Server::EquipEnhanceResponse& r = reply->equipenhanceresponse();
        const EquipItemPtr p = self->_equipModel->GetEquipItemData(equipuid);
        if (!p || r.equipuid() != p->Uid) return;
        p->Cid = r.equipcid();
        p->Level = std::max(r.level(), 0);
        p->EnhanceLevelCost = std::max<std::int64_t>(r.enhancelevelcost(), 0);
        p->UpdateSecondary(r.secondaryattr());
        self->SendEvent(EquipEnhanceEvent{});
        if (cb) cb();
        self->SendEvent(Common::CombatCapacityChangeEvent{});
        if (self->Hooks.Track) self->Hooks.Track("equip_upgrade", self->PieceProperties(*p));
        self->UpLoadEuqipChange();
    });
}

void EquipSystem::SetEquipLock(std::int64_t uid, std::function<void(bool)> cb) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece) return;
    _equipApi->EquipLock(uid, !piece->IsLock, [alive = _alive, uid, cb](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        const EquipItemPtr p = self->_equipModel->GetEquipItemData(uid);
        if (!p) return;
        p->IsLock = reply->equiplockresponse().islock();
        if (cb) cb(p->IsLock);
        self->SendEvent(EquipLockEvent{});
    });
}

void EquipSystem::SetEquipSecondaryAttrLock(std::int64_t uid, std::int32_t attrIndex, CallBack Callback) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece) return;
    _equipApi->SetEquipSecondaryAttrLock(
        uid, attrIndex, [alive = _alive, uid, Callback](const ReplyPtr& reply) {
            EquipSystem* self = *alive;
            if (self == nullptr || !Common::Succeeded(reply)) return;
            const EquipItemPtr p = self->_equipModel->GetEquipItemData(uid);
            const ::Server::SetEquipSecondaryAttrLockResponse& r = reply->setequipsecondaryattrlockresponse();
            if (!p || r.secondaryattrindex() < 0 ||
                static_cast<std::size_t>(r.secondaryattrindex()) >= p->SecondAttrs.size())
                return;
            p->SecondAttrs[static_cast<std::size_t>(r.secondaryattrindex())].IsLock = r.islock();
            self->SendEvent(EquipSecondaryLockEvent{});
            if (Callback) Callback();
        });
}

void EquipSystem::EquipDecomposeEquips(std::span<const std::int64_t> uids, CallBack done) {
    if (uids.empty()) return;
    _equipApi->EquipDecompose(uids,
                              [alive = _alive, list = std::vector<std::int64_t>(uids.begin(), uids.end()),
                               done = std::move(done)](const ReplyPtr& reply) {
                                  EquipSystem* self = *alive;
                                  if (self == nullptr || !Common::Succeeded(reply)) return;
                                  self->OnEquipDecomposeEquips(list);
                                  if (done) done();
                              });
}

void EquipSystem::OnEquipDecomposeEquips(std::span<const std::int64_t> uids) {
    if (_equipModel == nullptr) return;
    std::vector<EquipItemPtr> pieces;
    for (const std::int64_t uid : uids)
        if (EquipItemPtr p = _equipModel->GetEquipItemData(uid)) pieces.push_back(std::move(p));
    _equipModel->DecompositionEquips(pieces);
    SendEvent(EquipDecomposeEvent{});
    SendEvent(CheckEquipRedDot{});
    SendEvent(EquipResonanceRedDotEvent{});
}

std::vector<cfg::item::Simple> EquipSystem::GetEquipDecomposeGainItems(const EquipItemData& piece) const {
    const auto* cfg = piece.GetCfg();
    if (cfg == nullptr) return {};
    const cfg::VerticalDefine* v = EquipVertical();
    const float ratio = v ? v->EquipEnhanceDisassembleRatio : 0.0f;
    cfg::item::Simple gain;
    gain.Id = cfg->DisassembleGainItem.Id;
    gain.Num = cfg->DisassembleGainItem.Num + ToInt64(ratio * static_cast<float>(piece.EnhanceLevelCost));
    std::vector<cfg::item::Simple> gains;
    gains.push_back(std::move(gain));
    return gains;
}

// ---- resonance and jewels ----

bool EquipSystem::IsMaxEquipResonanceLevel() const {
    const cfg::Tables* t = EquipTables();
    const std::int32_t top = t && t->EquipResonance() && !t->EquipResonance()->DataList().empty()
                                 ? t->EquipResonance()->DataList().back()->Level
                                 : 0;
    return _equipModel == nullptr || _equipModel->GetResonanceLevel() >= top;
}

void EquipSystem::EquipResonanceLevelUp(CallBack Callback) {
    if (_equipModel == nullptr) return;
    if (Hooks.PassHighestChapter() < _equipModel->EquipResonanceUnlockChapterID) {
        Hooks.Toast("玩家装备共鸣功能未解锁！");
        return;
    }
    if (IsMaxEquipResonanceLevel()) return;
    _equipApi->EquipResonanceLevelUp([alive = _alive, Callback](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        self->_equipModel->SetResonanceLevel(
            std::max(reply->equipresonancelevelupresponse().resonancelevel(), 0));
        if (Callback) Callback();
        self->SendEvent(EquipResonanceLevelUpEvent{});
        self->SendEvent(EquipResonanceRedDotEvent{});
    });
}

bool EquipSystem::IsEquipResonanceLevelUp() const {
    if (IsMaxEquipResonanceLevel()) return false;
    if (!Hooks.IsUnlockFunction || !Hooks.IsUnlockFunction(kResonanceFunctionId)) return false;
    const EquipModel::Suit* suit = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex);
    if (suit == nullptr) return false;
    const auto* next = _equipModel->GetResonanceCfgByLevel(_equipModel->GetResonanceLevel() + 1);
    if (next == nullptr) return false;
    std::int32_t s = 0;
    for (const EquipPartData* part : const_cast<EquipModel*>(_equipModel)->GetEquipPartDatas())
        s += part->StrengthLevel;
    std::int32_t n = 0;
    for (const auto& [partType, uid] : *suit) {
        const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
        const auto* cfg = piece ? piece->GetCfg() : nullptr;
        if (cfg == nullptr) continue;
        if (cfg->Step >= next->QualityCondition.Step && cfg->Quality >= next->QualityCondition.Quality) ++n;
    }
    return s >= next->NeedEquipStrengthCount && n >= next->QualityCondition.Count;
}

void EquipSystem::WearEquipJewel(std::int32_t wearIndex, std::int64_t jewelUid, std::int64_t equipUid) {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(equipUid) : nullptr;
    const auto jewel = _equipModel ? _equipModel->GetEquipJewelData(jewelUid) : nullptr;
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    EquipPartData* part = cfg ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
    if (!jewel || part == nullptr) return;
    if (jewel->IsWear) {
        Hooks.Toast("宝石不能重复穿戴！");
        return;
    }
    const bool slotTaken = part->GetJewelDataByIndex(wearIndex) != nullptr;
    if (static_cast<std::int32_t>(part->EquipJewelDatas.size()) >= cfg->WearJewelCount && !slotTaken) {
        Hooks.Toast("穿戴宝石数量已最大！");
        return;
    }
    _equipApi->WearEquipJewel(
        wearIndex, jewelUid, equipUid,
        [alive = _alive, wearIndex, jewelUid, equipUid](const ReplyPtr& reply) {
            EquipSystem* self = *alive;
            if (self == nullptr || !Common::Succeeded(reply) ||
                reply->wearequipjewelresponse().jeweluid() != jewelUid)
                return;
            const auto j = self->_equipModel->GetEquipJewelData(jewelUid);
            const EquipItemPtr p = self->_equipModel->GetEquipItemData(equipUid);
            const auto* c = p ? p->GetCfg() : nullptr;
            EquipPartData* pd = c ? self->_equipModel->GetEquipPartData(c->PartType) : nullptr;
            if (!j || pd == nullptr) return;
            // The slot is read again: the reply may follow another change of it.
            const auto last = std::find_if(pd->EquipJewelDatas.begin(), pd->EquipJewelDatas.end(),
                                           [wearIndex](const auto& w) { return w->Index == wearIndex; });
            if (last != pd->EquipJewelDatas.end()) {
                (*last)->IsWear = false;
                pd->EquipJewelDatas.erase(last);
            }
            j->IsWear = true;
            j->Index = wearIndex;
            j->PartType = pd->PartType;
            pd->EquipJewelDatas.push_back(j);
            self->SendEvent(WearEquipJewelEvent{});
            if (self->Hooks.Track) {
                StatsProperties props = self->PieceProperties(*p);
                props.Add("gem", fmt::format("{0}", j->Cid));
                self->Hooks.Track("equip_embed", props);
            }
            self->UpLoadEuqipChange();
        });
}

void EquipSystem::UnWearEquipJewel(std::int64_t jewelUid, EquipPartType partType) {
    const auto jewel = _equipModel ? _equipModel->GetEquipJewelData(jewelUid) : nullptr;
    if (!jewel) return;
    if (!jewel->IsWear) {
        Hooks.Toast("宝石没有穿戴不能卸下！");
        return;
    }
    _equipApi->UnWearEquipJewel(jewelUid, [alive = _alive, jewelUid, partType](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply) ||
            reply->unwearequipjewelresponse().jeweluid() != jewelUid)
            return;
        const auto j = self->_equipModel->GetEquipJewelData(jewelUid);
        if (!j) return;
        j->IsWear = false;
        // Off every part, not the caller's alone, so no part keeps a jewel that is not worn.
        for (EquipPartData* pd : self->_equipModel->GetEquipPartDatas()) std::erase(pd->EquipJewelDatas, j);
        (void)partType;
        self->SendEvent(UnWearEquipJewelEvent{});
        self->UpLoadEuqipChange();
    });
}

void EquipSystem::SynthesisJewel(AttrType JewelAttrType) {
    if (_equipModel == nullptr) return;
    const cfg::VerticalDefine* v = EquipVertical();
    const std::int32_t need = v ? v->EquipJewelSynthesisCount : 0;
    std::map<std::int32_t, std::int32_t> counts;
    bool ready = false;
    for (const auto& jewel : _equipModel->GetJewelDatas()) {
        const auto* cfg = jewel->GetCfg();
        if (jewel->IsWear || cfg == nullptr || cfg->Level > 9 || cfg->AttrType != JewelAttrType) continue;
        if (++counts[jewel->Cid] >= need) {
            ready = true;
            break;
        }
    }
    if (!ready || need <= 0) {
        Hooks.Toast("当前没有可以合成的宝石！");
        return;
    }
    _equipApi->SynthesisJewel(JewelAttrType == AttrType::HP ? 1 : 0, [alive = _alive](const ReplyPtr& reply) {
        EquipSystem* self = *alive;
        if (self == nullptr || !Common::Succeeded(reply)) return;
        for (const std::int64_t uid : reply->synthesisjewelresponse().desjeweluids())
            self->_equipModel->RemoveJewel(uid);
        self->SendEvent(SynthesisJewelEvent{});
    });
}

// ---- totals ----

std::int64_t EquipSystem::GetEquipMainAttrBaseValue(cfg::TypeQuality quality, AttrType attrType,
                                                    std::int32_t Step) {
    return Equipment::GetEquipMainAttrBaseValue(quality, attrType, Step);
}

float EquipSystem::GetEquipSecondaryRatio(cfg::TypeQuality quality, std::int32_t Step) {
    return Equipment::GetEquipSecondaryRatio(quality, Step);
}

std::string EquipSystem::GetEquipAttrTypeName(AttrType attrType) const {
    return _equipModel ? _equipModel->AttrsCtrl.GetAttrName(attrType) : std::string();
}

const cfg::EquipSuitAttr* EquipSystem::GetEquipSuitAttrByCfg(std::int32_t suitCount,
                                                             cfg::EquipSuitType suitType) {
    const cfg::Tables* t = EquipTables();
    const auto* row =
        t && t->EquipSuitEnhanceAttr() ? t->EquipSuitEnhanceAttr()->GetOrDefault(suitCount) : nullptr;
    if (row == nullptr) return nullptr;
    switch (suitType) {
        case cfg::EquipSuitType::AttackSuit:
            return &row->AttackSuit;
        case cfg::EquipSuitType::HpSuit:
            return &row->HpSuit;
        case cfg::EquipSuitType::RichSuit:
            return &row->RichSuit;
        default:
            return nullptr;
    }
}

template <class F>
void EquipSystem::ForEachSuitBonus(F&& add) const {
    const EquipModel::Suit* suit =
        _equipModel ? _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex) : nullptr;
    if (suit == nullptr) return;
    struct Set {
        std::int32_t step;
        cfg::EquipSuitType type;
        std::int32_t count;
    };
    std::array<Set, kMaxSuitSets> sets{};
    std::size_t used = 0;
    for (const auto& [part, uid] : *suit) {
        const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
        const auto* cfg = piece ? piece->GetCfg() : nullptr;
        if (cfg == nullptr || piece->SuitType == cfg::EquipSuitType::None) continue;
        const auto it =
            std::find_if(sets.begin(), sets.begin() + static_cast<std::ptrdiff_t>(used),
                         [&](const Set& s) { return s.step == cfg->Step && s.type == piece->SuitType; });
        if (it != sets.begin() + static_cast<std::ptrdiff_t>(used))
            ++it->count;
        else if (used < sets.size())
            sets[used++] = {cfg->Step, piece->SuitType, 1};
    }
    const cfg::Tables* t = EquipTables();
    for (std::size_t i = 0; i < used; ++i) {
        const Set& set = sets[i];
        const auto* ratio = t && t->EquipSuitEnhanceStepAttr()
                                ? t->EquipSuitEnhanceStepAttr()->GetOrDefault(set.step)
                                : nullptr;
        // A step without its ratio row earns no bonus rather than stopping the totals.
        if (ratio == nullptr) continue;
        for (std::int32_t n = 2; n <= 6 && set.count >= n; n += 2) {
            const cfg::EquipSuitAttr* a = GetEquipSuitAttrByCfg(n, set.type);
            if (a == nullptr) continue;
            add(a->Type, ToInt64(ratio->EnhanceRatio * static_cast<float>(a->Value)));
        }
    }
}

EquipSystem::AttrMap EquipSystem::GetEquipSuitAttr(std::span<const AttrType> IgonreAttrs) const {
    AttrMap result;
    ForEachSuitBonus([&](AttrType type, std::int64_t value) {
        if (std::find(IgonreAttrs.begin(), IgonreAttrs.end(), type) != IgonreAttrs.end()) return;
        const auto it =
            std::find_if(result.begin(), result.end(), [type](const auto& e) { return e.first == type; });
        if (it != result.end())
            it->second += value;
        else
            result.emplace_back(type, value);
    });
    return result;
}

std::int32_t EquipSystem::GetWearSuitCount(cfg::EquipSuitType suitType, std::int32_t Step) const {
    if (suitType == cfg::EquipSuitType::None || _equipModel == nullptr) return 0;
    const EquipModel::Suit* suit = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex);
    if (suit == nullptr) return 0;
    std::int32_t count = 0;
    for (const auto& [part, uid] : *suit) {
        const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
        const auto* cfg = piece ? piece->GetCfg() : nullptr;
        if (cfg != nullptr && piece->SuitType == suitType && cfg->Step == Step) ++count;
    }
    return count;
}

float EquipSystem::CalcEquipAttr(const EquipItemData& piece) const {
    const auto* cfg = piece.GetCfg();
    const EquipPartData* part = PartOf(piece);
    if (cfg == nullptr || part == nullptr) return 0.0f;
    const std::int64_t m = piece.GetMainAttrValue();
    const std::int64_t s = piece.GetMainAttrStrengthValue(part->StrengthLevel);
    const float own = piece.GetSecondaryAttrValueByAll(cfg->MainAttrType);
    const float p = piece.GetSecondaryAttrValueByAll(AttrType::EquipMainAttrP);
    return (own + static_cast<float>(m + s)) + p * static_cast<float>(m);
}

std::pair<std::int64_t, std::int64_t> EquipSystem::GetFinalAttrValue() const {
    float A = 0.0f;
    float H = 0.0f;
    const auto* talents = Source<Common::IEquipTalentAttrSource>();
    const EquipModel::Suit* suit =
        _equipModel ? _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex) : nullptr;
    if (suit != nullptr)
        for (const auto& [partType, uid] : *suit) {
            const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
            const auto* cfg = piece ? piece->GetCfg() : nullptr;
            const EquipPartData* part = cfg ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
            if (part == nullptr) continue;
            const bool attack = cfg->MainAttrType == AttrType::Attack;
            if (!attack && cfg->MainAttrType != AttrType::HP) continue;
            const std::int64_t m = piece->GetMainAttrValue();
            const std::int64_t s = piece->GetMainAttrStrengthValue(part->StrengthLevel);
            const std::int64_t t = piece->GetLevelStarAttr(part->AwakeLevel);
            const auto [ja, jh] = part->GetJewelAttr();
            const float own = piece->GetSecondaryAttrValueByAll(cfg->MainAttrType);
            const float p = piece->GetSecondaryAttrValueByAll(AttrType::EquipMainAttrP);
            const std::int64_t pm = ToInt64(p * static_cast<float>(m));
            const float T =
                (((own + static_cast<float>(m + s)) + static_cast<float>(pm)) + static_cast<float>(t)) +
                static_cast<float>(attack ? ja : jh);
            const float talent = talents ? talents->GetAddAttrToEquipMainValueTalent(cfg->PartType) : 0.0f;
            const float k = talent / 10000.0f + 1.0f;
            const auto main = static_cast<float>(ToInt64(T * k));
            if (attack) {
                A = A + main;
                H = H + (piece->GetSecondaryAttrValueByAll(AttrType::HP) + static_cast<float>(jh));
            } else {
                A = A + (piece->GetSecondaryAttrValueByAll(AttrType::Attack) + static_cast<float>(ja));
                H = H + main;
            }
        }
    // Bonuses of one type from several sets are summed before they reach the total.
    std::int64_t suitAttack = 0;
    std::int64_t suitHp = 0;
    bool hasAttack = false;
    bool hasHp = false;
    ForEachSuitBonus([&](AttrType type, std::int64_t value) {
        if (type == AttrType::Attack) {
            suitAttack += value;
            hasAttack = true;
        } else if (type == AttrType::HP) {
            suitHp += value;
            hasHp = true;
        }
    });
    if (hasAttack) A = A + static_cast<float>(suitAttack);
    if (hasHp) H = H + static_cast<float>(suitHp);
    if (const auto* heroes = Source<Common::IEquipHeroAttrSource>()) {
        A = A + static_cast<float>(ToInt64(heroes->GetAllHeroFinalAttrByAttrType(AttrType::Attack)));
        H = H + static_cast<float>(ToInt64(heroes->GetAllHeroFinalAttrByAttrType(AttrType::HP)));
    }
    if (const auto* pets = Source<Common::IEquipPetAttrSource>()) {
        const auto [pa, ph] = pets->GetPetFinalAttackAndHp();
        A = A + static_cast<float>(pa);
        H = H + static_cast<float>(ph);
    }
    if (const auto* veins = Source<Common::IEquipVeinAttrSource>()) {
        if (const auto v = veins->GetVeinAttrValue(AttrType::Attack)) A = A + static_cast<float>(ToInt64(*v));
        if (const auto v = veins->GetVeinAttrValue(AttrType::HP)) H = H + static_cast<float>(ToInt64(*v));
    }
    const auto* artifacts = Source<Common::IEquipArtifactAttrSource>();
    if (artifacts != nullptr) {
        if (const auto g = artifacts->GetAttrTotalValue(AttrType::Attack)) A = A + static_cast<float>(*g);
        if (const auto g = artifacts->GetAttrTotalValue(AttrType::HP)) H = H + static_cast<float>(*g);
    }
    if (const auto* wings = Source<Common::IEquipWingAttrSource>()) {
        if (const auto w = wings->GetSpiritAttr(AttrType::Attack)) A = A + static_cast<float>(*w);
        if (const auto w = wings->GetSpiritAttr(AttrType::HP)) H = H + static_cast<float>(*w);
    }
    // A missing resonance row (level 0 has none in some data) adds nothing.
    const auto* resonance = _equipModel ? _equipModel->GetCurResonanceCfg() : nullptr;
    const float r = resonance ? resonance->FinalAttr / 100.0f : 0.0f;
    auto factor = [&](AttrType type) {
        const float talent = talents ? talents->GetAttrValueByAttrType(type) : 0.0f;
        const auto artifact = static_cast<float>(artifacts ? artifacts->GetAttrTotalValueByType(type) : 0);
        return ((talent / 10000.0f + 1.0f) + r) + artifact / 10000.0f;
    };
    const float ka = factor(AttrType::FinalAttkEnhance);
    const float kh = factor(AttrType::FinalHPEnhance);
    return {ToInt64(A * ka), ToInt64(H * kh)};
}

std::pair<std::int64_t, std::int64_t> EquipSystem::GetValueChange() {
    const auto [attack, hp] = GetFinalAttrValue();
    const std::pair<std::int64_t, std::int64_t> change{attack - _attack, hp - _hp};
    _attack = attack;
    _hp = hp;
    return change;
}

float EquipSystem::HangUpGoldSuitPercent() const {
    float percent = 0.0f;
    if (_equipModel != nullptr)
        if (const EquipModel::Suit* suit = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex))
            for (const auto& [part, uid] : *suit)
                if (const EquipItemPtr piece = _equipModel->GetEquipItemData(uid))
                    // A line's fraction (0.05) in percent.
                    percent += static_cast<float>(
                        ToInt64(piece->GetSecondaryAttrValueByAll(AttrType::GJSYP) * 100.0f));
    ForEachSuitBonus([&](AttrType type, std::int64_t value) {
        if (type == AttrType::GJSYP) percent += static_cast<float>(value);
    });
    return percent;
}

}  // namespace App::Runtime::Equipment
