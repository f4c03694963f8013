/*
 * Connects the decoration replies, the model, the heroes and the design tables. Pushed replies
 * arrive through the subscriptions made in OnInit, are cast to their message type, change
 * DecorationModel or a Hero, and then go out as events and toasts. Requests take the other way
 * through the replaceable _api and are not applied locally; the change comes with the reply. The
 * list, preview, battle-look and attribute queries join held records to the table rows afresh on
 * each call. OnInit must have run before replies can change anything, since the model pointers are
 * set there; ClearData takes the subscriptions and the tip registration back.
 */
#include "App/Runtime/Heroes/DecorationSystem.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Rules/PowerRules.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/HeroEvents.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/Views/DecorationTipView.h"
#include "App/Runtime/Heroes/Views/DecorationUpStarView.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

namespace {

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

std::vector<std::string> Texts(const cfg::List<cfg::Text>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const cfg::Text& t : list) out.emplace_back(t);
    return out;
}

// Fills a list row from its base record (skin or weapon) and up-star record.
template <class Base, class UpStar>
DecorationDataInfo Info(const Base& base, std::int32_t kind, const ::Server::DecorationData* held,
                        const UpStar* upStar) {
    // The held record may be null, for a decoration the player does not have: the row then keeps
    // its defaults, locked with star 0 and no debris.
    DecorationDataInfo info;
    info.Id = base.Id;
    info.HeroId = base.HeroId;
    info.Type = kind;
    if (base.ItemId_Ref) info.Name = std::string(base.ItemId_Ref->Name);
    if (held) {
        info.IsUnLock = held->isunlock();
        info.Star = held->star();
        info.DebrisNum = held->debrisnum();
    }
    info.MaxStar = cfg::Rules::DecorationTopStar(upStar);
    // Without an up-star record the row still carries its name and held state, but Desc stays
    // absent and the cost list empty.
    if (!upStar) return info;
    // The key comes from the shared rule, which gets both the star and whether the decoration is
    // held, as a star of 0 alone cannot tell an unheld decoration from a held one without stars.
    // If the record has no entry under that key, the texts stay unset but the cost is still filled
    // in.
    if (const auto* const* shown =
            upStar->StarData_Index.Find(cfg::Rules::DecorationStar(held != nullptr, info.Star))) {
        info.Desc = std::string((*shown)->Desc);
        info.AttrTitleDesc = Texts((*shown)->AttrTitle);
        info.CurAddAttrDesc = Texts((*shown)->CurAttrDesc);
        info.NextAddAttrDesc = Texts((*shown)->NextAttrDesc);
    }
    for (const cfg::item::Simple& c : cfg::Rules::DecorationNextCost(upStar, held != nullptr, info.Star))
        info.NeedUpStarSimples.push_back({c.Id, c.Num});
    return info;
}

}  // namespace

// The hooks get working defaults here and are public fields, so a caller can replace the toast,
// the view closing or the tip without touching the reply handling.
DecorationSystem::DecorationSystem() : _api(std::make_unique<DecorationApi>()) {
    Hooks.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    Hooks.CloseUpStarView = [] {
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(DecorationUpStarView));
    };
    Hooks.OpenTip = [](std::int32_t id, std::int32_t kind, std::int32_t heroId) {
        DecorationTipView::Open(id, kind, heroId);
    };
    // Kept as a member because OnInit registers and ClearData unregisters with this same object.
    _showTips = Common::ItemManager::ShowAction(
        [this](std::int32_t id, std::int64_t num, const std::vector<std::int32_t>& special, bool before) {
            ShowItemTips(id, num, special, before);
        });
}

HeroSystem* DecorationSystem::Heroes() const {
    // Null until an architecture is attached, so callers check the result and fall back to
    // defaults.
    return GetArchitecture() ? GetSystem<HeroSystem>() : nullptr;
}

void DecorationSystem::OnInit() {
    _model = GetModel<DecorationModel>();
    _heroModel = GetModel<HeroModel>();
    // Dropping earlier subscriptions first keeps a repeated OnInit from handling each reply twice;
    // the flag below does the same for the tip action.
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GetDecorationDataResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (msg) OnGetDecorationData(*msg, true);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::PutOnDecorationResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (msg) OnPutOnDecorationResponse(*msg);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::DecorationUpStarResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (msg) OnDecorationUpStarResponse(*msg);
        }));
    if (!_showTipsRegistered) {
        Common::ItemManager::Instance()->RegisterItemTypeShowAction(kDecorationItemType, _showTips);
        _showTipsRegistered = true;
    }
    // The login snapshot is applied with the red-dot check off, so decorations owned before this
    // session do not count as newly gained; later pushes pass true. It must follow the _model
    // assignment above, because the handler returns at once without a model.
    if (const auto login =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetDecorationDataResponse>())
        OnGetDecorationData(*login, false);
}

// The model pointers and the stored records are left as they are. Resetting the flag lets a later
// OnInit register the tip action again.
void DecorationSystem::ClearData() {
    subscriptions_.Clear();
    if (_showTipsRegistered) {
        Common::ItemManager::Instance()->UnRegisterItemTypeShowAction(kDecorationItemType, _showTips);
        _showTipsRegistered = false;
    }
}

void DecorationSystem::OnGetDecorationData(const google::protobuf::Message& msg, bool isCheckRedPoint) {
    const auto* reply = dynamic_cast<const ::Server::GetDecorationDataResponse*>(&msg);
    if (!reply || !_model) return;
    // Records are kept as sent; the model bounds how many of each kind it holds.
    _model->SetDecorationData(reply->datas(), isCheckRedPoint);
}

void DecorationSystem::OnPutOnDecorationResponse(const google::protobuf::Message& msg) {
    const auto* reply = dynamic_cast<const ::Server::PutOnDecorationResponse*>(&msg);
    if (!reply || !_heroModel) return;
    const std::int32_t kind = reply->type();
    // Any kind other than 1 writes the weapon id, so both paths below rule out unknown kinds
    // before they call this: the take-off by its explicit check, the put-on because no table row
    // is found for them.
    auto wear = [kind](Hero& hero, std::int32_t id) {
        if (kind == 1)
            hero.Data.set_skinid(id);
        else
            hero.Data.set_weaponid(id);
    };
    if (reply->id() == 1) {
        // A take-off of no known kind changed nothing, so no success is shown for it.
        if (kind != 1 && kind != 2) {
            Vell::Log::Warning(fmt::format("decorations: a take-off reply of kind {} ignored", kind));
            return;
        }
        // Id 1 stands for no decoration and so leads to no owner; the hero comes from the reply
        // itself. A reply of kind 2, id 1 and hero 5 sets the weapon id of hero 5 to 1.
        Hero* hero = _heroModel->Find(reply->heroid());
        if (!hero) return Hooks.Toast("卸下失败");
        wear(*hero, 1);
        SendEvent(RefreshModelEvent{});
        Hooks.Toast("卸下成功");
        return;
    }
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    std::int32_t owner = 0;
    // Tells a missing row apart from a row whose HeroId is 0, which the owner value alone could
    // not do.
    bool found = false;
    if (tables && kind == 1 && tables->SkinBase())
        if (const cfg::SkinBaseCfg* row = tables->SkinBase()->GetOrDefault(reply->id())) {
            owner = row->HeroId;
            found = true;
        }
    if (tables && kind == 2 && tables->WeaponBase())
        if (const cfg::WeaponBaseCfg* row = tables->WeaponBase()->GetOrDefault(reply->id())) {
            owner = row->HeroId;
            found = true;
        }
    // For a put-on, the owner named by the design row decides which hero changes. A missing table,
    // row or hero ends in the same failure toast with nothing changed.
    Hero* hero = found ? _heroModel->Find(owner) : nullptr;
    if (!hero) return Hooks.Toast("幻化错误");
    // The hero is changed before the events go out, so listeners that read it find the new look.
    wear(*hero, reply->id());
    Hooks.Toast("幻化成功");
    SendEvent(RefreshModelEvent{});
    SendEvent(CombatCapacityChangeEvent{});
}

void DecorationSystem::OnDecorationUpStarResponse(const google::protobuf::Message& msg) {
    const auto* reply = dynamic_cast<const ::Server::DecorationUpStarResponse*>(&msg);
    if (!reply || !_model) return;
    // A reply without the raised record (an error envelope carries one
    // empty) raised nothing: no success is shown for it.
    if (!reply->has_data()) {
        Vell::Log::Warning("decorations: a star-up reply without its record ignored");
        return;
    }
    // The model takes a batch, so the single record is wrapped in one. The red-dot check is off
    // because a star-up is not a new gain.
    google::protobuf::RepeatedPtrField<::Server::DecorationData> one;
    *one.Add() = reply->data();
    _model->SetDecorationData(one, false);
    // Sent after the record is stored, so a listener that asks the model for this id gets the
    // raised star.
    SendEvent(RefreshUpStarDecorationEvent{reply->data().decorationid()});
    Hooks.CloseUpStarView();
    Hooks.Toast("升星成功");
    SendEvent(CombatCapacityChangeEvent{});
}

std::optional<std::vector<DecorationDataInfo>> DecorationSystem::GetDecorationDataByHeroIdAndType(
    std::int32_t heroId, DecorationType type) const {
    // No value means the tab has no decoration list at all; an empty list means that no row
    // matched, or that the tables or the model are not there yet.
    if (type != DecorationType::Weapon && type != DecorationType::Clothes) return std::nullopt;
    std::vector<DecorationDataInfo> out;
    const cfg::Tables* t = Tables();
    if (!t || !_model) return out;
    // Tabs and kinds are numbered the other way round: the weapon tab is 1 but its kind is 2, and
    // the clothes tab is 2 but its kind is 1. The kind is therefore written out in each branch and
    // not cast from the tab.
    if (type == DecorationType::Weapon && t->WeaponBase()) {
        // The loop runs over the design rows, not the held records, so decorations the player
        // lacks are listed too, with a null held record.
        for (const cfg::WeaponBaseCfg* row : t->WeaponBase()->DataList()) {
            if (row->HeroId != heroId) continue;
            out.push_back(Info(*row, 2, _model->WeaponDecorationDataDict.Find(row->Id),
                               t->WeaponUpStar() ? t->WeaponUpStar()->GetOrDefault(row->Id) : nullptr));
        }
    } else if (type == DecorationType::Clothes && t->SkinBase()) {
        for (const cfg::SkinBaseCfg* row : t->SkinBase()->DataList()) {
            if (row->HeroId != heroId) continue;
            out.push_back(Info(*row, 1, _model->SkinDecorationDataDict.Find(row->Id),
                               t->SkinUpStar() ? t->SkinUpStar()->GetOrDefault(row->Id) : nullptr));
        }
    }
    return out;
}

void DecorationSystem::PutOnDecoration(const DecorationDataInfo& dataInfo, bool isPutOn) {
    // SetApi can leave _api null, in which case the request is dropped.
    if (_api) _api->PutOnDecoration(dataInfo, isPutOn);
}

void DecorationSystem::UpStar(const DecorationDataInfo& dataInfo) {
    if (!_api) return;
    // The callback captures nothing, so it does not depend on this system still being alive when
    // the reply comes. It logs only error code -1; success is handled by
    // OnDecorationUpStarResponse.
    _api->UpStarDecoration(dataInfo, [](const Oru::App::ReplyPtr& reply) {
        if (reply && reply->has_result() && reply->result().errcode() == -1)
            Vell::Log::Error(reply->result().errmsg());
    });
}

void DecorationSystem::ChangeHero(std::int32_t heroId) {
    SendEvent(DecorationSubViewRefreshEvent{heroId});
}

void DecorationSystem::SelectTempModel(const DecorationDataInfo& dataInfo) {
    const HeroSystem* heroes = Heroes();
    HeroLookSpec spec;
    spec.heroId = dataInfo.HeroId;
    // The previewed kind takes the chosen id while the other kind keeps what the hero wears, or 1
    // when there is no hero system. Previewing skin 205 on a hero with weapon 1 gives skinId 205
    // with its shown star, and weaponId 1 with star 0.
    spec.skinId =
        dataInfo.Type == 1 ? dataInfo.Id : (heroes ? heroes->GetHeroSkinIdByHeroId(dataInfo.HeroId) : 1);
    spec.skinStar = spec.skinId == 1 ? 0 : ShownStar(_model, 1, spec.skinId);
    spec.weaponId =
        dataInfo.Type == 2 ? dataInfo.Id : (heroes ? heroes->GetHeroWeaponIdByHeroId(dataInfo.HeroId) : 1);
    spec.weaponStar = spec.weaponId == 1 ? 0 : ShownStar(_model, 2, spec.weaponId);
    spec.wing = heroes ? heroes->GetWearWingCfg() : nullptr;
    spec.ownLook = true;
    std::shared_ptr<HeroAnimationData> data = BuildHeroAnimationData(spec);
    // When no look can be built no event is sent, so listeners keep what they show.
    if (!data) return;
    SendEvent(SelectTempModelEvent{std::move(data)});
}

std::optional<BattleRoleDecorationData> DecorationSystem::GetBattleRoleDecorationData() {
    HeroSystem* heroes = Heroes();
    const Hero* hero = heroes ? heroes->GetIsGoIntoBattle() : nullptr;
    if (!hero) return std::nullopt;
    BattleRoleDecorationData out;
    const cfg::Tables* t = Tables();
    const cfg::Rules::BattleLooks looks = cfg::Rules::DecorationLooks(
        hero->HeroBaseCfg(), t ? t->SkinBase() : nullptr, t ? t->WeaponBase() : nullptr, hero->Data.skinid(),
        hero->Data.weaponid());
    out.RoleSkinId = looks.Body;
    out.RoleWeaponId = looks.Weapon;
    // A hero was found above only if heroes is set, so it needs no second check. Without a worn
    // wing, a pet query or a battle pet, the ids stay 0.
    if (const cfg::WingCfg* wing = heroes->GetWearWingCfg()) out.RoleWingId = wing->FashionId;
    if (const auto* pets = GetUtility<Common::IBattlePetQueries>())
        out.PetId = pets->BattlePetCid().value_or(0);
    return out;
}

std::vector<cfg::Rules::HeldDecoration> DecorationSystem::HeldDecorations() const {
    std::vector<cfg::Rules::HeldDecoration> held;
    if (!_model) return held;
    // Skins come first, then weapons, each tagged with its kind because the two maps are separate
    // and an id alone would not say which one it came from. The result is a copy and stays valid
    // when the model changes.
    for (const auto& [id, record] : _model->SkinDecorationDataDict) held.push_back({1, id, record.star()});
    for (const auto& [id, record] : _model->WeaponDecorationDataDict) held.push_back({2, id, record.star()});
    return held;
}

std::vector<std::int32_t> DecorationSystem::GetAllDecorationTalentList() const {
    const cfg::Tables* t = Tables();
    return t ? cfg::Rules::DecorationTalents(*t, HeldDecorations()) : std::vector<std::int32_t>{};
}

float DecorationSystem::GetAttrValueByAttrType(cfg::Role::AttrType attrType) const {
    const cfg::Tables* t = Tables();
    // Without tables the bonus is 0, which adds nothing to a sum.
    return t ? cfg::Rules::DecorationAttr(*t, HeldDecorations(), attrType) : 0.0f;
}

void DecorationSystem::ShowItemTips(std::int32_t id, std::int64_t, const std::vector<std::int32_t>&, bool) {
    const cfg::Tables* t = Tables();
    if (!t) return;
    const cfg::Rules::DecorationTip tip = cfg::Rules::DecorationTipHero(t->SkinBase(), t->WeaponBase(), id);
    // The item id is looked up among both skins and weapons; a hero id of 0 is the answer for no
    // match, and no tip opens.
    if (tip.HeroId == 0) return;
    Hooks.OpenTip(id, tip.Kind, tip.HeroId);
}

}  // namespace App::Runtime::Heroes
