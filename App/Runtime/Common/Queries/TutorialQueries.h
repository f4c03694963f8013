#pragma once

#include "Oru/Core/Architecture/Rules.h"

// What the other features read of the tutorial: whether one of its guide
// groups is on screen, so that their own popups hold back meanwhile.
// While the tutorial is not registered the interface is missing, which the
// readers take as "no guide showing".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class ITutorialQueries : public IUtility {
public:
    virtual bool IsGuideShowing() const = 0;
};

}  // namespace App::Runtime::Common
