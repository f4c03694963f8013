/*
 * Runs the wall's part of the puzzle: a hammer breaks a hole, wind and rain come through it, and a
 * board closes it. CheckState gates the events on the wall animator's state, and the states it
 * plays come back through the animator's hook as Rain and Fixied. Rain also sets the fire to
 * "diffuse", which the snake's last step looks for.
 */
#include "App/MiniGame/WallBehaviour.h"

#include "App/MiniGame/PuzzleTweens.h"
#include "Vell/Async/Ease.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/RectTransform.h"

namespace Pinewick::Game {

namespace {

// Changes alpha alone and keeps the tint.
void Opaque(const Vell::Ref<Vell::Image>& image) {
    if (!image.IsAlive()) return;
    Vell::Color c = image->color();
    c.a = 1.0f;
    image->color(c);
}

}  // namespace

// The knock is accepted only from "Idle", and the paper and the board only once the hole is open.
// The paper is no right step: it blows away and is not counted, whereas the board counts and moves
// the wall to "done".
bool WallBehaviour::CheckState(std::string_view eventName) {
    if (eventName == "baozhi" && InState(wallAnimator, 0, "bigDong") && !InState(wallAnimator, 1, "done")) {
        BlowNewspaper();
        return true;
    }
    if (eventName == "muban" && InState(wallAnimator, 0, "bigDong")) {
        CountRightStep();
        if (mubanImg.IsAlive()) FadeTo(mubanImg, 1.0f, 1.0f);
        if (wallAnimator.IsAlive()) wallAnimator->Play("done");
        return true;
    }
    if (eventName == "knock" && InState(wallAnimator, 0, "Idle")) {
        Knock();
        return true;
    }
    return false;
}

// The sound plays even when there is no picture for this knock; the hole then keeps the one it
// had.
void WallBehaviour::ShowHole(std::size_t picture) {
    if (dongImg.IsAlive() && picture < dongSpArray.size()) dongImg->sprite(dongSpArray[picture]);
    PlayClip(dongAudioSource, knockClip);
}

// Does nothing, and counts no step, if the hammer image is gone. Otherwise the blows land at 0.5,
// 1.5 and 2.5 s, each showing the next picture, and the wall opens at 2.6 s.
void WallBehaviour::Knock() {
    if (!chuiImg.IsAlive()) return;
    chuiImg->gameObject()->SetActive(true);
    Vell::Ref<WallBehaviour> self = SelfAs<WallBehaviour>();
    Vell::Ref<Vell::Transform> hammer = chuiImg->transform();
    Vell::Sequence seq = Vell::Sequence::Create();
    // The first swing stands outside the loop because the hole must turn visible between it and
    // the first picture.
    seq.Append(RotateZTo(hammer, 90.0f, kSwing)).AppendCallback([self] {
        if (self.IsAlive()) Opaque(self->dongImg);
    });
    for (std::size_t knock = 0; knock < 3; ++knock) {
        if (knock > 0) seq.Append(RotateZTo(hammer, 90.0f, kSwing));
        seq.AppendCallback([self, knock] {
            if (!self.IsAlive()) return;
            self->ShowHole(knock);
            // The hammer goes with the third blow, so no back swing is added after it.
            if (knock == 2 && self->chuiImg.IsAlive()) self->chuiImg->gameObject()->SetActive(false);
        });
        if (knock < 2) seq.Append(RotateZTo(hammer, 0.0f, kSwing));
    }
    seq.AppendInterval(kStepAfterKnocks).AppendCallback([self] {
        if (!self.IsAlive()) return;
        self->CountRightStep();
        SetBool(self->wallAnimator, "knock");
        // Entering this state calls Rain and opens the gate for the paper and the board, so it
        // comes after the last picture.
        if (self->wallAnimator.IsAlive()) self->wallAnimator->Play("bigDong");
    });
    seq.SetOwner(Vell::Owner{this, [self] { return self.IsAlive(); }});
}

// The paper fades in for 1 s, then drifts away for 2 s.
void WallBehaviour::BlowNewspaper() {
    if (!baozhiAnimator.IsAlive()) return;
    Vell::Ref<Vell::Image> paper = baozhiAnimator->gameObject()->GetComponent<Vell::Image>();
    Vell::Ref<Vell::RectTransform> rect = baozhiAnimator->transform().As<Vell::RectTransform>();
    Vell::Ref<Vell::Animator> animator = baozhiAnimator;
    Vell::Sequence seq = Vell::Sequence::Create();
    if (paper.IsAlive()) seq.Append(FadeTo(paper, 1.0f, 1.0f).SetEase(Vell::Ease::Linear));
    seq.AppendCallback([animator] {
        if (animator.IsAlive()) animator->Play("Move");
    });
    if (rect.IsAlive()) seq.Append(AnchorPosTo(rect, {-264.0f, 351.0f}, 2.0f).SetEase(Vell::Ease::Linear));
    // Joined rather than appended, so the paper fades out while it moves instead of after it
    // arrives.
    if (paper.IsAlive()) seq.Join(FadeTo(paper, 0.0f, 2.0f).SetEase(Vell::Ease::Linear));
    Vell::Ref<WallBehaviour> self = SelfAs<WallBehaviour>();
    seq.SetOwner(Vell::Owner{this, [self] { return self.IsAlive(); }});
}

void WallBehaviour::Rain() {
    PlayClip(audioSource, windClip);
    if (waterAnimator.IsAlive()) waterAnimator->Play("water");
    if (rainAnimator.IsAlive()) rainAnimator->Play("appear");
    SetBool(fireAnimator, "diffuse");
    if (yanwuImg.IsAlive()) FadeTo(yanwuImg, 1.0f, 1.0f);
}

// Undoes what Rain started: the wind sound stops, and the smoke and rain objects are switched off.
// The hole's image is left fully opaque.
void WallBehaviour::Fixied() {
    if (audioSource.IsAlive()) audioSource->Stop();
    if (yanwuImg.IsAlive()) yanwuImg->gameObject()->SetActive(false);
    if (rainAnimator.IsAlive()) rainAnimator->gameObject()->SetActive(false);
    Opaque(dongImg);
}

// The sprites and the clips are assets, so they are not remapped.
void WallBehaviour::Remap(const Vell::RefRemap& remap) {
    remap(wallAnimator);
    remap(waterAnimator);
    remap(rainAnimator);
    remap(fireAnimator);
    remap(baozhiAnimator);
    remap(mubanImg);
    remap(yanwuImg);
    remap(dongImg);
    remap(chuiImg);
    remap(audioSource);
    remap(dongAudioSource);
}

}  // namespace Pinewick::Game
