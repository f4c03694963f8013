#pragma once
#include <memory>

#include "Vell/Core/Engine.h"

namespace Oru::App::Api {

// The one object of an endpoint class, made again for each test.
template <class T>
T& EndpointInstance() {
    static std::unique_ptr<T>* slot = [] {
        auto* s = new std::unique_ptr<T>(std::make_unique<T>());
        Vell::Engine::AddResetHook([s] { *s = std::make_unique<T>(); });
        return s;
    }();
    return **slot;
}

}  // namespace Oru::App::Api
