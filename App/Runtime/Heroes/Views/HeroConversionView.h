/*
 * Declares the shard conversion screen, the parameter that names its hero, and its widgets. The
 * view holds on to the parameter from OnShow on, so both the buttons and the icon load work with
 * the same hero.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

class Hero;

// The field is named like its type, so the type is written as Heroes::Hero to keep the two apart.
class HeroConversionViewParam : public Oru::Core::UI::UIViewParam {
public:
    // The hero whose shards are made.
    std::shared_ptr<Heroes::Hero> Hero;
};

class HeroConversionViewController : public Oru::Core::UI::UIControllerOf<HeroConversionViewController> {
public:
    ORU_WIDGET(Vell::Button, LeftBtn, "Bg/LeftBtn");
    ORU_WIDGET(Vell::Button, RightBtn, "Bg/RightBtn");
    ORU_WIDGET(Vell::UI::Text, NumText, "Bg/NumText");
    ORU_WIDGET(Vell::Image, RightImage, "Bg/RightImage");
};

// Turns universal hero shards into one hero's shards, 1 or 10 at a time.
class HeroConversionView
    : public Oru::Core::UI::UIViewOf<HeroConversionViewController, HeroConversionViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnClickConversionBtn(std::int32_t count);
    // Static, so that the coroutine holds no this across its wait.
    static Vell::Task<void> RefreshUI(std::weak_ptr<UIView> weak);
    void RefreshItem();

    std::shared_ptr<HeroConversionViewParam> _param;
};

}  // namespace App::Runtime::Heroes
