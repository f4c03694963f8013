#pragma once
#include <cstdint>
#include <string>

#include "Vell/Async/Task.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/InputField.h"

namespace Oru::App::Components::Input {

// A text field's link to a mini-game platform's keyboard. No platform here has
// one, so nothing ever calls the keyboard handlers; they stay for the screens
// that carry the component.
class ByteDanceInput : public Vell::Cloneable<ByteDanceInput> {
public:
    ByteDanceInput() = default;
    ByteDanceInput(const ByteDanceInput&) = default;

    Vell::Ref<Vell::InputField> input;
    std::string confirmType = "done";
    std::int32_t maxInputLength = 100;
    bool multiple = false;
    bool confirmHold = false;

    void OnKeyboardInput(const std::string& value);
    // Masks a confirmed text that fails the sensitive-word check.
    Vell::Task<void> OnKeyboardConfirm(std::string value);
    void OnKeyboardComplete(const std::string& value) { (void)value; }

protected:
    void Start() override;

private:
    static Vell::Task<void> Confirm(Vell::Ref<ByteDanceInput> self, std::string value);
};

}  // namespace Oru::App::Components::Input
