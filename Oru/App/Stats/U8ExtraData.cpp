/*
 * Holds the process-wide callback for role reports; it starts empty and is emptied again on an
 * engine reset, so test it before calling, as an empty std::function throws.
 */
#include "Oru/App/Stats/U8ExtraData.h"

#include "Vell/Core/Engine.h"

namespace Oru::App::Pay {

std::function<void(const U8ExtraData&)>& SubmitExtraDataHook() {
    static std::function<void(const U8ExtraData&)> hook = [] {
        Vell::Engine::AddResetHook([] { SubmitExtraDataHook() = nullptr; });
        return std::function<void(const U8ExtraData&)>();
    }();
    return hook;
}

}  // namespace Oru::App::Pay
