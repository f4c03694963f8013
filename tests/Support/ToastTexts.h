#pragma once
#include <string>
#include <vector>

#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/Text.h"

namespace Oru::Test {

// The texts of the toasts under the toast root, oldest first. Pooled toasts stay
// under the root inactive; `shownOnly` leaves them out.
inline std::vector<std::string> ToastTexts(bool shownOnly = false) {
    std::vector<std::string> out;
    const auto root = Oru::Core::UI::UIManager::Instance()->_uiToastRoot;
    if (!root.IsAlive()) return out;
    for (int i = 0; i < root->transform()->childCount(); ++i)
        if (auto t = root->transform()->GetChild(i)->gameObject()->GetComponentInChildren<Vell::UI::Text>();
            t.IsSet() && (!shownOnly || t->gameObject()->activeInHierarchy()))
            out.push_back(t->text());
    return out;
}

}  // namespace Oru::Test
