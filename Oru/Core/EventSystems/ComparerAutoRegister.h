#pragma once

namespace Oru::Core::DataBind {

// Installs the equality tests of the common value types. Every property type
// already starts with its test, so this is needed only to restore them after
// a WithComparer.
struct ComparerAutoRegister {
    static void AutoRegister();
};

}  // namespace Oru::Core::DataBind
