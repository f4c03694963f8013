#pragma once
// A free-form GM command box for developer scenes: it exists only where the GM
// senders do.
#if ORU_DEV_TOOLS
#include <memory>

#include "App/Runtime/Common/GMApi.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Common {

class NewGM : public Oru::Core::UI::UIControllerOf<NewGM, Vell::Behaviour> {
public:
    NewGM() = default;
    // A copy wires itself when it wakes; it never shares the original's sender or subscription.
    NewGM(const NewGM& other)
        : UIControllerOf(other),
          btn(other.btn),
          itemAddBtn(other.itemAddBtn),
          input1(other.input1),
          input2(other.input2),
          itemIdInput(other.itemIdInput),
          itemCountInput(other.itemCountInput) {}

    ORU_WIDGET(Vell::Button, btn, "btn");
    ORU_WIDGET(Vell::Button, itemAddBtn, "itemAddBtn");
    ORU_WIDGET(Vell::InputField, input1, "input1");
    ORU_WIDGET(Vell::InputField, input2, "input2");
    ORU_WIDGET(Vell::InputField, itemIdInput, "itemIdInput");
    ORU_WIDGET(Vell::InputField, itemCountInput, "itemCountInput");

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Command();
    void AddItem();

    std::unique_ptr<GMApi> api_;
    Oru::Core::EventSystems::UnregisterHandle pushed_;
};

}  // namespace App::Runtime::Common
#endif
