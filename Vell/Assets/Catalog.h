#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

// One entry of an asset catalog: an address (its primary key), the file that
// holds it relative to the content folder, and what kind of asset it is.
struct CatalogEntry {
    std::string address;
    std::string guid;  // optional second key: 32 hex digits
    std::string file;
    std::string kind;       // prefab, sprite, atlas, texture, text, bytes, audio, settings, scene
    std::string className;  // settings: the registered class to build
    std::vector<std::string> labels;
    std::string hash;       // MD5 of the file, for content that is downloaded
    std::int64_t size = 0;  // bytes of the file, for content that is downloaded
    bool remote = false;    // fetched from the content server into the cache
};

// A parsed catalog file. Addresses and GUIDs are looked up in this list only;
// they are never joined into file-system paths, and an entry's file must stay
// inside its content folder.
class Catalog {
public:
    // Throws Vell::FormatError naming `origin` and the bad entry.
    static Catalog Parse(std::string_view json, std::string_view origin);
    static Catalog Load(const std::filesystem::path& file);

    const std::vector<CatalogEntry>& entries() const { return entries_; }
    std::string version;  // changes whenever the content changes
    // The entry whose address or GUID is `key`, or null.
    const CatalogEntry* Find(std::string_view key) const;
    // Entries carrying the label, in catalog order.
    std::vector<const CatalogEntry*> WithLabel(std::string_view label) const;

    // Whether a catalog-relative file name is safe to open: relative, no "..",
    // no empty or absolute parts.
    static bool IsSafeRelativePath(std::string_view file);
    static bool IsKnownKind(std::string_view kind);

private:
    std::vector<CatalogEntry> entries_;
    std::map<std::string, std::size_t, std::less<>> byKey_;
};

}  // namespace Vell
