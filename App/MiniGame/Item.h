#pragma once
#include <string>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/EventData.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"

namespace Pinewick::Game {

class MiniGameLevel;

// A piece the player drags from its home slot onto the picture. The first
// active target under the drop point decides whether the piece is used up.
class Item : public Vell::Cloneable<Item>,
             public Vell::IPointerDownHandler,
             public Vell::IPointerUpHandler,
             public Vell::IDragHandler {
public:
    std::vector<Vell::Ref<Vell::RectTransform>> mTargetPosArray;
    std::vector<Vell::Ref<Vell::GameObject>> tarAnimatorArray;
    std::string tarAnimParm;
    Vell::Ref<Vell::Transform> parentOriTs;
    bool isMoouse = false;
    Vell::Ref<Vell::Image> itemImg;

    void OnPointerDown(Vell::PointerEventData& e) override;
    void OnDrag(Vell::PointerEventData& e) override;
    void OnPointerUp(Vell::PointerEventData& e) override;

    void Remap(const Vell::RefRemap& remap) override {
        remap(mTargetPosArray);
        remap(tarAnimatorArray);
        remap(parentOriTs);
        remap(itemImg);
    }

protected:
    void Start() override;
    // The slot and the level are above the piece: dropping them lets a destroyed level go.
    void OnDestroy() override {
        parentOriTs = {};
        level_ = {};
    }

private:
    Vell::Ref<MiniGameLevel> level_;
};

}  // namespace Pinewick::Game
