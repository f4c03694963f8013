#pragma once

namespace Oru::App {

// Framework events of the start-up, sent on the global event system.
struct GameStartEvent {};
struct CheckResUpdateEvent {};
struct ResUpdateStartEvent {};
struct ResUpdateDoneEvent {};

}  // namespace Oru::App
