#pragma once
#include <cstdint>

#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Tutorial {

class GuideTaskViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t TaskId = 0;
    // 1-based step to start at.
    std::int32_t StepIndex = 1;
};

}  // namespace App::Runtime::Tutorial
