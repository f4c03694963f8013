#include "Oru/App/Components/Input/ByteDanceInput.h"

#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Vell/Core/GameObject.h"

namespace Oru::App::Components::Input {

void ByteDanceInput::Start() {
    if (!input.IsSet()) input = GetComponent<Vell::InputField>();
}

void ByteDanceInput::OnKeyboardInput(const std::string& value) {
    if (input.IsAlive() && input->isFocused()) input->text(value);
}

Vell::Task<void> ByteDanceInput::OnKeyboardConfirm(std::string value) {
    return Confirm(gameObject()->GetComponent<ByteDanceInput>(), std::move(value));
}

Vell::Task<void> ByteDanceInput::Confirm(Vell::Ref<ByteDanceInput> self, std::string value) {
    const auto info = Systems::LoginSystem::UserInfo();
    std::string openid = info ? info->authId.value_or("") : std::string();
    const std::pair<bool, std::string> check =
        co_await PluginBridgeService::SensitiveWordCheck(std::move(value), std::move(openid));
    if (!check.first && self.IsAlive() && self->input.IsAlive()) self->input->text("******");
}

}  // namespace Oru::App::Components::Input
