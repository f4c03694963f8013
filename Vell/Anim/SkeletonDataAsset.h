#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Object.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Rect.h"

namespace Vell {

// A named event an animation raises at a time of its own.
struct SkeletonEvent {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0.0f;
    std::vector<SkeletonEvent> events;  // by time
};

// A slot with its attachment, drawn headless and by the front end as a box in
// the skeleton's space.
struct SkeletonSlot {
    std::string name;
    std::string attachment;
    Rect box;
    Color color = Color::white();
};

// The data of a 2D skeleton: slots and animations with their durations and events.
//
// Catalog kind "skeleton", JSON:
//   {"slots": [{"name": "body", "attachment": "body", "box": [x, y, w, h], "color": [1, 1, 1, 1]}],
//    "animations": {"idle": {"duration": 1.5,
//                            "events": [{"name": "card", "time": 0.5, "int": 0, "float": 0, "string": ""}]}}}
class SkeletonDataAsset : public Object {
public:
    std::vector<SkeletonSlot> slots;
    std::vector<SkeletonAnimationData> animations;

    // Null when the skeleton has no animation of that name.
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

    // Reads the JSON above; throws FormatError naming the address and the place.
    static Ref<SkeletonDataAsset> FromJson(const std::vector<std::uint8_t>& bytes, std::string_view address);
    static void RegisterAssetKind();
};

}  // namespace Vell
