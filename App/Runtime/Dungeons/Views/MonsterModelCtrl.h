#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Dungeons {

// A fighter's model inside a screen: placed under its holder, turned, scaled
// and moved as the screen's row says.
class MonsterModelCtrl : public Oru::Core::UI::UIControllerOf<MonsterModelCtrl, Vell::Behaviour> {
public:
    Vell::Ref<Vell::Transform> Parent;
    Vell::Ref<Vell::RectTransform> ParentRect;

    // Returns at once; the model is placed when it has loaded. A later call
    // supersedes one still loading, whose model is then never placed.
    void LoadMonsterModel(std::int32_t id, cfg::Vector3 scale, cfg::Vector3 rotate, cfg::Vector3 pos);
    // The model placed by the latest load; none while it loads or when it failed.
    Vell::Ref<Vell::GameObject> Model() const;

protected:
    void Remap(const Vell::RefRemap& remap) override;

private:
    // Shared, so that a copied component keeps counting with its original.
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace App::Runtime::Dungeons
