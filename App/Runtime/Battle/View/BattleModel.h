#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Anim/SkeletonComponent.h"
#include "Vell/Core/Component.h"
#include "Vell/Math/Color.h"

namespace App::Runtime::Battle {

class Skill;
enum class RoleDetailState : std::int32_t;

// The flat placeholder body of a model: a 2D skeleton by address. In the
// world it faces the camera, mirrored toward the side its role view faces,
// plays the clip of the role's state (idle, run, the skill's attack, hit,
// die, win), and is tinted by the hit flash, stone and the death fade. Under
// a canvas (a screen's model) it is drawn with the widgets and idles on
// "Idleui" until a screen plays another clip. Its siblings named as bones of
// the skeleton (the model's mount points) follow those bones as they move;
// in a screen they take the bone's turn and the body's scale too, so what
// hangs there (a weapon in the hand) moves with it. A fighter's clips raise
// their animation events on its role view.
class BattleModel : public Vell::Cloneable<BattleModel, Vell::Behaviour> {
public:
    std::string skeleton;
    float unitScale = 0.01f;
    Vell::Color tint = Vell::Color::white();

    void Awake() override;
    void OnTransformParentChanged() override;
    void LateUpdate() override;
    // Plays a clip of the skeleton from its start; false (and nothing changes)
    // when the skeleton has no clip of that name. Asked before the skeleton
    // has loaded, it plays once it has.
    bool Play(std::string_view clip, bool loop);
    // Whether it draws with a screen's widgets.
    bool InScreen() const { return screen_; }
    // Whether a fighter's view moves it (a fighter's body, not an effect's).
    bool FollowsRole() const { return followed_; }
    const Vell::Ref<Vell::SkeletonComponent>& body() const { return body_; }
    // The clips a fighter's body plays for its role's states, besides its skills' own actions.
    static std::vector<std::string_view> FighterClips();
    // Registers the component for prefabs (once).
    static void Register();

private:
    void Attach();
    void Loaded();
    void FollowRole(const class RoleController& view);
    void FindMounts();
    void PlaceMounts();

    Vell::Ref<Vell::SkeletonComponent> body_;
    bool screen_ = false;
    bool loaded_ = false;
    std::string clip_;
    bool clipLoop_ = true;
    // What the clip was chosen for: a new state or a new skill plays afresh.
    RoleDetailState shownState_{};
    const Skill* shownSkill_ = nullptr;
    bool followed_ = false;
    struct Mount {
        int bone;
        Vell::Ref<Vell::Transform> node;
    };
    std::vector<Mount> mounts_;
};

}  // namespace App::Runtime::Battle
