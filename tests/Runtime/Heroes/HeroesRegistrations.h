#pragma once
#include <memory>

#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/DecorationSystem.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/TalentSystem.h"

namespace App::Runtime::Heroes {

// The feature's models and systems over a test's architecture, in two parts
// so a fixture can put the models among its models and the systems among its
// systems; the architecture's own RegisterModel/RegisterSystem run.
template <class Architecture>
void InstallHeroModels(Architecture& architecture) {
    architecture.RegisterModel(std::make_shared<HeroModel>());
    architecture.RegisterModel(std::make_shared<DecorationModel>());
}

template <class Architecture>
void InstallHeroSystems(Architecture& architecture) {
    architecture.RegisterSystem(std::make_shared<HeroSystem>());
    architecture.RegisterSystem(std::make_shared<TalentSystem>());
    architecture.RegisterSystem(std::make_shared<DecorationSystem>());
}

}  // namespace App::Runtime::Heroes
