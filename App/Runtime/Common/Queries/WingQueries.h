#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

namespace cfg {
struct WingCfg;
}  // namespace cfg

// What the other features and the shared services read of the wings. The wing model and system register
// under these interfaces as well; while one is missing, its readers take it as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IWingQueries : public IUtility {
public:
    virtual bool IsWingRedDot() const = 0;
    virtual bool SpiritRedDot() const = 0;
    // Every spirit's uses summed by attribute, whatever wing is worn.
    virtual std::vector<std::pair<cfg::Role::AttrType, std::int64_t>> GetAllSpiritAttr() const = 0;
    // The worn wing's row; null when none is worn or its row is missing.
    virtual const cfg::WingCfg* GetWearWingCfg() const = 0;
};

// The wing the player wears, as the wing model holds it.
class IWornWingQueries : public IUtility {
public:
    // Null without a worn wing.
    virtual const cfg::WingCfg* GetWearWingCfg() const = 0;
    // Its id as the server sent it, whether or not the table has its row; 0 for none.
    virtual std::int32_t WornWingCid() const = 0;
};

// The highest wing the player has unlocked, as the wing model holds it.
class IHighestWingQueries : public IUtility {
public:
    // Null before the first wing row or when its row is missing.
    virtual const cfg::WingCfg* GetHighestWingCfg() const = 0;
    // Its id, whether or not the table has its row.
    virtual std::int32_t HighestWingCid() const = 0;
};

// Sent by the wing system when an advance unlocks a higher wing.
struct UnlockWingEvent {};
// Sent by the wing system when the worn wing changes.
struct WearWingEvent {};

}  // namespace App::Runtime::Common
