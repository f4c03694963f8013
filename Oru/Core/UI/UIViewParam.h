#pragma once

namespace Oru::Core::UI {

// The base of every screen's open arguments.
class UIViewParam {
public:
    virtual ~UIViewParam() = default;
};

}  // namespace Oru::Core::UI
