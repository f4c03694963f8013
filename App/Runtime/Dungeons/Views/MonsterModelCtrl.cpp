/*
 * Shows one fighter's model under a holder transform inside a UI screen. A load clears the holder,
 * looks up the fighter's row, builds an asset address from it and places the prefab when it
 * arrives. A shared counter numbers the loads, and a reply places its model only if its number is
 * still the current one.
 */
#include "App/Runtime/Dungeons/Views/MonsterModelCtrl.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UILayer.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {
namespace {

ORU_REGISTER_COMPONENT(MonsterModelCtrl, .Reference("Parent", &MonsterModelCtrl::Parent, "")
                                             .Reference("ParentRect", &MonsterModelCtrl::ParentRect, ""));

// Moves the node and its whole subtree to the UI layer, since setting the layer of the root alone
// would leave the children on the layers of their prefab.
void SetLayer(const Vell::Ref<Vell::Transform>& node) {
    if (!node.IsAlive()) return;
    node->gameObject()->layer(Oru::Core::UI::kUILayerNumber);
    for (int i = 0; i < node->childCount(); ++i) SetLayer(node->GetChild(i));
}

// Changes just the ASCII letters A to Z; other bytes, such as those of UTF-8 characters, pass
// through, and the result does not depend on the locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void MonsterModelCtrl::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Takes the last child of Parent, so Parent should hold nothing but the model; LoadMonsterModel
// also destroys all its children, whatever they are.
Vell::Ref<Vell::GameObject> MonsterModelCtrl::Model() const {
    if (!Parent.IsAlive() || Parent->childCount() == 0) return {};
    return Parent->GetChild(Parent->childCount() - 1)->gameObject();
}

void MonsterModelCtrl::LoadMonsterModel(std::int32_t id, cfg::Vector3 scale, cfg::Vector3 rotate,
                                        cfg::Vector3 pos) {
    if (!Parent.IsAlive()) return;
    for (int i = Parent->childCount() - 1; i >= 0; --i)
        Vell::Object::Destroy(Parent->GetChild(i)->gameObject());
    // Raised before the row lookup, so a call with an unknown id also cancels a load under way:
    // the reply numbered 1 finds 2 and places nothing.
    const std::uint64_t mine = ++*generation_;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::Combat::FFHeroCfg* row = t && t->FFHero() ? t->FFHero()->GetOrDefault(id) : nullptr;
    if (!row) {
        Vell::Log::Error("MonsterModelCtrl: fighter " + std::to_string(id) + " has no row; no model shown");
        return;
    }
    // A Model of "FireWolf" gives "Units/firewolf".
    const std::string address = "Units/" + Lower(std::string(row->Model));
    // The callback holds the counter weakly and captures no this. Once no component owns the
    // counter, lock() fails and the reply is dropped.
    const std::weak_ptr<std::uint64_t> current = generation_;
    const Vell::Ref<Vell::Transform> parent = Parent;
    const Vell::Ref<Vell::RectTransform> rect = ParentRect;
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::GameObject>(
        address,
        [current, mine, parent, rect, address, scale, rotate, pos](Vell::Ref<Vell::GameObject> prefab) {
            const auto now = current.lock();
            if (!now || *now != mine || !parent.IsAlive()) return;
            if (!prefab.IsAlive()) {
                Vell::Log::Error("MonsterModelCtrl: " + address + " did not load");
                return;
            }
            const Vell::Ref<Vell::GameObject> model = Vell::GameObject::Instantiate(prefab, parent);
            const auto& tr = model->transform();
            if (const auto animator = model->GetComponentInChildren<Vell::Animator>(true); animator.IsAlive())
                animator->Play("Idle");
            // The turn goes on the holder and the scale on the model, whose own rotation and
            // position are reset so that the prefab's values do not add to them.
            parent->rotation(Vell::Quaternion::Euler({rotate.x, rotate.y, rotate.z}));
            tr->localScale({scale.x, scale.y, scale.z});
            tr->localRotation(Vell::Quaternion::identity());
            tr->localPosition({0, 0, 0});
            if (rect.IsAlive()) rect->anchoredPosition({pos.x, pos.y});
            SetLayer(tr);
        });
}

}  // namespace App::Runtime::Dungeons
