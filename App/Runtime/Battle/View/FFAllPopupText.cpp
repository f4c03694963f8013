/*
 * Shows the floating numbers and words over roles in battle. CreateText filters and formats a
 * request, then ShowText places it, or it waits in waiting_ until the text asset has loaded. Each
 * shown text is a record in allUIPopupTextClass under its own index; Update animates the records,
 * gathers finished indexes in cleanIndex_ and removes them after the loop. Text objects go back to
 * a pool hidden and are reused, until ClearAllTexts destroys them at the end of a battle.
 */
#include "App/Runtime/Battle/View/FFAllPopupText.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/PositionConverter.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;
using Oru::Utils::Converter::PositionConverter;

// ---- one text object ----------------------------------------------------------

void UIPopupTextController::Awake() {
    if (!PopupText.IsSet()) PopupText = GetComponentInChildren<Vell::UI::Text>(true);
    if (!CanvasGroup.IsSet()) CanvasGroup = GetComponent<Vell::CanvasGroup>();
}

// The font is chosen by name from the scene's font for this style, and the mode is stored even
// when the text part is missing.
void UIPopupTextController::SelectMode(FFUIPoputTextType modeType) {
    ModeType = modeType;
    if (!PopupText.IsAlive()) return;
    auto* scene = dynamic_cast<BattleSceneView*>(BattleInstance::Instance);
    const Vell::Ref<Vell::Object> font =
        scene != nullptr ? scene->GetBattleFont(modeType) : Vell::Ref<Vell::Object>{};
    PopupText->font = font.IsAlive() ? font->name() : std::string();
}

// Hides through the canvas group and leaves the object active, so a pooled text is shown again by
// one alpha change. It is separate from the text colour's alpha, which the fade uses.
void UIPopupTextController::SetHide(bool isHide) {
    if (CanvasGroup.IsAlive()) CanvasGroup->alpha = isHide ? 0.0f : 1.0f;
}

void UIPopupTextController::SetText(const std::string& text) {
    if (PopupText.IsAlive()) PopupText->text(text);
}

void UIPopupTextController::SetAlpha(float value) {
    if (!PopupText.IsAlive()) return;
    Vell::Color c = PopupText->color();
    c.a = value;
    PopupText->color(c);
}

float UIPopupTextController::GetAlpha() const {
    return PopupText.IsAlive() ? PopupText->color().a : 0.0f;
}

// Scales the text node only, so the pop effect does not disturb the position that Place gives to
// the root.
void UIPopupTextController::SetScale(float x, float y, float z) {
    if (PopupText.IsAlive()) PopupText->transform()->localScale({x, y, z});
}

// ---- styles -------------------------------------------------------------------

FFUIPoputTextType FFUIPoputText::StyleOf(cfg::PopupType type, bool onMainPlayer, const Skill* skill) {
    const bool plain = skill == nullptr || skill->IsNormalAttack();
    const bool hero = !plain && skill->Category() == cfg::SkillCategory::HERO_SKILL;
    switch (type) {
        case cfg::PopupType::Heal:
            return FFUIPoputTextType::Heal;
        case cfg::PopupType::Dodge:
            return FFUIPoputTextType::Dodge;
        case cfg::PopupType::Crit:
            if (onMainPlayer) return FFUIPoputTextType::EnemyCrit;
            if (plain) return FFUIPoputTextType::PlayerCrit;
            return hero ? FFUIPoputTextType::ExclusiveSkillCrit : FFUIPoputTextType::CommonSkillCrit;
        default:
            if (onMainPlayer) return FFUIPoputTextType::PlayerHurt;
            if (plain) return FFUIPoputTextType::EnemyHurt;
            return hero ? FFUIPoputTextType::ExclusiveSkill : FFUIPoputTextType::CommonSkill;
    }
}

// ---- the manager --------------------------------------------------------------

namespace {
// Bumped by every engine reset, so a load begun before one lands nowhere.
int& LoadEpoch() {
    static int epoch = 0;
    return epoch;
}
}  // namespace

FFAllPopupText& FFAllPopupText::Instance() {
    // Made once and never deleted. The reset hook assigns fresh values into the same object, so
    // references handed out earlier stay valid.
    static FFAllPopupText* instance = [] {
        auto* p = new FFAllPopupText();
        Vell::Engine::AddResetHook([p] {
            *p = FFAllPopupText{};
            ++LoadEpoch();
        });
        return p;
    }();
    return *instance;
}

// Refreshes the cameras and the UI root, keeping the earlier value of each one that is not found
// alive.
void FFAllPopupText::GetBattleCamera() {
    if (BattleCamera::Instance != nullptr && BattleCamera::Instance->Camera.IsAlive())
        battleCamera_ = BattleCamera::Instance->Camera;
    // Looked up, not made: a battle drawn without the UI keeps the camera it was given.
    if (const Vell::Ref<Oru::Core::UI::UIManager> ui = Vell::FindObjectOfType<Oru::Core::UI::UIManager>();
        ui.IsAlive()) {
        if (ui->UICamera.IsAlive()) uiCamera = ui->UICamera;
        if (ui->UIRoot.IsAlive()) uiRoot = ui->UIRoot->transform();
    }
}

// Fills the scale targets used by Animate. The non-zero newposition serves as the mark that they
// are filled, which Update tests.
void FFAllPopupText::SetPosition() {
    newScaleMiddleSize = {FFUIPoputText::MiddleSize, FFUIPoputText::MiddleSize};
    newScalMaxSize = {FFUIPoputText::MaxSize, FFUIPoputText::MaxSize};
    newScaleMinCritSize = {FFUIPoputText::CritMinSize, FFUIPoputText::CritMinSize};
    newScaleCritSize = {FFUIPoputText::CritSize, FFUIPoputText::CritSize};
    newposition = {1.0f, 1.0f};
}

// Counts the texts still shown for this role with the same time stamp, which ShowText turns into a
// stacking height.
int FFAllPopupText::FindSameDataShow(int timeshow, const Role* role) const {
    int n = 0;
    for (const auto& [i, t] : allUIPopupTextClass)
        if (t.actor == role && t.PlayTimeRate == timeshow) ++n;
    return n;
}

Vell::Ref<UIPopupTextController> FFAllPopupText::CreatePopupText() {
    if (!pool.empty()) {
        // The longest unused object is taken first. One that died in the pool is dropped, and a
        // new one is made instead.
        Vell::Ref<UIPopupTextController> obj = pool.front();
        pool.erase(pool.begin());
        if (obj.IsAlive()) {
            obj->SetHide(false);
            // Moved to the end of its siblings, so a reused object takes the order of a newly made
            // one instead of its old place.
            obj->transform()->SetAsLastSibling();
            return obj;
        }
    }
    // With neither a pooled object nor a template the result is unset, and ShowText drops the
    // text.
    if (!popupTextTemplate_.IsAlive()) return {};
    Vell::Ref<Vell::GameObject> obj = Vell::GameObject::Instantiate(popupTextTemplate_, uiRoot);
    Vell::Ref<UIPopupTextController> ctrl = obj->GetComponent<UIPopupTextController>();
    if (!ctrl.IsSet()) ctrl = obj->AddComponent<UIPopupTextController>();
    return ctrl;
}

// No check is made for an object already in the pool, so a caller must hand each one over once per
// use.
void FFAllPopupText::RecyclePopupText(const Vell::Ref<UIPopupTextController>& obj) {
    if (!obj.IsAlive()) return;
    obj->SetHide(true);
    pool.push_back(obj);
}

void FFAllPopupText::CreateText(cfg::PopupType type, const std::string& contentfront,
                                const std::string& content, Role* actor, Role*, bool, int fPTime, Buff*,
                                const std::string&, Skill* skill) {
    // The camera is found on first need and looked up again after the old one has died, for
    // example in the next battle.
    if (!battleCamera_.IsAlive()) {
        GetBattleCamera();
        SetPosition();
    }
    if (type != cfg::PopupType::Hurt && type != cfg::PopupType::Heal && type != cfg::PopupType::Dodge &&
        type != cfg::PopupType::Crit)
        return;
    // The front part only counts for this check; it is not drawn.
    if (content.empty() && contentfront.empty()) return;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(content.data(), content.data() + content.size(), value);
    std::string text;
    // The whole string must be a number: "-35" passes, while "12a", "+5", an empty string or a
    // value beyond 64 bits does not. Those are dropped unless the type is Dodge, which then shows
    // its fixed word.
    if (ec == std::errc{} && end == content.data() + content.size()) {
        // A zero is not shown, whatever the type, so a dodge sent with "0" shows nothing either.
        if (value == 0) return;
        text = LongFormat ? LongFormat(value) : std::to_string(value);
    } else if (type == cfg::PopupType::Dodge) {
        text = "闪避";
    } else {
        return;
    }
    auto* view = actor != nullptr ? dynamic_cast<RoleController*>(actor->Controller()) : nullptr;
    // An actor without a RoleController, as in a battle that is not drawn, has no head to place a
    // text over.
    if (view == nullptr) return;
    const FFUIPoputTextType style = FFUIPoputText::StyleOf(type, actor == MaingamePlayer, skill);
    // Until the text asset is there a text waits for it, in order: the first
    // numbers of every battle arrive while it loads.
    if (!waiting_.empty() || (!popupTextTemplate_.IsAlive() && pool.empty())) {
        if (waiting_.capacity() == 0) waiting_.reserve(64);
        // The view is held by reference here, so that its life can be tested when the load lands,
        // perhaps many frames later.
        waiting_.push_back({type, std::move(text), actor, view->gameObject()->GetComponent<RoleController>(),
                            fPTime, style});
        RequestTemplate();
        return;
    }
    ShowText(type, std::move(text), actor, *view, fPTime, style);
}

void FFAllPopupText::RequestTemplate() {
    // One load at a time: the flag stays set from the request until OnTemplateLoaded, however many
    // texts ask meanwhile.
    if (templateRequested_ || popupTextTemplate_.IsAlive()) return;
    templateRequested_ = true;
    // Copied by value into the callback, to be compared with the epoch at landing time.
    const int epoch = LoadEpoch();
    ResManager::LoadAssetAsync<Vell::GameObject>(_UIPopupTextResName,
                                                 [epoch](Vell::Ref<Vell::GameObject> asset) {
                                                     // A load of an engine since reset is no one's.
                                                     if (epoch == LoadEpoch())
                                                         Instance().OnTemplateLoaded(asset);
                                                 });
}

void FFAllPopupText::OnTemplateLoaded(const Vell::Ref<Vell::GameObject>& asset) {
    // Cleared on failure too, so the next text can ask for the asset again; the texts that waited
    // for the failed load are dropped.
    templateRequested_ = false;
    popupTextTemplate_ = asset;
    if (!asset.IsAlive()) {
        waiting_.clear();
        return;
    }
    // ShowText does not add to waiting_, so the references in this loop stay valid until the list
    // is cleared.
    for (WaitingText& w : waiting_) {
        // A role view gone while the asset loaded shows nothing, as one never there.
        if (!w.view.IsAlive() || !w.view->IsRunning()) continue;
        ShowText(w.type, std::move(w.text), w.actor, *w.view, w.fPTime, w.style);
    }
    waiting_.clear();
}

// Builds the record of one text: style, content, starting scale and place on the screen. It is
// stored in the map last, after everything Animate reads has been filled in.
void FFAllPopupText::ShowText(cfg::PopupType type, std::string text, Role* actor, RoleController& view,
                              int fPTime, FFUIPoputTextType style) {
    Vell::Ref<UIPopupTextController> obj = CreatePopupText();
    if (!obj.IsAlive()) return;

    FFUIPoputTextthing rec;
    rec.type = type;
    rec.actor = actor;
    rec.PlayTimeRate = fPTime;
    rec.PopupTypeText = style;
    rec.crit = FFUIPoputText::IsCrit(rec.PopupTypeText);
    rec.str = rec.crit ? "暴#" + text : std::move(text);
    rec.TextPopup = obj;
    rec.initWorldPos = view.GetHeadPosition();
    rec.parentPosWorld = rec.initWorldPos;
    rec.parentPosXWorld = rec.initWorldPos.x;
    obj->SelectMode(rec.PopupTypeText);
    obj->SetAlpha(1.0f);
    obj->SetText(rec.str);
    // Must pick the same size as start in Animate, or the text would jump in scale on its first
    // animated frame. EnemyCrit is left out in both.
    const float start = rec.PopupTypeText == FFUIPoputTextType::PlayerCrit ||
                                rec.PopupTypeText == FFUIPoputTextType::ExclusiveSkillCrit ||
                                rec.PopupTypeText == FFUIPoputTextType::CommonSkillCrit
                            ? FFUIPoputText::CritSize
                            : FFUIPoputText::MiddleSize;
    obj->SetScale(start, start, 1.0f);

    const Vell::Vector3 head =
        battleCamera_.IsAlive() ? battleCamera_->WorldToScreenPoint(rec.initWorldPos) : rec.initWorldPos;
    Vell::Vector3 screen = head;
    const bool bigCrit = rec.PopupTypeText == FFUIPoputTextType::PlayerCrit ||
                         rec.PopupTypeText == FFUIPoputTextType::EnemyCrit;
    // The height above the head adds up in pixels: the third ordinary hurt of a role with one time
    // stamp gets 30, plus 2 * 15 for stacking, plus up to 20 at random, so 70 when r is 0.5.
    screen.y += bigCrit ? 65.0f : 30.0f;
    // The new record is not in the map yet, hence the 1 for itself. From the 101st text on there
    // is no stacking height.
    rec.addUp = 1 + FindSameDataShow(fPTime, actor);
    if (rec.addUp >= 2 && rec.addUp <= 100) screen.y += static_cast<float>(rec.addUp - 1) * 15.0f;
    if (rec.PopupTypeText != FFUIPoputTextType::Heal && rec.PopupTypeText != FFUIPoputTextType::Dodge) {
        float r;
        if (random01) {
            r = random01();
        } else {
            // Default-seeded, so the scatter is the same in every run; a random01 that is set
            // replaces it.
            static std::mt19937 engine;
            r = std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
        }
        screen.y += r * 20.0f;
    }
    screen.z = 0.0f;
    rec.LastPos = screen;
    if (battleCamera_.IsAlive()) {
        const Vell::Vector3 up =
            battleCamera_->WorldToScreenPoint(rec.initWorldPos + Vell::Vector3{0, 1.3f, 0});
        // The rise is measured once, as the pixels 1.3 world units cover at this role's distance,
        // so later camera moves do not change the flight of the text.
        rec.risePixels = up.y - head.y;
    }
    Place(*obj, screen);
    // The index is both the map key and what Animate queues for removal, so the two must be the
    // same number.
    rec.index_ = max_index;
    rec.Popup_index = max_index;
    rec.lifetime = rec.starttime = FFUIPoputTextthing::MAX_LIFETIME_EnemyHurt;
    allUIPopupTextClass[max_index] = std::move(rec);
    ++max_index;
}

// Under a RectTransform the screen point is converted to that parent's local space through the UI
// camera; under any other parent, or none, the pixels are used directly as the position.
void FFAllPopupText::Place(UIPopupTextController& obj, Vell::Vector3 screen) const {
    const Vell::Ref<Vell::Transform>& node = obj.transform();
    const auto parent = node->parent().As<Vell::RectTransform>();
    if (!parent.IsSet()) {
        node->position(screen);
        return;
    }
    const Vell::Vector2 local =
        PositionConverter::ScreenToUILocalPoint(uiCamera, parent, {screen.x, screen.y});
    node->localPosition({local.x, local.y, 0.0f});
}

// Runs one text through grow, settle, hold and fade. Growing takes 0.15 s for crits and 0.1 s for
// the rest, settling 0.1 s, holding 0.3 s and fading 0.5 s: about 1.05 s for a crit and 1 s
// otherwise, plus what frame ends add.
void FFAllPopupText::Animate(FFUIPoputTextthing& t, float dt) {
    using T = FFUIPoputTextType;
    const bool critPop = t.PopupTypeText == T::PlayerCrit || t.PopupTypeText == T::ExclusiveSkillCrit ||
                         t.PopupTypeText == T::CommonSkillCrit || t.PopupTypeText == T::EnemyCrit;
    // An enemy's crit grows like the other crits but starts and settles at the middle size.
    const bool critSettle = critPop && t.PopupTypeText != T::EnemyCrit;
    const float growTo = critPop ? newScaleMinCritSize.x : newScalMaxSize.x;
    const float growIn = critPop ? 0.15f : 0.1f;
    const float settleTo = critSettle ? newScaleCritSize.x : newScaleMiddleSize.x;
    const float start = critSettle ? newScaleCritSize.x : newScaleMiddleSize.x;
    UIPopupTextController& c = *t.TextPopup;
    if (t.scaleState == 0) {
        t.scaleState = 1;
        t.stateTime = 0.0f;
    }
    t.stateTime += dt;
    // One scale step of the pop: from, to, in seconds, then the next state.
    const auto scaleStep = [&](float from, float to, float in) {
        const float k = std::min(t.stateTime / in, 1.0f);
        const float s = from + (to - from) * k;
        c.SetScale(s, s, 1.0f);
        if (k < 1.0f) return;
        ++t.scaleState;
        // The next step starts from zero; time beyond the end of this one is not carried over, so
        // a long frame cannot skip a step.
        t.stateTime = 0.0f;
    };
    if (t.scaleState == 1) return scaleStep(start, growTo, growIn);
    if (t.scaleState == 2) return scaleStep(growTo, settleTo, 0.1f);
    // Still for 0.3 s, then up by 1.3 world units and out in 0.5 s.
    if (t.stateTime <= 0.3f) return;
    t.fadeState = 1;
    // At a stateTime of 0.55 s, k is 0.25 / 0.5 = 0.5: the text has risen half of risePixels and
    // is half transparent.
    const float k = std::min((t.stateTime - 0.3f) / 0.5f, 1.0f);
    Place(c, t.LastPos + Vell::Vector3{0, t.risePixels * k, 0});
    c.SetAlpha(1.0f - k);
    if (k < 1.0f) return;
    t.fadeState = 2;
    // Only queued, because Update is still walking the map this record lives in.
    cleanIndex_.push_back(t.index_);
}

void FFAllPopupText::Update(float dt) {
    // Without a live camera all texts stand still, and their lifetimes do not run either.
    if (!battleCamera_.IsAlive()) return;
    for (auto& [i, t] : allUIPopupTextClass) {
        t.lifetime -= dt;
        if (newposition == Vell::Vector2{}) SetPosition();
        // A text object destroyed from outside leaves its record behind, which is removed here
        // before Animate would use the object.
        if (!t.TextPopup.IsAlive()) {
            cleanIndex_.push_back(i);
            continue;
        }
        const std::size_t before = cleanIndex_.size();
        Animate(t, dt);
        // A grown list means Animate has just finished this text, so the overdue check must not
        // queue it a second time.
        if (cleanIndex_.size() != before) continue;
        // Overdue texts are swept, but for the player's and the enemy's crits, which leave by their fade.
        if (t.lifetime < -3.0f && t.PopupTypeText != FFUIPoputTextType::PlayerCrit &&
            t.PopupTypeText != FFUIPoputTextType::EnemyCrit)
            cleanIndex_.push_back(i);
    }
    // Erasing waits until the loop is over, since removing the current entry would break the walk
    // through the map.
    for (int i : cleanIndex_) ClearoneText(i);
    cleanIndex_.clear();
}

void FFAllPopupText::ClearoneText(int index) {
    auto it = allUIPopupTextClass.find(index);
    if (it == allUIPopupTextClass.end()) return;
    // The object is pooled before the erase, because the record holds the reference to it.
    RecyclePopupText(it->second.TextPopup);
    allUIPopupTextClass.erase(it);
}

void FFAllPopupText::ClearAllTexts() {
    // Shown texts are moved into the pool first, so the one loop below destroys both shown and
    // unused objects.
    for (auto& [i, t] : allUIPopupTextClass) RecyclePopupText(t.TextPopup);
    for (const Vell::Ref<UIPopupTextController>& obj : pool) {
        if (!obj.IsAlive()) continue;
        obj->transform()->SetParent(Vell::Ref<Vell::Transform>{}, false);
        Vell::Object::Destroy(obj->gameObject());
    }
    pool.clear();
    allUIPopupTextClass.clear();
    cleanIndex_.clear();
    waiting_.clear();
    // Until this is set again, each actor counts as not the main player, and StyleOf gives the
    // enemy-side looks.
    MaingamePlayer = nullptr;
    max_index = 1;
    // A load still on its way is kept when it lands, for the next battle.
    if (popupTextTemplate_.IsSet()) {
        // Done once per template that landed, and after the objects made from it have been
        // destroyed.
        ResManager::Unload(_UIPopupTextResName);
        popupTextTemplate_ = {};
    }
}

}  // namespace App::Runtime::Battle
