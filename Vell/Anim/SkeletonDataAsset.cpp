/*
 * Reads a skeleton from JSON and works out where its bones and shapes lie at a moment of an
 * animation. Loading goes bones, then slots, then animations, since each step turns names into
 * indices of lists already read. Posing then works on those indices alone: it walks the bones in
 * list order to place them in the skeleton's space, and carries each drawn slot's outline through
 * its bone's matrix. A pose changes nothing in the asset; its results go into the caller's
 * SkeletonPose, whose storage is reused.
 */
#include "Vell/Anim/SkeletonDataAsset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Render/JsonFields.h"

namespace Vell {
namespace {

// Initialised at start-up for the side effect: the comma expression registers the decoder, then
// yields true. The decoder table is built on first use, so the order in which source files
// initialise does not matter.
[[maybe_unused]] const bool registered = (SkeletonDataAsset::RegisterAssetKind(), true);

// Sides of the polygon an ellipse is drawn as.
constexpr int kEllipseSides = 20;

// A missing "shape" means box. Nothing is returned after Fail, so this relies on Fail not
// returning.
SkeletonShape ShapeOf(const JsonFields& s) {
    const std::string shape = s.OptString("shape").value_or("box");
    if (shape == "box") return SkeletonShape::Box;
    if (shape == "ellipse") return SkeletonShape::Ellipse;
    if (shape == "polygon") return SkeletonShape::Polygon;
    s.Fail("\"shape\" is \"" + shape + "\", not box, ellipse or polygon");
}

// Keys by time; a key outside the animation could never be reached.
std::vector<SkeletonKey> Keys(const JsonFields& timeline, const char* field, float duration, bool color) {
    std::vector<SkeletonKey> keys;
    timeline.ForEach(field, [&](const JsonFields& k) {
        k.RequireObject();
        SkeletonKey key;
        key.time = k.RequiredFloat("t");
        // Both ends are allowed: a duration of 1.5 takes keys at 0 and at 1.5.
        if (key.time < 0.0f || key.time > duration) k.Fail("\"t\" lies outside the animation's duration");
        if (color) {
            if (!k.Has("color")) k.Fail("\"color\" is missing");
            key.color = k.ColorField("color", key.color);
        } else if (std::string_view(field) == "rotate") {
            // A turn is one number, kept in x; y stays 0 and Pose does not read it for turns.
            key.x = k.RequiredFloat("r");
        } else {
            // An axis left out must change nothing: scales multiply, so it rests at 1, while
            // offsets add, so it rests at 0. A scale key with only "x": 2 becomes (2, 1).
            const float rest = std::string_view(field) == "scale" ? 1.0f : 0.0f;
            key.x = k.Float("x", rest);
            key.y = k.Float("y", rest);
        }
        keys.push_back(key);
    });
    // Sample needs the keys in time order. The sort is stable so that two keys at one time keep
    // their file order, which makes a jump: between other keys, the value runs up to the first of
    // the two and goes on from the second.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SkeletonKey& a, const SkeletonKey& b) { return a.time < b.time; });
    return keys;
}

// The key pair around `time`, and how far between them it lies.
template <class F>
void Sample(const std::vector<SkeletonKey>& keys, float time, F&& use) {
    // Without keys `use` is not called, so the caller's rest value stands.
    if (keys.empty()) return;
    // Outside the keys the nearest one is passed as both ends, so blending gives exactly its
    // value.
    if (time <= keys.front().time) return use(keys.front(), keys.front(), 0.0f);
    if (time >= keys.back().time) return use(keys.back(), keys.back(), 0.0f);
    // Here the time lies strictly between the first and last key, so the search can start at 1 and
    // stops at the last key at the latest. It ends with keys[i - 1] before the time and keys[i] at
    // or after it.
    std::size_t i = 1;
    while (keys[i].time < time) ++i;
    const SkeletonKey& a = keys[i - 1];
    const SkeletonKey& b = keys[i];
    const float span = b.time - a.time;
    // Keys at 1.0 and 3.0 sampled at 1.5 give 0.5 / 2.0 = 0.25, a quarter of the way from a to b.
    use(a, b, span > 0.0f ? (time - a.time) / span : 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Parents, slots and timelines store the index found here, so reordering the bones after loading
// would break them. While FromJson is still reading bones, this sees just the ones before the
// current bone, which is what its checks for duplicates and parents rely on.
int SkeletonDataAsset::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// Of two slots with one name the first is found, so a colour timeline reaches that one.
int SkeletonDataAsset::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// The animation must belong to this skeleton, as its timelines refer to bones and slots by index.
// Time is not wrapped: past the last key the pose holds still, so a caller that loops must bring
// the time back into the duration itself.
void SkeletonDataAsset::Pose(const SkeletonAnimationData* animation, float time, SkeletonPose& out) const {
    out.bones.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const SkeletonBone& bone = bones[i];
        // Start from the rest values; a bone that the animation does not move keeps them.
        float x = bone.x, y = bone.y, turn = bone.rotation, sx = bone.scaleX, sy = bone.scaleY;
        if (animation)
            for (const SkeletonBoneTimeline& t : animation->bones) {
                if (t.bone != static_cast<int>(i)) continue;
                // A bone resting at x = 10, halfway between keys with x = 0 and x = 4, lands at
                // 12.
                Sample(t.translate, time, [&](const SkeletonKey& a, const SkeletonKey& b, float f) {
                    x += Lerp(a.x, b.x, f);
                    y += Lerp(a.y, b.y, f);
                });
                Sample(t.rotate, time, [&](const SkeletonKey& a, const SkeletonKey& b, float f) {
                    // Degrees are blended as plain numbers, not along the shorter arc: halfway
                    // from 350 to 10 is 180, not 0.
                    turn += Lerp(a.x, b.x, f);
                });
                Sample(t.scale, time, [&](const SkeletonKey& a, const SkeletonKey& b, float f) {
                    sx *= Lerp(a.x, b.x, f);
                    sy *= Lerp(a.y, b.y, f);
                });
            }
        const float rad = turn * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        // Scales first, then turns, then moves. (a, b) is where the bone's x axis ends up and (c,
        // d) its y axis: a turn of 90 with scales (2, 1) gives about (0, 2) and (-1, 0).
        const SkeletonPose::Affine local{cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
        if (bone.parent < 0) {
            out.bones[i] = local;
            continue;
        }
        // The parent is already placed in this pass, because FromJson accepts only parents listed
        // earlier.
        const SkeletonPose::Affine& p = out.bones[static_cast<std::size_t>(bone.parent)];
        // Parent matrix times local matrix, so the parent's turn and scale also carry the child's
        // offset. With a parent at (0, 40) turned by 90, a child at (10, 0) lands at about (0,
        // 50).
        out.bones[i] = {p.a * local.a + p.c * local.b,          p.b * local.a + p.d * local.b,
                        p.a * local.c + p.c * local.d,          p.b * local.c + p.d * local.d,
                        p.a * local.tx + p.c * local.ty + p.tx, p.b * local.tx + p.d * local.ty + p.ty};
    }
    out.shapes.clear();
    out.points.clear();
    // Sized once: a new component's first pose grows no list step by step,
    // and later poses reuse what it made.
    if (out.shapes.capacity() < slots.size()) {
        // Counts slots without an attachment too, so this is an upper bound on what the loop below
        // adds. A box, an ellipse and a triangle reserve 4 + 20 + 3 = 27 points.
        std::size_t points = 0;
        for (const SkeletonSlot& slot : slots)
            points += slot.shape == SkeletonShape::Box       ? 4
                      : slot.shape == SkeletonShape::Ellipse ? static_cast<std::size_t>(kEllipseSides)
                                                             : slot.points.size();
        out.shapes.reserve(slots.size());
        out.points.reserve(points);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SkeletonSlot& slot = slots[i];
        // Skipped slots leave no entry behind, so an index into out.shapes is not a slot index.
        if (slot.attachment.empty()) continue;
        // The shape remembers where its points begin; its count is filled in once they are added.
        SkeletonPose::Shape shape{slot.color, static_cast<int>(out.points.size()), 0};
        if (animation)
            for (const SkeletonSlotTimeline& t : animation->slots)
                if (t.slot == static_cast<int>(i))
                    Sample(t.color, time, [&](const SkeletonKey& a, const SkeletonKey& b, float f) {
                        shape.color = Color::Lerp(a.color, b.color, f);
                    });
        // A slot without a bone gets the identity matrix, which leaves its points in the
        // skeleton's space as they are.
        const SkeletonPose::Affine m =
            slot.bone >= 0 ? out.bones[static_cast<std::size_t>(slot.bone)] : SkeletonPose::Affine{};
        const auto add = [&](float px, float py) {
            out.points.push_back({m.a * px + m.c * py + m.tx, m.b * px + m.d * py + m.ty});
        };
        const Rect& r = slot.box;
        switch (slot.shape) {
            case SkeletonShape::Box:
                // The corners go round the edge, so neighbouring points share a side; another
                // order could make the outline cross itself.
                add(r.x, r.y);
                add(r.x, r.y + r.height);
                add(r.x + r.width, r.y + r.height);
                add(r.x + r.width, r.y);
                break;
            case SkeletonShape::Ellipse:
                for (int k = 0; k < kEllipseSides; ++k) {
                    // Starts at the middle of the right side and moves towards greater y. In a box
                    // [0, 0, 10, 4], k = 0 gives (10, 2) and k = 5 gives (5, 4).
                    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kEllipseSides;
                    add(r.x + r.width * 0.5f * (1.0f + std::cos(a)),
                        r.y + r.height * 0.5f * (1.0f + std::sin(a)));
                }
                break;
            case SkeletonShape::Polygon:
                for (const Vector2& p : slot.points) add(p.x, p.y);
                break;
        }
        shape.count = static_cast<int>(out.points.size()) - shape.first;
        out.shapes.push_back(shape);
    }
}

// The pointer leads into `animations` and is invalid once that list is changed in a way that moves
// its elements.
const SkeletonAnimationData* SkeletonDataAsset::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimationData& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// The three sections must be read in this order, whatever their order in the file, as the later
// ones look up names in the earlier.
Ref<SkeletonDataAsset> SkeletonDataAsset::FromJson(const std::vector<std::uint8_t>& bytes,
                                                   std::string_view address) {
    nlohmann::json json;
    const JsonFields root = JsonFields::Parse(bytes, address, json);
    Ref<SkeletonDataAsset> data = MakeRef<SkeletonDataAsset>();
    data->name(std::string(address));
    root.ForEach("bones", [&](const JsonFields& b) {
        b.RequireObject();
        SkeletonBone bone;
        bone.name = b.String("name");
        // Parents, slots and timelines refer to bones by name, so a second bone of that name could
        // not be reached.
        if (data->FindBone(bone.name) >= 0) b.Fail("bone \"" + bone.name + "\" is named twice");
        if (const std::optional<std::string> parent = b.OptString("parent")) {
            // Parents come first, so a pose is one pass down the list.
            bone.parent = data->FindBone(*parent);
            if (bone.parent < 0) b.Fail("parent \"" + *parent + "\" is not a bone listed before it");
        }
        bone.x = b.Float("x", 0.0f);
        bone.y = b.Float("y", 0.0f);
        bone.rotation = b.Float("rotation", 0.0f);
        bone.scaleX = b.Float("scaleX", 1.0f);
        bone.scaleY = b.Float("scaleY", 1.0f);
        data->bones.push_back(std::move(bone));
    });
    root.ForEach("slots", [&](const JsonFields& s) {
        s.RequireObject();
        SkeletonSlot slot;
        slot.name = s.String("name");
        // A slot without "attachment" uses its own name and is drawn; an empty text there hides it
        // from Pose.
        slot.attachment = s.OptString("attachment").value_or(slot.name);
        slot.box = s.RectField("box", slot.box);
        slot.color = s.ColorField("color", slot.color);
        if (const std::optional<std::string> bone = s.OptString("bone")) {
            // All bones are read by now, so a slot may name any of them.
            slot.bone = data->FindBone(*bone);
            if (slot.bone < 0) s.Fail("bone \"" + *bone + "\" is not in the skeleton");
        }
        slot.shape = ShapeOf(s);
        std::vector<float> xy;
        s.ForEach("points", [&](const JsonFields& v) { xy.push_back(v.AsFloat()); });
        // The list is flat: [0, 0, 4, 0, 2, 3] becomes the points (0, 0), (4, 0) and (2, 3). An
        // odd count would leave an x without its y.
        if (xy.size() % 2 != 0) s.Fail("\"points\" needs pairs of numbers");
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) slot.points.emplace_back(xy[i], xy[i + 1]);
        if (slot.shape == SkeletonShape::Polygon && slot.points.size() < 3)
            s.Fail("a polygon needs at least 3 points");
        data->slots.push_back(std::move(slot));
    });
    root.ForEachMember("animations", [&](const std::string& name, const JsonFields& a) {
        a.RequireObject();
        SkeletonAnimationData anim;
        anim.name = name;
        // Read before the events and timelines, whose times are checked against it.
        anim.duration = a.RequiredFloat("duration");
        if (anim.duration < 0.0f) a.Fail("\"duration\" is negative");
        anim.caption = a.OptString("caption").value_or("");
        a.ForEach("events", [&](const JsonFields& e) {
            e.RequireObject();
            SkeletonEvent ev;
            ev.name = e.String("name");
            ev.time = e.RequiredFloat("time");
            if (ev.time < 0.0f || ev.time > anim.duration)
                e.Fail("\"time\" lies outside the animation's duration");
            ev.intValue = e.Int("int", 0);
            ev.floatValue = e.Float("float", 0.0f);
            ev.stringValue = e.OptString("string").value_or("");
            anim.events.push_back(std::move(ev));
        });
        // Stable, so events at the same time keep the order they have in the file.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
        a.ForEachMember("bones", [&](const std::string& boneName, const JsonFields& t) {
            t.RequireObject();
            SkeletonBoneTimeline timeline;
            timeline.bone = data->FindBone(boneName);
            if (timeline.bone < 0) t.Fail("is no bone of the skeleton");
            timeline.translate = Keys(t, "translate", anim.duration, false);
            timeline.rotate = Keys(t, "rotate", anim.duration, false);
            timeline.scale = Keys(t, "scale", anim.duration, false);
            anim.bones.push_back(std::move(timeline));
        });
        a.ForEachMember("slots", [&](const std::string& slotName, const JsonFields& t) {
            t.RequireObject();
            SkeletonSlotTimeline timeline;
            timeline.slot = data->FindSlot(slotName);
            if (timeline.slot < 0) t.Fail("is no slot of the skeleton");
            // The last argument makes Keys demand a colour in each key instead of reading numbers.
            timeline.color = Keys(t, "color", anim.duration, true);
            anim.slots.push_back(std::move(timeline));
        });
        data->animations.push_back(std::move(anim));
    });
    return data;
}

// Does nothing when the kind is already there, so a repeated call keeps the decoder in place.
void SkeletonDataAsset::RegisterAssetKind() {
    if (AssetDecoders::Has("skeleton")) return;
    AssetDecoders::Register("skeleton", [](const std::vector<std::uint8_t>& bytes, const ResourceLocation& l,
                                           const AssetDecoders::ReadSibling&) {
        return Ref<Object>(FromJson(bytes, l.primaryKey));
    });
}

}  // namespace Vell
