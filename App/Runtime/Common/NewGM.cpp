/*
 * Connects two buttons to the GM sender: one sends a key with an order number, the other an item
 * id with a count. Awake creates the sender and subscribes to order responses, which are shown as
 * toasts; OnDestroy ends that subscription.
 */
#include "App/Runtime/Common/NewGM.h"
#if ORU_DEV_TOOLS
#include <cstdint>
#include <string>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GMFields.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_COMPONENT(NewGM);

std::string TextOf(const Vell::Ref<Vell::InputField>& field) {
    return field.IsAlive() ? field->text() : std::string();
}

// The item the box never grants.
constexpr std::int32_t kRefusedItem = 100006;

}  // namespace

void NewGM::Awake() {
    api_ = GMApi::Instance();
    StaticHelper::BtnAddlistener(btn, [this] { Command(); });
    StaticHelper::BtnAddlistener(itemAddBtn, [this] { AddItem(); });
    // The callback captures nothing, so it doesn't depend on this object; the handle is kept for
    // OnDestroy to unregister.
    pushed_ = Oru::App::ApiManager::SubscribeProtoMsg<::Server::GMOrderResponse>(
        [](const Oru::App::ProtoMsgPtr& m) {
            if (const auto* r = dynamic_cast<const ::Server::GMOrderResponse*>(m.get()))
                StaticHelper::ShowToast(r->gmresult());
        });
}

void NewGM::OnDestroy() {
    // The handle is empty until Awake has subscribed, hence the test.
    if (pushed_) pushed_->Unregister();
    pushed_.reset();
}

void NewGM::Command() {
    const std::string key = TextOf(input1), order = TextOf(input2);
    if (GMFields::Blank(key) || GMFields::Blank(order)) {
        StaticHelper::ShowToast("不能为空");
        return;
    }
    const auto orderId = GMFields::Decimal<std::int32_t>(order);
    // Only blank fields get a toast; text that yields no 32-bit number ends here silently.
    if (!orderId) return;
    api_->GMOrder(key, *orderId);
}

void NewGM::AddItem() {
    const std::string idText = TextOf(itemIdInput), countText = TextOf(itemCountInput);
    if (GMFields::Blank(idText) || GMFields::Blank(countText)) {
        StaticHelper::ShowToast("不能为空");
        return;
    }
    const auto id = GMFields::Decimal<std::int32_t>(idText);
    // The count is read as 64 bits, while the id must fit 32.
    const auto count = GMFields::Decimal<std::int64_t>(countText);
    if (!id || !count) return;
    if (*id == kRefusedItem) return;
    api_->GMAddItem(*id, *count, true);
}

}  // namespace App::Runtime::Common
#endif
