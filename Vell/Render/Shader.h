#pragma once
#include <string>
#include <string_view>

#include "Vell/Core/Object.h"

namespace Vell {

// A shader known by name. Headless there is no program: the name is what
// materials carry and the front end chooses its drawing by.
class Shader final : public Object {
    struct Token {};

public:
    explicit Shader(Token, std::string name) { Object::name(std::move(name)); }

    // The shader of that name, or an empty handle when none is known. The same
    // name always gives the same object.
    static Ref<Shader> Find(std::string_view name);
    // Makes a name known (materials loaded from the catalog make theirs known).
    static Ref<Shader> Register(std::string_view name);
};

}  // namespace Vell
