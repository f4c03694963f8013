/*
 * Declares the account choice: a controller that binds the buttons by name and a view that wires
 * them when created.
 */
#pragma once
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace Oru::App::Views {

class LoginViewController : public Core::UI::UIControllerOf<LoginViewController> {
public:
    // Any of these buttons may be absent from the asset; OnCreate checks each before using it.
    ORU_WIDGET(Vell::Button, btnVisitor, "BtnVisitor");
    ORU_WIDGET(Vell::Button, btnWeChat, "BtnWeChat");
    ORU_WIDGET(Vell::Button, btnTapTap, "BtnTapTap");
    ORU_WIDGET(Vell::Button, btnU8, "BtnU8");
    ORU_WIDGET(Vell::Button, btnVarn, "BtnVarn");
    ORU_WIDGET(Vell::Button, btnQuickAndroid, "BtnQuickAndroid");
};

// The account choice; nothing in the game opens it.
class LoginView : public Core::UI::UIViewOf<LoginViewController> {
protected:
    void OnCreate() override;
};

}  // namespace Oru::App::Views
