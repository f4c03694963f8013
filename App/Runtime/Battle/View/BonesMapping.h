#pragma once
#include <map>
#include <string>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

// The named bones of a role model, as the model asset lists them.
class BonesMapping : public Vell::Cloneable<BonesMapping, Vell::Behaviour> {
public:
    std::vector<std::string> boneNames;
    std::vector<Vell::Ref<Vell::Transform>> bones;

    // Name to node, pairwise; missing nodes are skipped.
    std::map<std::string, Vell::Ref<Vell::Transform>> GetBonesDic() const {
        std::map<std::string, Vell::Ref<Vell::Transform>> out;
        for (std::size_t i = 0; i < boneNames.size() && i < bones.size(); ++i)
            if (bones[i].IsAlive()) out.emplace(boneNames[i], bones[i]);
        return out;
    }
    void Remap(const Vell::RefRemap& remap) override { remap(bones); }
};

}  // namespace App::Runtime::Battle
