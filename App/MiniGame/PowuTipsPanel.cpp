/*
 * Runs the hint panel, whose two pictures each open on a click while their PowuCommon flag is
 * true. Start sets pictures and markers from the flags and binds the buttons; a click clears its
 * flag, which outlives the panel.
 */
#include "App/MiniGame/PowuTipsPanel.h"

#include "App/MiniGame/PowuCommon.h"
#include "App/MiniGame/WeakRef.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/Selectable.h"

namespace Pinewick::Game {

namespace {

void Show(const Vell::Ref<Vell::GameObject>& object, bool on) {
    if (object.IsAlive()) object->SetActive(on);
}

bool Shown(const Vell::Ref<Vell::GameObject>& object) {
    return object.IsAlive() && object->activeSelf();
}

}  // namespace

void PowuTipsPanel::Start() {
    Show(tipsObj, false);
    Show(answerObj, false);
    Show(tipsAd, PowuCommon::TipsVideoFlag);
    Show(answerAd, PowuCommon::AnswerVideoFlag);
    // An answer already used is open again from the start: a false flag turns answerAd off and
    // both answer objects on.
    Show(answerObj, !PowuCommon::AnswerVideoFlag);
    Show(answerOnObj, !PowuCommon::AnswerVideoFlag);
    // The scene's bindings of the panel's buttons, by node name.
    const WeakRef<PowuTipsPanel> self(SelfAs<PowuTipsPanel>());
    // A missing node or button is skipped, and the listener does nothing once the panel is gone.
    auto bind = [&](std::string_view path, void (PowuTipsPanel::*op)()) {
        Vell::Ref<Vell::Transform> t = transform()->Find(path);
        if (!t.IsAlive()) return;
        if (auto button = t->gameObject()->GetComponent<Vell::Button>(); button.IsAlive())
            button->onClick.AddListener([self, op] {
                if (Vell::Ref<PowuTipsPanel> panel = self.Lock(); panel.IsAlive()) (panel.get()->*op)();
            });
    };
    bind("Btn_Tip", &PowuTipsPanel::ClickTips);
    bind("Btn_Answer", &PowuTipsPanel::ClickAnswer);
    bind("Btn_Back", &PowuTipsPanel::ClickBack);
}

void PowuTipsPanel::ClickTips() {
    if (!PowuCommon::TipsVideoFlag) return;
    Show(tipsObj, true);
    PowuCommon::TipsVideoFlag = false;
    Show(tipsAd, false);
}

void PowuTipsPanel::ClickAnswer() {
    // While the flag is false a press does nothing, so a closed answer stays closed.
    if (!PowuCommon::AnswerVideoFlag) return;
    Show(answerObj, true);
    PowuCommon::AnswerVideoFlag = false;
    Show(answerAd, false);
    Show(answerOnObj, true);
}

// Closes one layer per press: tip, then answer, then the panel itself.
void PowuTipsPanel::ClickBack() {
    if (Shown(tipsObj)) {
        Show(tipsObj, false);
    } else if (Shown(answerObj)) {
        Show(answerObj, false);
    } else {
        gameObject()->SetActive(false);
    }
}

}  // namespace Pinewick::Game
