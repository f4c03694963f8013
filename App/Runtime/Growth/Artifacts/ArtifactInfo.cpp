/*
 * Binds a new artifact entry to its configuration row; if the tables are not loaded yet, Cfg stays
 * null, as nothing here repeats the lookup.
 */
#include "App/Runtime/Growth/Artifacts/ArtifactInfo.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"

namespace App::Runtime::Growth::Artifacts {

ArtifactInfo::ArtifactInfo(std::int32_t id) : Id(id) {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    Cfg = tables && tables->Artifact() ? tables->Artifact()->GetOrDefault(id) : nullptr;
}

}  // namespace App::Runtime::Growth::Artifacts
