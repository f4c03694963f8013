#pragma once
#include <cstdint>
#include <string>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Common {

// Put on every pet model shown in a screen; its animations' events land here.
class PetViewAni : public Vell::Cloneable<PetViewAni, Vell::Behaviour> {
public:
    void PlayEffect(const std::string&) {}
};

// The pet model of the equipment and profile screens, above or below the
// hero as its row says.
class PetAnimationCtrl : public Oru::Core::UI::UIControllerOf<PetAnimationCtrl, Vell::Behaviour> {
public:
    Vell::Ref<Vell::Transform> TopPoint;
    Vell::Ref<Vell::Transform> BottomPoint;
    Vell::Ref<Vell::GameObject> _pet;
    std::int32_t _cid = 0;
    // The model's animation.
    Vell::Ref<Vell::SkeletonGraphic> _ani;
    bool IsChangeEvnt = false;

    // Follows the player's battle pet from now on.
    void SetPetData();
    // Shows another player's pet.
    void SetPetData(std::int32_t cid);

private:
    void ShowBattlePet();
    void Load();
    struct Model {
        std::int32_t id = 0;
        std::string res;
        bool bottom = false;
        Vell::Vector3 position, scale, rotation;
    };
    static Vell::Task<void> LoadModel(Vell::Ref<PetAnimationCtrl> self, Model model, std::uint32_t serial);

    // Only the latest load may place its model.
    std::uint32_t loadSerial_ = 0;
};

}  // namespace App::Runtime::Common
