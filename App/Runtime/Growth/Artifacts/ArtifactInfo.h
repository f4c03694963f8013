#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Growth::Artifacts {

// One owned artifact as the server last described it.
class ArtifactInfo {
public:
    ArtifactInfo() = default;
    // Not yet levelled or starred; the row is looked up now and may be null.
    explicit ArtifactInfo(std::int32_t id);

    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::int32_t Star = 1;
    std::int64_t Num = 0;
    std::int32_t SkillLevel = 0;
    const cfg::ArtifactCfg* Cfg = nullptr;
};

}  // namespace App::Runtime::Growth::Artifacts
