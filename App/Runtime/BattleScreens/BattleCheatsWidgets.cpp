/*
 * Fills the star rows, progress counts and fetter descriptions used by the cheats screens.
 * SetStars rebuilds a row from two templates, and SetStarEffect then addresses a star by its child
 * index, so it has to be called after SetStars. SetData reads one fetter's config row, gives it to
 * FetterStepsText for the status line and writes one text for each step.
 */
#include "App/Runtime/BattleScreens/BattleCheatsWidgets.h"

#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::BattleScreens {
namespace {

ORU_REGISTER_COMPONENT(BattleCheatsStars);
ORU_REGISTER_COMPONENT(BattleCheatsProgress);
ORU_REGISTER_COMPONENT(BattleFetterDescItem);

// Takes a Ref instead of a bare pointer because the component can be destroyed during the frame it
// waits. The index is checked again too, since the row may have been emptied meanwhile.
Vell::Task<void> StarEffectNextFrame(Vell::Ref<BattleCheatsStars> stars, int index) {
    co_await Vell::NextFrame();
    if (!stars.IsAlive() || !stars->Contents.IsAlive() || index >= stars->Contents->childCount()) co_return;
    PlayFx(ChildAt(stars->Contents->GetChild(index), "StarFx"), "PGFX_124");
}

}  // namespace

void BattleCheatsStars::SetStars(int count) {
    // The old stars must be gone at once: SetStarEffect picks stars by child index, and leftovers
    // would shift it.
    DestroyChildren(Contents);
    if (!Contents.IsAlive()) return;
    for (int i = 0; i < 3; ++i) {
        // A count of 2 gives lit, lit, unlit. Zero or less gives three unlit stars, and anything
        // above 3 still gives three lit ones.
        const auto& tpl = i < count ? ActiveStar : DisActiveStar;
        if (!tpl.IsAlive()) continue;
        auto star = Vell::GameObject::Instantiate(tpl, Contents);
        // Hidden before the star is switched on, so a plain refill shows no effect.
        SetShown(ChildAt(star->transform(), "StarFx"), false);
        star->SetActive(true);
    }
}

void BattleCheatsStars::SetStarEffect(int index) {
    if (!Contents.IsAlive() || index < 0 || index >= Contents->childCount()) return;
    StarEffectNextFrame(SelfAs<BattleCheatsStars>(), index).Forget();
}

// The text is optional but the image is not: without the image nothing is written, text included.
// 3 of 4 fills the bar to 0.75; 0 of 0 shows "0/0" over a full bar.
void BattleCheatsProgress::SetImageFillAmount(int curr, int max) {
    if (!ImageProgress.IsAlive()) {
        Vell::Log::Info("Image进度条为空");
        return;
    }
    if (Desc.IsAlive()) Desc->text(std::to_string(curr) + "/" + std::to_string(max));
    // No copies wanted means no star is left: a full bar, never a 0/0 fill.
    ImageProgress->fillAmount(max > 0 ? static_cast<float>(curr) / static_cast<float>(max) : 1.0f);
}

void BattleCheatsProgress::SetProgress(int curr, int max) {
    if (!Progress.IsAlive()) {
        Vell::Log::Info("Slider进度条为空");
        return;
    }
    if (Desc.IsAlive()) Desc->text(std::to_string(curr) + "/" + std::to_string(max));
    Progress->value(static_cast<float>(curr) / static_cast<float>(max));
}

// Keeps one entry for each child, in child order, so an index here is also the step's index in the
// config row.
std::vector<Vell::Ref<Vell::UI::Text>> BattleFetterDescItem::FetterDesc() const {
    std::vector<Vell::Ref<Vell::UI::Text>> texts;
    if (!FetterDescRoot.IsAlive()) return texts;
    for (int i = 0; i < FetterDescRoot->childCount(); ++i)
        texts.push_back(FetterDescRoot->GetChild(i)->gameObject()->GetComponent<Vell::UI::Text>());
    return texts;
}

void BattleFetterDescItem::SetData(int num, int partId, bool setStatus) {
    const cfg::Tables* t = Tables();
    const auto& row = t->CheatsFetter()->Get(partId);
    StaticHelper::SetImageSpriteByRes(Icon, std::string(row.AltasName), std::string(row.Icon));
    if (FetterName.IsAlive()) FetterName->text(std::string(row.Name));
    if (setStatus && FetterStatus.IsAlive())
        FetterStatus->text(FetterStepsText(row, num));
    else
        SetShown(FetterStatus, false);
    const auto texts = FetterDesc();
    // All lines are hidden first, so a reused block that now shows a fetter with fewer steps keeps
    // no old line.
    for (const auto& text : texts) SetShown(text, false);
    greyTokens_.resize(texts.size());
    const std::size_t steps = row.FettersNum.size();
    for (std::size_t i = 0; i < steps && i < texts.size(); ++i) {
        const auto& text = texts[i];
        if (!text.IsAlive()) continue;
        // A step without a description still gets its line, with just the number in brackets.
        const std::string desc = i < row.FetterSkillDescs.size() ? std::string(row.FetterSkillDescs[i]) : "";
        text->text("【" + std::to_string(row.FettersNum[i]) + "】" + desc);
        SetShown(text, true);
        // Only the highest step reached keeps its colours.
        const bool reached = num >= row.FettersNum[i];
        // With steps 2, 4, 6 and num 5, step 2 is passed, step 4 is current and step 6 is not
        // reached. Testing for the last step first keeps the read of i + 1 in range. This relies
        // on the steps rising.
        const bool current = reached && (i + 1 == steps || num < row.FettersNum[i + 1]);
        // Made once for each text slot and handed to SetGrey again on later calls.
        if (!greyTokens_[i]) greyTokens_[i] = std::make_shared<int>(0);
        SetGrey(text, !current, greyTokens_[i]);
    }
}

// A count equal to the step already turns it green. A fetter without steps gives an empty string.
std::string FetterStepsText(const cfg::Cheatsment::CheatsFetterCfg& fetter, int num) {
    std::string out;
    for (std::size_t i = 0; i < fetter.FettersNum.size(); ++i) {
        const int step = fetter.FettersNum[i];
        if (i > 0) out += "/";
        out += "<color=#" + std::string(num < step ? "FFFFFF" : "37FF53") + ">" + std::to_string(step) +
               "</color>";
    }
    return out;
}

// Takes child 0 until none is left, which ends only because DestroyImmediate removes the child at
// once; with a deferred destroy the count would not drop.
void DestroyChildren(const Vell::Ref<Vell::Transform>& root) {
    if (!root.IsAlive()) return;
    while (root->childCount() > 0) Vell::Object::DestroyImmediate(root->GetChild(0)->gameObject());
}

}  // namespace App::Runtime::BattleScreens
