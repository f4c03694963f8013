#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Render/Camera.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle {

class RoleController;

// The component on one popup number: its mode picks its font.
class UIPopupTextController : public Vell::Cloneable<UIPopupTextController, Vell::Behaviour> {
public:
    Vell::Ref<Vell::UI::Text> PopupText;
    FFUIPoputTextType ModeType = FFUIPoputTextType::EnemyHurt;
    Vell::Ref<Vell::CanvasGroup> CanvasGroup;

    void Awake() override;
    void SelectMode(FFUIPoputTextType modeType);
    void SetHide(bool isHide);
    void SetText(const std::string& text);
    void SetAlpha(float value);
    float GetAlpha() const;
    void SetScale(float x, float y, float z);
};

// The size table of the popup styles.
struct FFUIPoputText {
    static constexpr float MinSize = 0.5f, MiddleSize = 1.0f, MaxSize = 1.2f, CritSize = 0.8f,
                           CritMinSize = 1.4f, CritMaxSize = 1.8f;
    // The style of an event; false when the event shows no text.
    static FFUIPoputTextType StyleOf(cfg::PopupType type, bool onMainPlayer, const Skill* skill);
    static bool IsCrit(FFUIPoputTextType t) {
        return t == FFUIPoputTextType::PlayerCrit || t == FFUIPoputTextType::EnemyCrit ||
               t == FFUIPoputTextType::ExclusiveSkillCrit || t == FFUIPoputTextType::CommonSkillCrit;
    }
};

// One shown text.
struct FFUIPoputTextthing {
    static constexpr float MAX_LIFETIME_Buff = 1.3f, MAX_LIFETIME_EnemyHurt = 0.8f,
                           MAX_LIFETIME_HReroHurt = 0.8f, MAX_LIFETIME_Heal = 0.8f, HALF_LIFETIME = 0.8f;
    float lifetime = 0.8f, starttime = 0.8f;
    Vell::Vector3 initWorldPos{};
    Vell::Vector3 parentPosWorld{};
    Vell::Vector3 LastPos{};  // screen pixels
    float parentPosXWorld = 0.0f;
    float risePixels = 0.0f;
    cfg::PopupType type{};
    int addUp = 1;
    int Popup_index = 0;
    int index_ = 0;
    int scaleState = 0;
    // 0 before the fade, 1 while it runs, 2 once it has ended.
    int fadeState = 0;
    float stateTime = 0.0f;
    std::string str;
    bool crit = false;
    Role* actor = nullptr;
    int PlayTimeRate = 0;
    Vell::Ref<UIPopupTextController> TextPopup;
    FFUIPoputTextType PopupTypeText = FFUIPoputTextType::EnemyHurt;
};

// Damage, heal and dodge numbers over the roles' heads: styled, stacked,
// popped, risen and faded, their objects pooled.
class FFAllPopupText : public IPopupText {
public:
    static constexpr const char* _UIPopupTextResName = "UIPopupText";
    static FFAllPopupText& Instance();

    // The short number form of the shown values; the app installs its own.
    std::function<std::string(std::int64_t)> LongFormat;
    // The parent of new text objects: the UI root, so that every screen draws
    // over them. Looked up with the cameras; none without a UI.
    Vell::Ref<Vell::Transform> uiRoot;
    // The camera that draws `uiRoot`: texts are placed in screen pixels and
    // turned into their parent's space with it.
    Vell::Ref<Vell::Camera> uiCamera;
    // Presentation randomness only: never the battle's generators.
    std::function<float()> random01;

    Role* MaingamePlayer = nullptr;
    int max_index = 1;
    // The pop's sizes, filled from the size table by SetPosition; `newposition`
    // is (1, 1) once they are.
    Vell::Vector2 newScaleMiddleSize{}, newScalMaxSize{}, newScaleMinCritSize{}, newScaleCritSize{};
    Vell::Vector2 newposition{};
    std::map<int, FFUIPoputTextthing> allUIPopupTextClass;
    std::vector<Vell::Ref<UIPopupTextController>> pool;

    void CreateText(cfg::PopupType type, const std::string& contentfront, const std::string& content,
                    Role* actor, Role* caster, bool crit, int fPTime, Buff* buff, const std::string& buffNum,
                    Skill* skill) override;
    void Update(float dt) override;
    void ClearAllTexts() override;
    void ClearCamera() override { battleCamera_ = {}; }
    void SetMaingamePlayer(Role* role) override { MaingamePlayer = role; }
    // The battle camera the heads are seen through, and the UI camera the texts are placed with.
    void GetBattleCamera();
    void SetPosition();
    std::string GetAllPopupTextStatus() const {
        return " popup:" + std::to_string(allUIPopupTextClass.size());
    }

private:
    // A text asked for while the text asset loads; shown when it arrives.
    struct WaitingText {
        cfg::PopupType type{};
        std::string text;
        Role* actor = nullptr;
        Vell::Ref<RoleController> view;
        int fPTime = 0;
        FFUIPoputTextType style = FFUIPoputTextType::EnemyHurt;
    };

    void RequestTemplate();
    void OnTemplateLoaded(const Vell::Ref<Vell::GameObject>& asset);
    void ShowText(cfg::PopupType type, std::string text, Role* actor, RoleController& view, int fPTime,
                  FFUIPoputTextType style);
    Vell::Ref<UIPopupTextController> CreatePopupText();
    void RecyclePopupText(const Vell::Ref<UIPopupTextController>& obj);
    void ClearoneText(int index);
    int FindSameDataShow(int timeshow, const Role* role) const;
    void Animate(FFUIPoputTextthing& t, float dt);
    void Place(UIPopupTextController& obj, Vell::Vector3 screen) const;

    Vell::Ref<Vell::Camera> battleCamera_;
    Vell::Ref<Vell::GameObject> popupTextTemplate_;
    bool templateRequested_ = false;
    std::vector<int> cleanIndex_;
    std::vector<WaitingText> waiting_;
};

}  // namespace App::Runtime::Battle
