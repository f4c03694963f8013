/*
 * Finds the bar's widgets by child path and keeps them in step with one role. SetRole binds the
 * role and registers callbacks, through which changes of HP, artifact charge and element icon
 * arrive; Init then fills the widget slots and resets the bar for that role, or hides it when
 * there is none. HP reports pass through HPChangeHandler, which stores the pair that Init draws
 * from. The other methods switch or write single widgets on request.
 */
#include "App/Runtime/Battle/View/UIFloatingBar.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Battle {

namespace {

// Fills a slot only while it is unset, so a widget assigned beforehand wins over the path. A
// missing child leaves the slot unset, which is why later uses test IsAlive first.
template <class T>
void Find(const Vell::Ref<Vell::Transform>& root, Vell::Ref<T>& slot, const char* path) {
    if (slot.IsSet()) return;
    if (const Vell::Ref<Vell::Transform> t = root->Find(path); t.IsAlive())
        slot = t->gameObject()->GetComponent<T>();
}

void SetActive(const Vell::Ref<Vell::GameObject>& go, bool on) {
    if (go.IsAlive() && go->activeSelf() != on) go->SetActive(on);
}
template <class T>
void SetActive(const Vell::Ref<T>& c, bool on) {
    if (c.IsAlive()) SetActive(c->gameObject(), on);
}

// curr / max as the fills take it, clamped to [0, 1]: something over a maximum
// of 0 is full; only 0 over 0 has no value, and reads as empty.
float Fraction(double curr, double max) {
    // Handled apart because 0 / 0 is a NaN, which std::clamp would pass on to the fill. Otherwise
    // 50 of 200 gives 0.25 and 300 of 200 gives 1.
    if (max == 0.0) return curr > 0.0 ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(curr / max, 0.0, 1.0));
}

}  // namespace

void UIFloatingBar::Awake() {
    canvas = GetComponent<Vell::Canvas>();
    if (!canvasGroup.IsSet()) canvasGroup = GetComponent<Vell::CanvasGroup>();
    if (!elementBG.IsSet())
        if (const auto t = transform()->Find("elementbg"); t.IsAlive()) elementBG = t->gameObject();
}

void UIFloatingBar::OnDestroy() {
    // The role is reached through a plain pointer, so it must still exist when the bar goes, or
    // have been unbound with SetRole(nullptr).
    if (role != nullptr) role->DeregHPChangeTrigger();
}

void UIFloatingBar::LookUpParts() {
    const Vell::Ref<Vell::Transform> root = transform();
    Find(root, FF_hpBar, "FF_HPBar");
    Find(root, FF_hpBarRect, "FF_HPBar");
    Find(root, FF_hpLayer, "FF_HPBar/HP");
    Find(root, FF_hpenemyLayer, "FF_HPBar/HP_enemy");
    Find(root, FF_hpMidLayer, "FF_HPBar/HPMid");
    Find(root, FF_HPText, "FF_HPBar/Text");
    Find(root, FF_SpecialName, "FF_HPBar/LayerSpecialText");
    Find(root, shiledBar, "shieldBar");
    Find(root, energyBar, "energyBar");
    Find(root, energLayer, "energyBar/energy");
    Find(root, timerBar, "TimerBar");
    Find(root, layerBar, "LayerBar");
    Find(root, layerLayer, "LayerBar/Layer");
    Find(root, layerMidLayer, "LayerBar/LayerMid");
    Find(root, layerText, "LayerBar/LayerText");
    Find(root, titleImage, "TitleImage");
    Find(root, FFTipsText, "TipsText");
    if (!bar_arrow.IsSet())
        if (const auto t = root->Find("bar_arrow"); t.IsAlive()) bar_arrow = t->gameObject();
}

void UIFloatingBar::SetRole(Role* r, RoleController* roleCtrl) {
    // Done before role is overwritten, while the old role can still be reached. Binding the same
    // role again skips it.
    if (role != nullptr && role != r) role->DeregHPChangeTrigger();
    role = r;
    controller = roleCtrl;
    SetActive(elementBG, false);
    if (r == nullptr) return;
    // The callbacks hold a reference to the bar and test it on each call, so one that fires after
    // the bar is destroyed does nothing.
    Vell::Ref<UIFloatingBar> self = SelfAs<UIFloatingBar>();
    r->RegHPChangeTrigger([self](std::int64_t curr, std::int64_t max) {
        if (self.IsAlive()) self->HPChangeHandler(curr, max);
    });
    // A charge report also shows the energy bar, and the clear callback below empties and hides
    // it. 30 of 120 fills a quarter.
    r->RegArtiChangeTrigger([self](std::int64_t curr, std::int64_t max) {
        if (!self.IsAlive()) return;
        if (self->energLayer.IsAlive())
            self->energLayer->fillAmount(Fraction(static_cast<double>(curr), static_cast<double>(max)));
        SetActive(self->energyBar, true);
    });
    r->RegClearArtiTrigger([self] {
        if (!self.IsAlive()) return;
        if (self->energLayer.IsAlive()) self->energLayer->fillAmount(0.0f);
        SetActive(self->energyBar, false);
    });
    r->RegElementIconHandle([self](const std::string&) {
        if (self.IsAlive()) SetActive(self->elementBG, true);
    });
}

void UIFloatingBar::Init() {
    LookUpParts();
    timerShowTime = 0.0f;
    lastLayer = lastMaxLayer = 0;
    if (role == nullptr) {
        gameObject()->SetActive(false);
        Vell::Log::Error("No Role Set in FloatingBar");
        return;
    }
    const bool ff = role->Logic != nullptr && role->Logic->BattleMode == BattleMode::FFBattle;
    if (ff) {
        const bool friendSide = role->Side == cfg::SideType::Friend;
        SetActive(FF_hpLayer, friendSide);
        SetActive(FF_hpenemyLayer, !friendSide);
        // The floor of 0.01 keeps the division defined when MaxHP is 0: 5 HP would give 500, cut
        // to 1, and 0 HP gives 0.
        const double maxHp = std::max(static_cast<double>(role->MaxHP), 0.01);
        hpCurrentPercent = std::min(static_cast<float>(static_cast<double>(role->HP) / maxHp), 1.0f);
        const Vell::Ref<Vell::Image>& chosen = friendSide ? FF_hpLayer : FF_hpenemyLayer;
        if (chosen.IsAlive()) chosen->fillAmount(hpCurrentPercent);
        if (FF_hpMidLayer.IsAlive()) FF_hpMidLayer->fillAmount(hpCurrentPercent);
    }
    if (FF_hpBarRect.IsAlive())
        FF_hpBarRect->sizeDelta(role->IsGamePlayer ? Vell::Vector2{130, 25} : Vell::Vector2{106, 18});
    if (role->IsGamePlayer && canvas.IsAlive()) canvas->sortingOrder += 1;
    SetActive(FF_HPText, role->IsShowFloatingBarHpText());
    SetActive(FF_hpBar, false);
    if (FF_hpLayer.IsAlive()) FF_hpLayer->fillAmount(1.0f);
    if (FF_hpenemyLayer.IsAlive()) FF_hpenemyLayer->fillAmount(1.0f);
    if (canvasGroup.IsAlive()) {
        // A monster's bar starts invisible and HPChangeHandler brings it up at an HP report; a bar
        // found at 0 is made visible for any other role. An alpha between 0 and 1 is kept.
        if (role->RoleConfig.IsMonster && canvasGroup->alpha == 1.0f) {
            canvasGroup->alpha = 0.0f;
        } else if (!role->RoleConfig.IsMonster && canvasGroup->alpha == 0.0f) {
            canvasGroup->alpha = 1.0f;
        }
    }
    // The bar shows the role as it is now, not full: a role bound after it
    // was hurt keeps its HP (the fills were reset above).
    {
        // currHP and maxHP are the last pair HPChangeHandler stored: after 30 of 120 both side
        // fills become 0.25, while the mid fill keeps its value.
        const float f = Fraction(static_cast<double>(currHP), static_cast<double>(maxHP));
        if (FF_hpLayer.IsAlive()) FF_hpLayer->fillAmount(f);
        if (FF_hpenemyLayer.IsAlive()) FF_hpenemyLayer->fillAmount(f);
    }
}

void UIFloatingBar::HPChangeHandler(std::int64_t curr, std::int64_t max) {
    currHP = curr;
    maxHP = max;
    hpCurrentPercent = Fraction(static_cast<double>(curr), static_cast<double>(max));
    if (FF_hpLayer.IsAlive()) FF_hpLayer->fillAmount(hpCurrentPercent);
    if (FF_hpenemyLayer.IsAlive() && FF_hpMidLayer.IsAlive()) FF_hpenemyLayer->fillAmount(hpCurrentPercent);
    if (FF_HPText.IsAlive() && role != nullptr && role->IsShowFloatingBarHpText())
        FF_HPText->text(LongToString(curr));
    if (canvasGroup.IsAlive() && canvasGroup->alpha == 0.0f) canvasGroup->alpha = 1.0f;
}

void UIFloatingBar::SetAlwaysShow(bool flag) {
    // The flag is stored in all cases, but only a role in FFBattle gets its HP bar shown at once,
    // and clearing the flag hides nothing here.
    alwaysShow = flag;
    if (!flag || role == nullptr || role->Logic == nullptr || role->Logic->BattleMode != BattleMode::FFBattle)
        return;
    SetActive(FF_hpBar, true);
    if (FF_HPText.IsAlive()) FF_HPText->text(LongToString(role->HP));
}

void UIFloatingBar::SetTimerShowTime(float showTimething) {
    // Both times start equal. A time of 0 or less hides the whole bar object, not just the timer.
    allShowTime = timerShowTime = showTimething;
    const bool on = showTimething > 0.0f;
    SetActive(timerBar, on);
    SetActive(gameObject(), on);
}

void UIFloatingBar::ShowTimerBar() {
    SetActive(timerBar, true);
}
void UIFloatingBar::HideTimerBar() {
    SetActive(timerBar, false);
}

void UIFloatingBar::ShowTipsText(const std::string& tips) {
    if (!FFTipsText.IsAlive()) {
        Vell::Log::Error("No Tips Text Component Found To Show");
        return;
    }
    // An empty string keeps the text already there and still shows it.
    if (!tips.empty()) FFTipsText->text(tips);
    SetActive(FFTipsText, true);
}

void UIFloatingBar::HideTipsText() {
    if (!FFTipsText.IsAlive()) {
        Vell::Log::Error("No Tips Text Component Found To Hide");
        return;
    }
    SetActive(FFTipsText, false);
}

void UIFloatingBar::SetRoleSpecialName(const std::string& name) {
    SetRoleSpecialShow(true);
    if (FF_SpecialName.IsAlive()) FF_SpecialName->text(name);
}

void UIFloatingBar::SetRoleSpecialShow(bool show) {
    // Asked every frame: only a change touches the widget.
    if (!FF_SpecialName.IsAlive() || FF_SpecialName->gameObject()->activeSelf() == show) return;
    // Hiding works at any time, but the name is turned on only while the bar's own object is
    // active.
    if (!show || gameObject()->activeSelf()) FF_SpecialName->gameObject()->SetActive(show);
}

void UIFloatingBar::ShowLayerBar(int currLayer, int maxLayer) {
    if (!layerBar.IsAlive()) return;
    SetActive(layerBar, true);
    // Called again with the same pair, it only makes sure the row is shown. A new pair such as 3
    // of 5 sets both fills to 0.6 and the text to 3/5.
    if (currLayer == lastLayer && maxLayer == lastMaxLayer) return;
    const float f = Fraction(currLayer, maxLayer);
    if (layerLayer.IsAlive()) layerLayer->fillAmount(f);
    if (layerMidLayer.IsAlive()) layerMidLayer->fillAmount(f);
    if (layerText.IsAlive()) layerText->text(std::to_string(currLayer) + "/" + std::to_string(maxLayer));
    lastLayer = currLayer;
    lastMaxLayer = maxLayer;
}

void UIFloatingBar::HideLyaerBar() {
    if (layerBar.IsAlive() && layerBar->gameObject()->activeSelf()) layerBar->gameObject()->SetActive(false);
}

void UIFloatingBar::ShowHP() {
    // Only ever hides: with no role or a dead one the HP and shield bars go off, and a living role
    // changes nothing.
    if (!gameObject()->activeSelf()) return;
    if (role == nullptr || role->IsDead()) {
        SetActive(FF_hpBar, false);
        SetActive(shiledBar, false);
    }
}

void UIFloatingBar::SetOrderInLayer(int order) {
    if (canvas.IsAlive() && canvas->sortingOrder != order) canvas->sortingOrder = order;
}

void UIFloatingBar::ShowHideArrow(bool isshow) {
    SetActive(bar_arrow, isshow);
}

void UIFloatingBar::ShowTitleImage(const std::string& imgString) {
    // "fx_" and everything after it names a title effect.
    if (const std::size_t at = imgString.find("fx_"); at != std::string::npos) {
        // The earlier effect is switched off first, since the pointer to it is about to be
        // replaced.
        if (titleEffOA_ != nullptr) {
            if (auto* a = dynamic_cast<Vell::Behaviour*>(titleEffOA_); a != nullptr && a->IsAlive())
                a->gameObject()->SetActive(false);
        }
        if (role == nullptr || role->Logic == nullptr) return;
        // Text before the marker is dropped: a/fx_gold plays fx_gold. The effect is then hung on
        // the bar, 70 units above its origin, so that it moves with the bar.
        titleEffOA_ =
            BattleInstance::PlayEffect(role->Logic->Views(), imgString.substr(at), Vell::TSVector::zero,
                                       Vell::TSVector::zero, 1.0f, nullptr, true);
        if (auto* a = dynamic_cast<Vell::Behaviour*>(titleEffOA_); a != nullptr && a->IsAlive()) {
            a->transform()->SetParent(transform(), false);
            a->transform()->localPosition({0, 70, 0});
        }
        return;
    }
    if (!imgString.empty()) SetActive(titleImage, true);
}

void UIFloatingBar::UpdateFaceCamera() {
    if (role == nullptr || role->Logic == nullptr || BattleCamera::Instance == nullptr) return;
    const BattleMode mode = role->Logic->BattleMode;
    if (mode != BattleMode::Stage && mode != BattleMode::Idle && mode != BattleMode::FFBattle) return;
    // The bar takes the camera's own direction instead of looking at its position, so bars
    // anywhere on screen stay parallel to one another.
    const Vell::Vector3 forward = BattleCamera::Instance->transform()->forward();
    transform()->rotation(Vell::Quaternion::LookRotation(forward));
}

std::string UIFloatingBar::LongToString(std::int64_t numValue) {
    if (numValue <= 9999) return std::to_string(numValue);
    // Through single precision first, as the figures were always shown.
    const float v = static_cast<float>(numValue);
    // The unit is chosen from the integer: 12345 becomes 1.23万 and 150000000 becomes 1.5亿. Values
    // up to 9999, negative ones too, have already returned as plain digits.
    if (numValue < 100000000LL) return Vell::Lang::NumberFormat::Format(v / 10000.0f, "0.##") + "万";
    if (numValue < 1000000000000LL) return Vell::Lang::NumberFormat::Format(v / 100000000.0f, "0.##") + "亿";
    return Vell::Lang::NumberFormat::Format(v / 1000000000000.0f, "0.##") + "万亿";
}

}  // namespace App::Runtime::Battle
