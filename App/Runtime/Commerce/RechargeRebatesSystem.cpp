/*
 * Fills the rebate model from the login data and from updates the server pushes, then answers from
 * it what the rebate is worth and whether its entry may show. A claim goes out through the api
 * object, and a successful reply writes the received state back to the model before the event is
 * sent. The push and reply callbacks hold a weak reference to _alive, so one that runs after the
 * system is destroyed does nothing.
 */
#include "App/Runtime/Commerce/RechargeRebatesSystem.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/BaseRules.h"
#include "App/Runtime/Commerce/RechargeRebatesModel.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {
constexpr std::int32_t kStickType = 95;
constexpr std::int32_t kTreasureTokenType = 103;
}  // namespace

RechargeRebatesSystem::RechargeRebatesSystem() {
    Hooks.IsCanPay = [] { return Common::StaticHelper::IsCanPay(); };
    Hooks.IsAuditPassed = [] { return Common::StaticHelper::IsAuditPassed(); };
    Hooks.IsOpenRechargeBates = [] { return Oru::App::Api::FunctionApi::Instance().IsOpenRechargeBates(); };
}

RechargeRebatesSystem::~RechargeRebatesSystem() = default;

void RechargeRebatesSystem::OnInit() {
    _model = GetModel<RechargeRebatesModel>();
    if (const auto data =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetRechargeRebatesDataResponse>();
        data && _model)
        _model->InitData(*data);
    const std::weak_ptr<bool> alive = _alive;
    // Clearing first keeps a second OnInit from leaving two handlers that apply each update twice.
    _subscriptions.Clear();
    _subscriptions.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::UpdateRechargeRebatesDataResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            const auto* update = dynamic_cast<const ::Server::UpdateRechargeRebatesDataResponse*>(msg.get());
            if (update && alive.lock() && _model) _model->UpdateData(update->rechargeinfodatas());
        }));
    // An api given through SetApi before this point is kept.
    if (!_api) _api = std::make_unique<RechargeRebatesApi>();
    if (!RechargeRebatesModel::Cfg(0))
        Vell::Log::Warning("recharge rebates: no row for RechargeRebatesActivityID; the entry stays hidden");
}

std::int64_t RechargeRebatesSystem::GetRechargeRewardCount(std::int32_t type) const {
    const auto tables = Oru::App::Config::ConfigManager::Tables();
    // Without a model or the config tables the answer is 0, the same as for an item type that has
    // no rebate.
    if (!_model || !tables || !tables->Vertical()) return 0;
    const cfg::Rules::Rebate r =
        cfg::Rules::RechargeRebate(*tables->Vertical(), _model->GetRechargeCount(0));
    if (type == kStickType) return r.Sticks;
    if (type == kTreasureTokenType) return r.TreasureTokens;
    return 0;
}

void RechargeRebatesSystem::ReceiveReward(std::int32_t /*activityId*/) {
    if (!_model || !_api) return;
    // Both conditions are checked locally, so a claim the model rules out sends no request.
    if (!_model->ActivityIsCanReceive(0) || !_model->IsCanReceiveToCfg(0)) return;
    const std::weak_ptr<bool> alive = _alive;
    _api->ReceiveRechargeRebatesReward([this, alive](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock()) return;
        if (!Common::Succeeded(reply)) return;
        if (_model)
            _model->UpdateReceiveState(
                reply->receiverechargerebatesrewardresponse().rechargereceiveinfodatas());
        // Sent after the model is updated, so listeners that read the model find the new state.
        if (auto* game = GetArchitecture()) game->SendEvent(Common::ReceiveRechargeRebatesRewardEvent{});
    });
}

Vell::Task<bool> RechargeRebatesSystem::IsShowRechargeRebates() {
    if (!Hooks.IsCanPay() || !Hooks.IsAuditPassed()) co_return false;
    if (!_model || !(_model->ActivityIsOpen(0) || _model->ActivityIsCanReceive(0))) co_return false;
    // The awaited switch comes last: the local conditions can end the call without it, and no
    // member is read after the wait.
    co_return co_await Hooks.IsOpenRechargeBates();
}

void RechargeRebatesSystem::ClearData() {
    _subscriptions.Clear();
}

}  // namespace App::Runtime::Commerce
