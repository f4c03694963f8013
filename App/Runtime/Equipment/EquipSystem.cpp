/*
 * Feeds the equipment model from login data and server pushes, opens item tips and reports worn
 * equipment to statistics. Most calls to other features go through Hooks, which the constructor
 * fills from RealHooks. OnInit has to run first: it fetches the model, subscribes to the pushes,
 * registers the show actions and loads the login data. Until then _equipModel is null, which the
 * methods that use it check for. ClearData ends the subscriptions and show actions, and another
 * OnInit sets them up again.
 */
#include "App/Runtime/Equipment/EquipSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EliteRules.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/AttributeComposer.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftCheck.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Common/Views/CurrentPrivilege.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "App/Runtime/Equipment/Views/EquipItemTipView.h"
#include "App/Runtime/Equipment/Views/EquipLevelStarView.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Equipment {

namespace {

using cfg::item::EquipPartType;
using cfg::Role::AttrType;
using Common::CheckEquipRedDot;
using Common::EquipResonanceRedDotEvent;
using Oru::App::ReplyPtr;
using Oru::App::Stats::StatsProperties;

// Looked up at the moment of use, so a feature registered after this system is still found. The
// result can be null, and the hooks below then fall back to a default or do nothing.
template <class T>
const T* Source() {
    return GameArchitecture::Interface().GetUtility<T>();
}

// Only stores `self` and calls nothing on it, which lets the constructor run this in its
// initializer list while the system is still being built.
EquipSystemHooks RealHooks(EquipSystem* self) {
    EquipSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    // Without an item manager the answer is "not enough", so no cost passes as affordable.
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
    // Captures a copy of the hooks as filled so far, so PassHighestChapter must be assigned above
    // this line. The copy also means that replacing Hooks.PassHighestChapter later does not change
    // the step this hook returns; a test has to replace EquipStep itself.
    h.EquipStep = [h] {
        const cfg::Tables* t = EquipTables();
        const auto* row = t && t->Chapters() ? t->Chapters()->GetOrDefault(h.PassHighestChapter()) : nullptr;
        return row ? row->EquipStep : 0;
    };
    // With no elite chapter feature the rule is asked for chapter 0; with no table the step is 0.
    h.ShopEquipStep = [] {
        const cfg::Tables* t = EquipTables();
        if (t == nullptr || t->EliteChapter() == nullptr) return 0;
        const auto* elite = Source<Common::IEliteChapterQueries>();
        return cfg::Rules::EliteShopStep(*t->EliteChapter(), elite ? elite->PassHighestChapter() : 0);
    };
    h.EquipContentLimit = [] {
        // Before the privilege feature answers, the starting level's row holds the limit.
        const auto* privilege = Source<Common::IPrivilegeQueries>();
        const cfg::Shop::PrivilegeCfg* row =
            privilege ? privilege->CurPrivilegeCfg() : Common::CurrentPrivilege::Get().CurPrivilegeCfg;
        // No row means no limit: the largest int32 keeps EquipContentIsMax from reporting a full
        // bag.
        return row ? row->EquipContentLimit : std::numeric_limits<std::int32_t>::max();
    };
    // The count is reduced to on or off here, so 1 and 5 light the dot alike and 0 puts it out.
    h.SetRedDot = [](const std::string& path, std::int32_t value) {
        Common::RedDotSystem::SentRedDot(path, value != 0);
    };
    h.Track = [](const std::string& name, const StatsProperties& props) { Common::Track(name, &props); };
    h.UserSet = [](const StatsProperties& props) { Common::UserSet(props); };
    h.PlayUpgradeSound = [] {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio->PlayOneShot(Common::AudioPathHelper::UpgradeFX, {}, Oru::Core::Audio::AudioLoadType::AA)
                .Forget();
    };
    h.OpenItemTip = [](const EquipTipRequest& r) { EquipItemTipView::Open(r); };
    h.OpenLevelStarTip = [] { EquipLevelStarTipView::Open(); };
    h.ShowPlainItem = [](std::int32_t id) {
        if (const auto items = Common::ItemManager::Instance()) items->ShowItem(id, std::int64_t{1});
    };
    h.PushGiftCheckProp = [](std::vector<std::int32_t> ids, std::function<void()> done) {
        Common::CheckPushGifts(std::move(ids), std::move(done));
    };
    h.WatchAdGetGoldNum = [] {
        const auto* ads = Source<Common::IShopAdOffers>();
        return ads ? ads->GetWatchAdNumByType(2) : 0;
    };
    h.OpenBuyTreasureToken = [](std::int32_t cid) {
        auto p = std::make_shared<Common::BuyTreasureTokenViewParams>();
        p->Cid = cid;
        Oru::Core::UI::UIManager::OpenByName("BuyTreasureTokenView", std::move(p));
    };
    h.ShowWatchAdToast = [](std::int32_t type) {
        if (auto* ads = GameArchitecture::Interface().GetUtility<Common::IShopAdOffers>())
            ads->ShowWatchAdToast(type);
    };
    // Taken off from the bag it was put on, which may be gone by then; never
    // from one made anew for that.
    h.ItemTypeShowAction = [self, bag = std::make_shared<std::weak_ptr<Common::ItemManager>>()](
                               std::int32_t type, bool add) {
        // The weak pointer sits behind a shared_ptr so that this non-mutable lambda can write to
        // it and copies of the hook share one remembered bag. Adding stores the current manager;
        // taking off locks the stored one and does nothing if it has expired or none was ever
        // stored.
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

// OnInit, ClearData and the destructor all loop over this one list, so a type added here is both
// registered and taken off.
constexpr std::array<std::int32_t, 3> kShowTypes = {6, 14, 13};

}  // namespace

// The name is picked by the enum's number, so the order of the array must follow the enum. A
// number past the end, or a negative one, which becomes huge as size_t, gives an empty string
// instead of reading outside the array.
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

// The shared cell is nulled first, so a callback holding a copy of _alive can tell that the system
// is gone. The cell itself outlives the system for as long as such a callback exists.
EquipSystem::~EquipSystem() {
    *_alive = nullptr;
    // The bag must not keep calling a system that is gone.
    for (const std::int32_t type : kShowTypes)
        if (Hooks.ItemTypeShowAction) Hooks.ItemTypeShowAction(type, false);
}

// Old subscriptions are cleared before new ones are added, so a second run does not handle each
// push twice.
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
    // Login data may be absent; the model then keeps what it has and no red dot is checked. The
    // events come after the load because their listeners should see the new pieces.
    if (_equipModel != nullptr)
        if (const auto data =
                Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetPlayerEquipDataResponse>()) {
            _equipModel->InitPlayerEquipData(*data);
            SendEvent(CheckEquipRedDot{});
            SendEvent(EquipResonanceRedDotEvent{});
        }
    // Taken last, once the login pieces are in the model, so the stored totals that GetValueChange
    // starts from already include them.
    std::tie(_attack, _hp) = Common::AttributeComposer(GameArchitecture::Interface()).FinalAttackAndHp();
}

// Keeps the model pointer and the model's contents; only the links through which others call this
// system are cut.
void EquipSystem::ClearData() {
    subscriptions_.Clear();
    for (const std::int32_t type : kShowTypes)
        if (Hooks.ItemTypeShowAction) Hooks.ItemTypeShowAction(type, false);
}

// The model is filled before the events go out, so a listener that reads it finds the new pieces.
// Without a model the push is dropped and no event is sent.
void EquipSystem::OnEquipGenerate(const ::Server::EquipGenerateResponse& o) {
    if (_equipModel == nullptr) return;
    _equipModel->GenerateEquipItemDatas(o.equipdatas());
    SendEvent(EquipAddEvent{});
    SendEvent(CheckEquipRedDot{});
    SendEvent(Common::CombatCapacityChangeEvent{});
}

void EquipSystem::OnEquipJewelGenerate(const ::Server::EquipJewelGenerateResponse& o) {
    if (_equipModel != nullptr) _equipModel->GenerateEquipJewelDatas(o.equipjewelinfodatas());
}

// The reply is ignored here on purpose of the flow: pieces enter the model through
// OnEquipGenerate, which handles the pushed message. An empty list sends no request.
void EquipSystem::EquipGenerate(std::span<const std::pair<std::int32_t, std::int32_t>> list) {
    if (list.empty()) return;
    _equipApi->EquipGenerate(list, [](const ReplyPtr&) {});
}

// Registered as the show action for the item types in kShowTypes. `Specialid` is a flat list of
// key and value pairs that adjust the step and suit shown; when it is empty, the tip shows the
// Equips row as it stands, or the plain item view if the id has no such row.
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
            const cfg::Equip::EquipItemCfg* stand =
                t->EquipQualityPartPool()
                    ? cfg::Rules::PoolTipPiece(*t->Equips(), *t->EquipQualityPartPool(), id)
                    : nullptr;
            if (stand == nullptr) return;
            id = stand->ID;
        }
        std::int32_t suit = 0;
        // Pairs apply in order: key 3 sets the step, key 2 sets the suit and fills in a step that
        // is still 0, key 1 adds EquipStep() and ignores its value. With EquipStep() at 4, {3, 5,
        // 1, 0} gives 5 + 4 = 9, while {1, 0, 3, 5} ends at 5. An unpaired last number is skipped.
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
    // Looked up again because the id may have been replaced above. The piece worn on the same part
    // of the selected suit is passed for comparison; it stays null when that part is empty.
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
    // When comparing, the requested piece goes into CompareData and EquipItemData holds the worn
    // one; otherwise the requested piece itself is EquipItemData. If the requested piece is the
    // worn one, both fields point to it.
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

// Sorts a copy, because GetAllEquipData returns the model's live list in arrival order.
std::vector<EquipItemPtr> EquipSystem::GetAllEquipItemDataBySort() const {
    if (_equipModel == nullptr) return {};
    std::vector<EquipItemPtr> sorted = _equipModel->GetAllEquipData();
    // Compared from left to right, highest first: a step 3 piece of low quality comes before a
    // step 2 piece of high quality. Pieces without a row count as step 0 and quality 0. The uid
    // comes last so that equal pieces keep a fixed order.
    auto key = [](const EquipItemPtr& p) {
        const auto* cfg = p->GetCfg();
        return std::tuple(cfg ? cfg->Step : 0, cfg ? static_cast<int>(cfg->Quality) : 0, p->Cid, p->Uid);
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const EquipItemPtr& a, const EquipItemPtr& b) { return key(a) > key(b); });
    return sorted;
}

// Reaching the limit already counts as full: 100 pieces against a limit of 100 gives true. Worn
// pieces are not counted. Without a model the bag is not full.
bool EquipSystem::EquipContentIsMax() const {
    const std::int32_t limit = Hooks.EquipContentLimit ? Hooks.EquipContentLimit() : 0;
    return _equipModel != nullptr && _equipModel->GetEquipCountByBag() >= limit;
}

// False means the image was left untouched, either because the bag lacks the uid or because the
// piece belongs to no suit.
bool EquipSystem::SetSuitIcon(std::int64_t uid, const Vell::Ref<Vell::Image>& image) const {
    const EquipItemPtr piece = _equipModel ? _equipModel->GetEquipItemData(uid) : nullptr;
    if (!piece || piece->SuitType == cfg::EquipSuitType::None) return false;
    piece->SetSuitIcon(image);
    return true;
}

// A temporary piece carries the suit type, so the icon is chosen by the same code as for an owned
// piece.
void EquipSystem::SetSuitIconOfType(std::int32_t suitType, const Vell::Ref<Vell::Image>& image) const {
    EquipItemData piece;
    piece.SuitType = static_cast<cfg::EquipSuitType>(suitType);
    piece.SetSuitIcon(image);
}

void EquipSystem::GenerateEveryEquip() {
    const cfg::Tables* t = EquipTables();
    if (t == nullptr || t->Equips() == nullptr) return;
    std::vector<std::pair<std::int32_t, std::int32_t>> list;
    for (const auto* row : t->Equips()->DataList()) list.emplace_back(row->ID, 1);
    EquipGenerate(list);
    SendEvent(EquipAddEvent{});
}

// There is no default case, so compilers that check enum switches can point out a new part. A
// value outside the six falls through to an empty name. These names also go into the statistics.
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

// Reads the suit's own map, not GetSelectEquipSuit, so the lines follow the suit's order instead
// of part order and a suit never written can be told from an empty one.
void EquipSystem::UpLoadEuqipChange() {
    if (!Hooks.UserSet || _equipModel == nullptr) return;
    StatsProperties props;
    const EquipModel::Suit* suit = _equipModel->GetSuit(_equipModel->SelectEquipSuitIndex);
    if (suit == nullptr) {
        // A suit never written is sent as an empty value; a suit that exists but holds nothing is
        // sent as an empty list.
        props.Add("equipment", std::monostate{});
    } else {
        std::vector<std::string> lines;
        for (const auto& [partType, uid] : *suit) {
            const EquipItemPtr piece = _equipModel->GetEquipItemData(uid);
            const auto* cfg = piece ? piece->GetCfg() : nullptr;
            const EquipPartData* part = cfg ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
            // Also reached when the bag lacks the piece or its row is missing, since `part` is
            // null in those cases too. A typical line reads type:武器,detail:[12,SR,3,无星级], for
            // level 12, quality SR, step 3 and no star.
            if (part == nullptr) continue;
            lines.push_back(fmt::format("type:{0},detail:[{1},{2},{3},{4}]", GetEquipPartName(cfg->PartType),
                                        part->StrengthLevel, TypeQualityName(cfg->Quality), cfg->Step,
                                        GetStarText(*part)));
        }
        props.Add("equipment", std::move(lines));
    }
    Hooks.UserSet(props);
}

// Levels and stars belong to the part and not to the piece, so the way to them leads through the
// piece's row and its PartType.
const EquipPartData* EquipSystem::PartOf(const EquipItemData& piece) const {
    const auto* cfg = piece.GetCfg();
    return cfg && _equipModel ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
}

// Gives an empty set when the row or the part is missing, never a half-filled one. Level and star
// come from the part; tier and quality come from the piece's row.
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

}  // namespace App::Runtime::Equipment
