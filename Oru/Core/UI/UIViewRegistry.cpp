/*
 * Keeps the table of screen classes that views and their openers look up by type or name. Pointers
 * handed out refer into a vector, so adding a new type may invalidate them.
 */
#include "Oru/Core/UI/UIViewRegistry.h"

namespace Oru::Core::UI {
namespace {

// Built on first call, so registrations running during static initialization in other source files
// find it ready.
std::vector<UIViewRegistry::Entry>& Entries() {
    static std::vector<UIViewRegistry::Entry> entries;
    return entries;
}

}  // namespace

void UIViewRegistry::Add(Entry entry) {
    for (Entry& e : Entries())
        if (e.type == entry.type) {
            // Registering a type again replaces its entry in place, keeping its position.
            e = std::move(entry);
            return;
        }
    Entries().push_back(std::move(entry));
}

const UIViewRegistry::Entry* UIViewRegistry::Find(std::type_index type) {
    for (const Entry& e : Entries())
        if (e.type == type) return &e;
    return nullptr;
}

const UIViewRegistry::Entry* UIViewRegistry::FindByName(const std::string& name) {
    // The latest registration of a name stands in for an earlier one (a test's stand-in screen).
    const auto& all = Entries();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->info.Name == name) return &*it;
    return nullptr;
}

std::vector<const UIViewRegistry::Entry*> UIViewRegistry::All() {
    std::vector<const Entry*> out;
    for (const Entry& e : Entries()) out.push_back(&e);
    return out;
}

}  // namespace Oru::Core::UI
