/*
 * Finds a pet's design row by its Cid on each call, giving null while the tables are not loaded.
 */
#include "App/Runtime/Growth/Pets/PetData.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"

namespace App::Runtime::Growth {

const cfg::Pets::PetCfg* PetData::GetCfg() const {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->Pet() ? t->Pet()->GetOrDefault(Cid) : nullptr;
}

}  // namespace App::Runtime::Growth
