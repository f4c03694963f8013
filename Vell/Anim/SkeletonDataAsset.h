#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Object.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"

namespace Vell {

// A named event an animation raises at a time of its own.
struct SkeletonEvent {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// A value of a timeline at a time: a bone's offset (x, y), turn (x, in
// degrees) or scale (x, y), or a slot's colour.
struct SkeletonKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    Color color = Color::white();
};

// How an animation moves one bone: offsets added to its rest place, turns
// added to its rest turn, scales multiplying its rest scale; each linear
// between its keys and held before the first and after the last.
struct SkeletonBoneTimeline {
    int bone = 0;
    std::vector<SkeletonKey> translate;
    std::vector<SkeletonKey> rotate;
    std::vector<SkeletonKey> scale;
};

// How an animation colours one slot: the key's colour in place of the slot's.
struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<SkeletonKey> color;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0.0f;
    // The words the animation shows, for art drawn without pictures; empty when it shows none.
    std::string caption;
    std::vector<SkeletonEvent> events;  // by time
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
};

// A bone: a place, a turn and a scale relative to its parent (an earlier
// bone), or to the skeleton without one.
struct SkeletonBone {
    std::string name;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

enum class SkeletonShape { Box, Ellipse, Polygon };

// A slot with its attachment, drawn headless and by the front end as a shape
// in its bone's space (the skeleton's without a bone): its box, the ellipse
// inside its box, or a convex polygon through its points.
struct SkeletonSlot {
    std::string name;
    std::string attachment;
    Rect box;
    Color color = Color::white();
    int bone = -1;
    SkeletonShape shape = SkeletonShape::Box;
    std::vector<Vector2> points;
};

// A skeleton posed at a time of an animation: each drawn slot's shape as
// points in the skeleton's space, in slot order. Kept between frames, so a
// pose of the same skeleton allocates nothing once warm.
struct SkeletonPose {
    struct Shape {
        Color color;
        int first = 0;  // into points
        int count = 0;
    };
    std::vector<Shape> shapes;
    std::vector<Vector2> points;

    // The bones' places in the skeleton's space (a 2x3 matrix each).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };
    std::vector<Affine> bones;
};

// The data of a 2D skeleton: bones, slots drawn in slot order, and
// animations with their durations, events and timelines.
//
// Catalog kind "skeleton", JSON (everything but a slot's name and an
// animation's duration may be left out):
//   {"bones": [{"name": "hip", "x": 0, "y": 40}, {"name": "arm", "parent": "hip", "x": 10, "y": 30,
//               "rotation": 0, "scaleX": 1, "scaleY": 1}],
//    "slots": [{"name": "body", "attachment": "body", "bone": "hip", "box": [x, y, w, h],
//               "shape": "box" | "ellipse" | "polygon", "points": [x0, y0, x1, y1, ...],
//               "color": [1, 1, 1, 1]}],
//    "animations": {"idle": {"duration": 1.5, "caption": "text",
//                            "events": [{"name": "card", "time": 0.5, "int": 0, "float": 0, "string": ""}],
//                            "bones": {"arm": {"translate": [{"t": 0, "x": 0, "y": 2}],
//                                              "rotate": [{"t": 0, "r": 30}],
//                                              "scale": [{"t": 0, "x": 1, "y": 1}]}},
//                            "slots": {"body": {"color": [{"t": 0, "color": [1, 0, 0, 1]}]}}}}}
class SkeletonDataAsset : public Object {
public:
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;
    std::vector<SkeletonAnimationData> animations;

    // Null when the skeleton has no animation of that name.
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    // -1 when there is none of that name.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    // Poses the slots at `time` seconds into the animation; at rest without one.
    void Pose(const SkeletonAnimationData* animation, float time, SkeletonPose& out) const;

    // Reads the JSON above; throws FormatError naming the address and the place.
    static Ref<SkeletonDataAsset> FromJson(const std::vector<std::uint8_t>& bytes, std::string_view address);
    static void RegisterAssetKind();
};

}  // namespace Vell
