#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Common {

// The pushed-offer check that the exchange and growth actions await before their follow-up step. While no
// push-gift feature registers it, readers take it as "checked, nothing to pop up".
class IPushGiftPopups : public Oru::Core::Architecture::IUtility {
public:
    virtual Vell::Task<void> PushGiftCheckProp(std::vector<std::int32_t> itemIds) = 0;
    virtual bool HasPopupGifts() const = 0;
    // Runs the callback once the waiting popups are done.
    virtual void AddPopupCallBack(std::function<void()> callback) = 0;
};

}  // namespace App::Runtime::Common
