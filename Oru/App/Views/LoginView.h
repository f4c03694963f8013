#pragma once
#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIView.h"
#include "Vell/UI/Selectable.h"

namespace Oru::App::Views {

class LoginViewController : public Vell::Cloneable<LoginViewController, Core::UI::UIController> {
public:
    void Remap(const Vell::RefRemap& remap) override {
        Vell::ComponentRegistry::RemapReferences(*this, remap);
    }
    Vell::Ref<Vell::Button> btnVisitor;
    Vell::Ref<Vell::Button> btnWeChat;
    Vell::Ref<Vell::Button> btnTapTap;
    Vell::Ref<Vell::Button> btnU8;
    Vell::Ref<Vell::Button> btnVarn;
    Vell::Ref<Vell::Button> btnQuickAndroid;
};

// The account choice; nothing in the game opens it.
class LoginView : public Core::UI::UIView {
protected:
    void OnCreate() override;

private:
    Vell::Ref<LoginViewController> _controller;
};

}  // namespace Oru::App::Views
