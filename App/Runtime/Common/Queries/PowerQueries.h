#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

// What the player's combat power reads of the growth features beyond the
// battle's growth interface. A feature registers its system under these; a
// missing interface adds nothing to the power.
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

// The owned cheat books, as (id, level).
class ICheatsOwnedQueries : public IUtility {
public:
    virtual std::vector<std::pair<std::int32_t, std::int32_t>> OwnedCheats() const = 0;
};

// Every held hero's sum of one attribute.
class IHeroAllAttrQueries : public IUtility {
public:
    virtual float GetAllHeroAttrByAttrType(cfg::Role::AttrType attrType) const = 0;
};

// The decoration's sum of one attribute.
class IDecorationAttrQueries : public IUtility {
public:
    virtual float GetAttrValueByAttrType(cfg::Role::AttrType attrType) const = 0;
};

// The star of every owned artifact.
class IArtifactStarQueries : public IUtility {
public:
    virtual std::vector<std::int32_t> ArtifactStars() const = 0;
};

}  // namespace App::Runtime::Common
