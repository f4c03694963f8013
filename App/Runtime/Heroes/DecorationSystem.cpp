#include "App/Runtime/Heroes/DecorationSystem.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/HeroEvents.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Heroes {

DecorationSystem::DecorationSystem() {
    Hooks.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    Hooks.CloseUpStarView = [] {};
}

void DecorationSystem::OnInit() {
    _model = GetModel<DecorationModel>();
    _heroModel = GetModel<HeroModel>();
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
    if (const auto login =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetDecorationDataResponse>())
        OnGetDecorationData(*login, false);
}

void DecorationSystem::ClearData() {
    subscriptions_.Clear();
}

void DecorationSystem::OnGetDecorationData(const google::protobuf::Message& msg, bool isCheckRedPoint) {
    const auto* reply = dynamic_cast<const ::Server::GetDecorationDataResponse*>(&msg);
    if (!reply || !_model) return;
    _model->SetDecorationData(reply->datas(), isCheckRedPoint);
}

void DecorationSystem::OnPutOnDecorationResponse(const google::protobuf::Message& msg) {
    const auto* reply = dynamic_cast<const ::Server::PutOnDecorationResponse*>(&msg);
    if (!reply || !_heroModel) return;
    const std::int32_t kind = reply->type();
    if (kind != 1 && kind != 2) {
        Vell::Log::Warning(fmt::format("decorations: a wear reply of kind {} ignored", kind));
        return;
    }
    auto wear = [kind](Hero& hero, std::int32_t id) {
        if (kind == 1)
            hero.Data.set_skinid(id);
        else
            hero.Data.set_weaponid(id);
    };
    if (reply->id() == 1) {
        Hero* hero = _heroModel->Find(reply->heroid());
        if (!hero) return Hooks.Toast("卸下失败");
        wear(*hero, 1);
        SendEvent(RefreshModelEvent{});
        Hooks.Toast("卸下成功");
        return;
    }
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    std::int32_t owner = 0;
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
    Hero* hero = found ? _heroModel->Find(owner) : nullptr;
    if (!hero) return Hooks.Toast("幻化错误");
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
    const std::int32_t kind = reply->data().decorationtype();
    if (kind != 1 && kind != 2) {
        Vell::Log::Warning(fmt::format("decorations: a star-up reply of kind {} ignored", kind));
        return;
    }
    google::protobuf::RepeatedPtrField<::Server::DecorationData> one;
    *one.Add() = reply->data();
    _model->SetDecorationData(one, false);
    SendEvent(RefreshUpStarDecorationEvent{reply->data().decorationid()});
    Hooks.CloseUpStarView();
    Hooks.Toast("升星成功");
    SendEvent(CombatCapacityChangeEvent{});
}

}  // namespace App::Runtime::Heroes
