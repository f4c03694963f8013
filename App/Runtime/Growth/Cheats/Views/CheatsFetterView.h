#pragma once
#include <cstdint>
#include <memory>

#include "App/Runtime/Common/Views/CheatsViewParams.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Growth {

class CheatsSystem;
using Common::CheatsFetterViewParam;

class CheatsFetterViewController : public Oru::Core::UI::UIControllerOf<CheatsFetterViewController> {
public:
    // Its children are the fetter-type tabs, type 1 first.
    ORU_WIDGET(Vell::Transform, Tags, "Panel/Tags");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::GameObject, FetterItem, "Templates/FetterItem");
    ORU_WIDGET(Vell::GameObject, CheatsItem, "Templates/CheatsItem");
    ORU_WIDGET(Vell::Transform, FetterContent, "Panel/Scroll/FetterContent");
    ORU_WIDGET(Vell::RectTransform, FetterContentRect, "Panel/Scroll/FetterContent");
};

// The fetters of one type with their steps and books; in select mode each
// fetter can be made the preset of an elite auto-play slot.
class CheatsFetterView : public Oru::Core::UI::UIViewOf<CheatsFetterViewController, CheatsFetterViewParam> {
public:
    void RefreshFetterList();
    std::int32_t FetterType() const { return _fetterType; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    std::shared_ptr<CheatsFetterViewParam> _param;
    CheatsSystem* _system = nullptr;
    std::int32_t _fetterType = 1;
};

}  // namespace App::Runtime::Growth
