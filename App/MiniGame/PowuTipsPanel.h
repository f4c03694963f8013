#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"

namespace Pinewick::Game {

// The tip opens once per run of the application, the answer once per level start or reset.
class PowuTipsPanel : public Vell::Cloneable<PowuTipsPanel> {
public:
    Vell::Ref<Vell::GameObject> tipsObj;
    Vell::Ref<Vell::GameObject> answerObj;
    Vell::Ref<Vell::GameObject> tipsAd;
    Vell::Ref<Vell::GameObject> answerAd;
    Vell::Ref<Vell::GameObject> answerOnObj;

    void ClickTips();
    void ClickAnswer();
    void ClickBack();

    void Remap(const Vell::RefRemap& remap) override {
        remap(tipsObj);
        remap(answerObj);
        remap(tipsAd);
        remap(answerAd);
        remap(answerOnObj);
    }

protected:
    void Start() override;
};

}  // namespace Pinewick::Game
