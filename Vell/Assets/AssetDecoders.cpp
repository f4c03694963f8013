/*
 * Chooses a decoder by the asset's kind and turns the file's bytes into an object named after its
 * address. The table starts with the built-in kinds, and Register adds to it or replaces an entry.
 * Failures of the image and JSON libraries are caught inside the decoders and thrown again as
 * FormatError with the address, so that a caller learns which asset was bad.
 */
#include "Vell/Assets/AssetDecoders.h"

#include <nlohmann/json.hpp>

#include <map>

#include "Vell/Assets/ScriptableAsset.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Core/Exception.h"
#include "Vell/Platform/Audio/AudioClip.h"
#include "Vell/Platform/Image/ImageDecoder.h"

namespace Vell {
namespace {

std::string Where(const ResourceLocation& l) {
    return "Asset \"" + l.primaryKey + "\"";
}

// Shared by textures, sprites and atlases. The decoder's own error knows nothing of the asset, so
// the address is put in front of it here.
Ref<Texture2D> DecodeTexture(const std::vector<std::uint8_t>& bytes, const ResourceLocation& l) {
    PixelBuffer pixels;
    try {
        pixels = ImageDecoder::Decode(bytes);
    } catch (const std::exception& e) {
        throw FormatError(Where(l) + ": " + e.what());
    }
    Ref<Texture2D> t = Texture2D::FromPixels(std::move(pixels));
    t->name(l.primaryKey);
    return t;
}

nlohmann::json ParseJson(const std::vector<std::uint8_t>& bytes, const ResourceLocation& l) {
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(Where(l) + " is not valid JSON: " + e.what());
    }
}

// Lenient, unlike the lists of numbers in an atlas: a value that is missing or not a number
// quietly becomes the fallback.
float Num(const nlohmann::json& j, const char* field, float fallback) {
    auto it = j.find(field);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// {"texture": "atlas.png" (optional, next to the atlas file), "sprites": [
//   {"name": "a", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t], "pixelsPerUnit": 100}]}
Ref<Object> DecodeAtlas(const std::vector<std::uint8_t>& bytes, const ResourceLocation& l,
                        const AssetDecoders::ReadSibling& sibling) {
    const nlohmann::json j = ParseJson(bytes, l);
    // The tests must stay in this order: `j` is const, and indexing a const JSON object by a key
    // it lacks is undefined.
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array())
        throw FormatError(Where(l) + " is an atlas without a \"sprites\" list");
    // Stays unset when the atlas names no texture; the atlas is then made without one.
    Ref<Texture2D> texture;
    if (auto t = j.find("texture"); t != j.end()) {
        if (!t->is_string())
            throw FormatError(Where(l) + " names its texture with something that is not text");
        const std::string file = t->get<std::string>();
        // The texture lies next to the atlas file.
        const std::string dir = l.entry->file.substr(0, l.entry->file.rfind('/') + 1);
        // The file name comes from the asset's content, so the joined path is checked before
        // anything is read. The check covers the same path that `sibling` gets.
        if (!Catalog::IsSafeRelativePath(dir + file))
            throw FormatError(Where(l) + " names an unsafe texture file \"" + file + "\"");
        std::optional<std::vector<std::uint8_t>> png = sibling(dir + file);
        if (!png) throw FormatError(Where(l) + ": its texture \"" + file + "\" is missing");
        // Passing the atlas's location gives the texture the atlas's address as its name, and
        // errors in the image name the atlas too.
        texture = DecodeTexture(*png, l);
    }
    std::vector<SpriteAtlas::Entry> entries;
    for (const nlohmann::json& s : j["sprites"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throw FormatError(Where(l) + " has a sprite without a name");
        SpriteAtlas::Entry e;
        e.name = s["name"].get<std::string>();
        // Returns an empty list for a field left out, so the entry keeps its default. A field that
        // is there must hold exactly n numbers, which is why the callers below may index the
        // result without a check of their own.
        auto vec = [&](const char* field, std::size_t n) -> std::vector<float> {
            auto it = s.find(field);
            if (it == s.end()) return {};
            if (!it->is_array() || it->size() != n)
                throw FormatError(Where(l) + " sprite \"" + e.name + "\": \"" + field + "\" needs " +
                                  std::to_string(n) + " numbers");
            std::vector<float> v;
            for (const auto& x : *it) {
                if (!x.is_number())
                    throw FormatError(Where(l) + " sprite \"" + e.name + "\": bad \"" + field + "\"");
                v.push_back(x.get<float>());
            }
            return v;
        };
        if (auto r = vec("rect", 4); !r.empty()) e.rect = Rect(r[0], r[1], r[2], r[3]);
        if (auto p = vec("pivot", 2); !p.empty()) e.pivot = Vector2(p[0], p[1]);
        if (auto b = vec("border", 4); !b.empty()) e.border = Vector4(b[0], b[1], b[2], b[3]);
        e.pixelsPerUnit = Num(s, "pixelsPerUnit", 100.0f);
        entries.push_back(std::move(e));
    }
    Ref<SpriteAtlas> atlas = MakeRef<SpriteAtlas>(texture, std::move(entries));
    atlas->name(l.primaryKey);
    return atlas;
}

// The built-in kinds are filled in on the first call, before any Register can store its own. A
// registration under a built-in kind therefore replaces it, even during static initialisation.
std::map<std::string, AssetDecoders::Decoder, std::less<>>& Table() {
    static std::map<std::string, AssetDecoders::Decoder, std::less<>> t = [] {
        std::map<std::string, AssetDecoders::Decoder, std::less<>> m;
        auto text = [](const std::vector<std::uint8_t>& b, const ResourceLocation& l,
                       const AssetDecoders::ReadSibling&) {
            Ref<TextAsset> t = MakeRef<TextAsset>(b);
            t->name(l.primaryKey);
            return Ref<Object>(t);
        };
        // Both kinds keep the raw bytes in a TextAsset; they differ in name only.
        m["text"] = text;
        m["bytes"] = text;
        m["texture"] = [](const std::vector<std::uint8_t>& b, const ResourceLocation& l,
                          const AssetDecoders::ReadSibling&) { return Ref<Object>(DecodeTexture(b, l)); };
        m["sprite"] = [](const std::vector<std::uint8_t>& b, const ResourceLocation& l,
                         const AssetDecoders::ReadSibling&) {
            Ref<Texture2D> t = DecodeTexture(b, l);
            Ref<Sprite> s = MakeRef<Sprite>();
            s->name(l.primaryKey);
            s->texture = t;
            // A lone sprite covers its whole image: 64 by 32 pixels give the rectangle (0, 0, 64,
            // 32).
            s->textureRect = Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
            return Ref<Object>(s);
        };
        m["atlas"] = DecodeAtlas;
        m["audio"] = [](const std::vector<std::uint8_t>& b, const ResourceLocation& l,
                        const AssetDecoders::ReadSibling&) {
            return Ref<Object>(AudioClip::FromEncoded(l.primaryKey, b));
        };
        m["settings"] = [](const std::vector<std::uint8_t>& b, const ResourceLocation& l,
                           const AssetDecoders::ReadSibling&) {
            // The class is named by the catalog entry, not by the file, so the object exists
            // before its JSON is read into it.
            Ref<ScriptableAsset> asset = ScriptableAssetRegistry::Create(l.entry->className);
            if (!asset.IsSet())
                throw FormatError(Where(l) + " is of the unregistered settings class \"" +
                                  l.entry->className + "\"");
            // ParseJson already reports broken JSON as FormatError, which passes through this
            // catch. The catch is for JSON that parses but does not fit the class, such as a text
            // where FromJson asks for a number.
            try {
                asset->FromJson(ParseJson(b, l));
            } catch (const nlohmann::json::exception& e) {
                throw FormatError(Where(l) + ": " + e.what());
            }
            asset->name(l.primaryKey);
            return Ref<Object>(asset);
        };
        return m;
    }();
    return t;
}

}  // namespace

// A kind registered again gets the new decoder; a caller that wants to keep the old one asks Has
// first.
void AssetDecoders::Register(std::string kind, Decoder decoder) {
    Table()[std::move(kind)] = std::move(decoder);
}
bool AssetDecoders::Has(std::string_view kind) {
    return Table().contains(kind);
}

// An unknown kind throws instead of returning an empty reference. `sibling` is handed on
// unchanged, and among the built-in decoders only the atlas calls it.
Ref<Object> AssetDecoders::Decode(const std::vector<std::uint8_t>& bytes, const ResourceLocation& location,
                                  const ReadSibling& sibling) {
    auto it = Table().find(location.kind());
    if (it == Table().end())
        throw FormatError(Where(location) + ": no loader for assets of kind \"" + location.kind() + "\"");
    return it->second(bytes, location, sibling);
}

}  // namespace Vell
