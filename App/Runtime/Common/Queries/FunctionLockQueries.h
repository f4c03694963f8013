#pragma once

#include "Oru/Core/Architecture/Rules.h"

namespace App::Runtime::Common {

// The function-unlock popup as the features that hold their own popups behind it read it. While no
// feature registers the interface no unlock popup is due.
class IFunctionLockViewQueries : public Oru::Core::Architecture::IUtility {
public:
    // Set from the moment a passed chapter makes an unlock popup due, before the popup opens, until it
    // closes.
    virtual bool IsShowFunctionLockView() const = 0;
};

}  // namespace App::Runtime::Common
