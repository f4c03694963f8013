/*
 * Maps names to factories, so that Create can build a new hook at each call.
 */
#include "Vell/Anim/StateMachineBehaviour.h"

#include <map>

namespace Vell {
namespace {

// Built on first use, so it is ready for registrations made during static initialisation.
std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>> table;
    return table;
}

}  // namespace

// Registering a name again replaces its factory.
void StateMachineBehaviourRegistry::Register(std::string name, Factory factory) {
    Table()[std::move(name)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

}  // namespace Vell
