#pragma once
#include <cstdint>
#include <string>

#include "Oru/Core/RedDot/RedDotMananger.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

// A dot that follows one path of the red-dot tree and shows while its value
// is above 0. It binds itself whenever it becomes visible, unless its screen
// binds it at run time with Register.
class RedDotTipUI : public Oru::Core::UI::UIControllerOf<RedDotTipUI, Vell::Behaviour> {
public:
    std::string Path;
    ORU_WIDGET(Vell::GameObject, RedDot, "RedDot");
    bool HandAddListener = false;

    // Follows path instead of the current one, at once.
    void Register(const std::string& path);
    virtual void ReddotCallback(std::int32_t value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unbind();
    void OnValue(std::int32_t value) { ReddotCallback(value); }
    // The tree listened to; a widget never builds one while going away.
    Vell::Ref<Oru::RedDot::Runtime::RedDotMananger> tree_;
};

// The dot and its value as a number, 0 included.
class RedDotNumUI : public Vell::Cloneable<RedDotNumUI, RedDotTipUI> {
public:
    Vell::Ref<Vell::UI::Text> Num;

    void ReddotCallback(std::int32_t value) override;

protected:
    void Remap(const Vell::RefRemap& remap) override {
        RedDotTipUI::Remap(remap);
        remap(Num);
    }
};

}  // namespace App::Runtime::Common
