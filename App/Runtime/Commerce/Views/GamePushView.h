#pragma once
#include <memory>
#include <optional>

#include "App/Runtime/Commerce/Views/GamePush.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"

namespace Oru::App::GamePush::Runtime::UI {

// A scroll view that runs on its own from end to end, pausing at each end and after a drag or a tap.
class AutoScrollRect : public Vell::Cloneable<AutoScrollRect, Vell::ScrollRect>,
                       public Vell::IPointerEnterHandler,
                       public Vell::IPointerExitHandler {
public:
    bool _autoMove = true;
    std::int32_t _curValue = -1;
    float _delay = 1.0f;
    float _curRunTime = 0.0f;

    void Update() override;
    void OnBeginDrag(Vell::PointerEventData& e) override;
    void OnEndDrag(Vell::PointerEventData& e) override;
    void OnEnter() { _autoMove = false; }
    void OnLeave() { Resume(); }
    // A pointer over the list holds it still.
    void OnPointerEnter(Vell::PointerEventData&) override { OnEnter(); }
    void OnPointerExit(Vell::PointerEventData&) override { OnLeave(); }
    // Runs again after a new pause.
    void Resume();
};

// One promoted game: its icon and where a tap leads.
class GamePushItem : public Vell::Cloneable<GamePushItem> {
public:
    Vell::Ref<Vell::Image> _icon;
    Vell::Ref<Vell::Button> _button;
    std::optional<Core::NavigationData> _navigationData;

    void Start() override;
    void SetData(std::shared_ptr<Core::GamePushData> data);
    void OnClickIcon();
    void Remap(const Vell::RefRemap& remap) override {
        remap(_icon);
        remap(_button);
    }

private:
    void ShowTexture(const Vell::Ref<Vell::Texture2D>& texture);
    Vell::Task<void> Download(std::shared_ptr<Core::GamePushData> data);
};

class GamePushViewController : public Oru::Core::UI::UIControllerOf<GamePushViewController> {
public:
    ORU_WIDGET(Vell::Transform, content, "Panel/Scroll/Content");
    ORU_WIDGET(GamePushItem, item, "Panel/Scroll/Item");
    ORU_WIDGET(Vell::Button, btnClose, "Panel/CloseBtn");
    ORU_WIDGET(AutoScrollRect, scrollRect, "Panel/Scroll");
};

// The list of other games from the promotion source; nothing in the game opens it yet.
class GamePushView : public Oru::Core::UI::UIViewOf<GamePushViewController> {
protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshList();
};

}  // namespace Oru::App::GamePush::Runtime::UI
