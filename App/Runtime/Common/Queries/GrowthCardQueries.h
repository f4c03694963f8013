#pragma once
#include "Oru/Core/Architecture/Rules.h"

// What the main screen reads of the growth cards; the feature registers its system under it as well.
namespace App::Runtime::Common {

class IGrowthCardPresence : public Oru::Core::Architecture::IUtility {
public:
    // The server has sent at least one growth card.
    virtual bool IsHasCard() const = 0;
};

// After the full list of growth cards has been stored.
struct GrowthCardEvent {};

}  // namespace App::Runtime::Common
