#pragma once
// A developer screen: it exists only where the GM senders do.
#if ORU_DEV_TOOLS
#include <string>
#include <string_view>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/UI/Dropdown.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

class GMViewController : public Oru::Core::UI::UIControllerOf<GMViewController> {
public:
    ORU_WIDGET(Vell::RectTransform, transPanel, "Panel");
    ORU_WIDGET(Vell::Button, buttonOpen, "ButtonOpen");
    ORU_WIDGET(Vell::Button, buttonClose, "Panel/ButtonClose");
    ORU_WIDGET(Vell::Button, PowerTestBtn, "Panel/PowerTestBtn");
    ORU_WIDGET(Vell::UI::Text, txtError, "TxtError");
};

// Item grants, chapter passes and tutorial skips against a developer server.
class GMView : public Oru::Core::UI::UIViewOf<GMViewController> {
public:
    // Replaces the error text; it clears 3 seconds after the latest one.
    void ShowError(const std::string& text);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    Vell::Ref<Vell::InputField> Field(std::string_view row, std::string_view name = "InputField") const;
    std::string TextOf(std::string_view row, std::string_view name = "InputField") const;
    void Clear();
    void SetInfo(const std::string& text);
    void AddItem();
    void PassChapter(bool elite);
    void AddRecharge();
    void SkipCurrGuideTask();
    void Unavailable(std::string_view what);

    Vell::Ref<Vell::RectTransform> content_;
    Vell::Ref<Vell::UI::Text> attrInfo_;
    Vell::Ref<Vell::Dropdown> dropdown_;
    Vell::Timer errorTimer_;
};

}  // namespace App::Runtime::Common
#endif
