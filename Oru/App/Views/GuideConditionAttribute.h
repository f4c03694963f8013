#pragma once

namespace Oru::App::Views {

// Marks a catalogue of guide start conditions. The catalogues are listed by
// hand in their registries, so the marker carries no data and finds nothing itself.
struct GuideConditionAttribute {};

}  // namespace Oru::App::Views
