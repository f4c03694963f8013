#include "Vell/Anim/SkeletonDataAsset.h"

#include <algorithm>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Render/JsonFields.h"

namespace Vell {
namespace {

[[maybe_unused]] const bool registered = (SkeletonDataAsset::RegisterAssetKind(), true);

}  // namespace

const SkeletonAnimationData* SkeletonDataAsset::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimationData& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

Ref<SkeletonDataAsset> SkeletonDataAsset::FromJson(const std::vector<std::uint8_t>& bytes,
                                                   std::string_view address) {
    nlohmann::json json;
    const JsonFields root = JsonFields::Parse(bytes, address, json);
    Ref<SkeletonDataAsset> data = MakeRef<SkeletonDataAsset>();
    data->name(std::string(address));
    root.ForEach("slots", [&](const JsonFields& s) {
        s.RequireObject();
        SkeletonSlot slot;
        slot.name = s.String("name");
        slot.attachment = s.OptString("attachment").value_or(slot.name);
        slot.box = s.RectField("box", slot.box);
        slot.color = s.ColorField("color", slot.color);
        data->slots.push_back(std::move(slot));
    });
    root.ForEachMember("animations", [&](const std::string& name, const JsonFields& a) {
        a.RequireObject();
        SkeletonAnimationData anim;
        anim.name = name;
        anim.duration = a.RequiredFloat("duration");
        if (anim.duration < 0.0f) a.Fail("\"duration\" is negative");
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
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
        data->animations.push_back(std::move(anim));
    });
    return data;
}

void SkeletonDataAsset::RegisterAssetKind() {
    if (AssetDecoders::Has("skeleton")) return;
    AssetDecoders::Register("skeleton", [](const std::vector<std::uint8_t>& bytes, const ResourceLocation& l,
                                           const AssetDecoders::ReadSibling&) {
        return Ref<Object>(FromJson(bytes, l.primaryKey));
    });
}

}  // namespace Vell
