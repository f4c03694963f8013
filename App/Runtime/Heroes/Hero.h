#pragma once
#include <cstdint>
#include <limits>
#include <span>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "Oru/Core/Architecture/IArchitecture.h"

namespace App::Runtime::Heroes {

// Levels and stars are kept as the server sent them, so the step to a
// neighbour stops at the ends of the range instead of wrapping.
inline std::int32_t LevelBelow(std::int32_t v) {
    return v == std::numeric_limits<std::int32_t>::min() ? v : v - 1;
}
inline std::int32_t LevelAbove(std::int32_t v) {
    return v == std::numeric_limits<std::int32_t>::max() ? v : v + 1;
}

// One hero: the server's record, owned (a reply envelope does not outlive
// its fan-out), and the catalogue row of its id.
class Hero {
public:
    Hero(Oru::Core::Architecture::IArchitecture* architecture, const ::App::HeroInfoData& data);

    ::App::HeroInfoData Data;

    // Looked up on each call, so a design-data swap leaves no stale row.
    const cfg::Hero::HeroBaseCfg* HeroBaseCfg() const;
    std::int32_t HeroId() const { return Data.heroid(); }

    void SetData(const ::App::HeroInfoData* data);

    std::int64_t GetCurAttrByAttrType(cfg::Role::AttrType attrType) const;
    std::int64_t GetNextAttrByAttrType(cfg::Role::AttrType attrType) const;
    std::int64_t GetCurToNextAddAttrTypeValue(cfg::Role::AttrType attrType) const;
    // Empty at the level cap or without a row for the next level.
    std::span<const cfg::item::Simple> GetUpNextLevelExpend() const;
    std::int32_t GetAllSkillLevel() const;

    Oru::Core::Architecture::IArchitecture* GetArchitecture() const { return architecture_; }

private:
    std::int64_t AttrWithBonus(const google::protobuf::RepeatedPtrField<::App::AttrData>& list,
                               cfg::Role::AttrType attrType, bool withDecoration) const;

    Oru::Core::Architecture::IArchitecture* architecture_;
};

}  // namespace App::Runtime::Heroes
