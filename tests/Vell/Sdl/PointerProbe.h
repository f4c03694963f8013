#pragma once
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Math/Vector3.h"

namespace Vell::Test {

// Reads the polled pointer in each frame, as code outside the event system
// does. Its reading is a unit of its own: Input's key codes clash with the UI
// events'.
class PointerProbe : public Cloneable<PointerProbe> {
public:
    std::vector<Vector3> downs;  // where the primary button went down
    int ups = 0;
    bool rightHeld = false;
    Vector3 last;

protected:
    void Update() override;
};

}  // namespace Vell::Test
