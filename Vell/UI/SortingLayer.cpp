/*
 * Keeps one name per sorting layer in a table built on first use, and looks up names by id and ids
 * by name. Ids pass IsValid before they are used as an index.
 */
#include "Vell/UI/SortingLayer.h"

#include <array>

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

struct Names {
    std::string defaultName = "Default";
    std::array<std::string, SortingLayer::kLastUi - SortingLayer::kFirstUi + 1> ui;
    Names() {
        for (int i = 0; i < static_cast<int>(ui.size()); ++i)
            ui[i] = "UI" + std::to_string(SortingLayer::kFirstUi + i);
    }
};

Names& State() {
    static Names names;
    // Runs once, on the first call. A reset then assigns a fresh table, which drops the names
    // given through Define.
    static const bool hooked = [] {
        Engine::AddResetHook([] { names = Names(); });
        return true;
    }();
    (void)hooked;
    return names;
}

}  // namespace

bool SortingLayer::IsValid(int id) {
    return id == kDefault || (id >= kFirstUi && id <= kLastUi);
}

int SortingLayer::GetLayerValueFromID(int id) {
    return IsValid(id) ? id : kDefault;
}

int SortingLayer::NameToID(std::string_view name) {
    Names& n = State();
    if (name == n.defaultName) return kDefault;
    // When two ids share a name the lowest one wins, after the default layer, which is compared
    // first.
    for (int i = 0; i < static_cast<int>(n.ui.size()); ++i)
        if (n.ui[i] == name) return kFirstUi + i;
    return kDefault;
}

std::string SortingLayer::IDToName(int id) {
    if (!IsValid(id)) return "";
    Names& n = State();
    // An id becomes an index by taking off kFirstUi: 103 reads ui[3].
    return id == kDefault ? n.defaultName : n.ui[id - kFirstUi];
}

bool SortingLayer::Define(int id, std::string name) {
    if (!IsValid(id)) return false;
    Names& n = State();
    (id == kDefault ? n.defaultName : n.ui[id - kFirstUi]) = std::move(name);
    return true;
}

}  // namespace Vell
