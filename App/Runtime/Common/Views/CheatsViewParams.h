#pragma once
#include <cstdint>

#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Common {

// The book a cheat tip shows; other features' book lists open the tips too.
class CheatsTipsBaseViewParam : public Oru::Core::UI::UIViewParam {
public:
    // The book's item id, which is its id.
    std::int32_t Id = 0;
    // The first-look tip shows the level-2 bonus as well.
    bool IsShowAfterAttr = true;
};

// The fetter screen, which the elite auto-play preparation opens to pick a
// slot's fetter.
class CheatsFetterViewParam : public Oru::Core::UI::UIViewParam {
public:
    bool IsShowAutoTouchSelect = false;
    std::int32_t AutoTouchSelectIndex = 0;
};

}  // namespace App::Runtime::Common
