#pragma once
#include <string>
#include <string_view>

namespace Vell {

// The project's sorting layers. Ids 100 to 109 are the UI layers and sort by
// id; "Default" is id 0. Names can be given to ids at start-up.
class SortingLayer {
public:
    static constexpr int kDefault = 0;
    static constexpr int kFirstUi = 100;
    static constexpr int kLastUi = 109;

    static bool IsValid(int id);
    // Draw order of a layer: higher draws on top. Unknown ids sort as Default.
    static int GetLayerValueFromID(int id);
    // 0 (Default) when the name is unknown.
    static int NameToID(std::string_view name);
    // "" when the id is unknown.
    static std::string IDToName(int id);
    // Names an id (replacing its earlier name); ids outside the layers are refused.
    static bool Define(int id, std::string name);
};

}  // namespace Vell
