#pragma once
#include <cstdint>
#include <span>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "Oru/Core/Architecture/IArchitecture.h"

namespace App::Runtime::Heroes {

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
    void Sanitize();
    std::int64_t AttrWithBonus(const google::protobuf::RepeatedPtrField<::App::AttrData>& list,
                               cfg::Role::AttrType attrType, bool withDecoration) const;

    Oru::Core::Architecture::IArchitecture* architecture_;
};

}  // namespace App::Runtime::Heroes
