#pragma once
#include <cstdint>

#include "Oru/Core/UI/UIViewParam.h"

namespace Oru::App::UI {

// The guide group the tutorial overlay is to show.
class GuideTempViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t groupId = 0;
};

}  // namespace Oru::App::UI
