#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Vell/Assets/Assets.h"

namespace Vell {

// Serves catalog entries from files under a content folder (remote entries
// from the content cache once downloaded). Loads complete at the next pump.
// The objects of the last entries unloaded are kept and served again as they
// are: a screen closed and opened again reads and decodes none of its files.
class DirectoryAssetProvider final : public IAssetProvider {
public:
    explicit DirectoryAssetProvider(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    void Provide(const ResourceLocation& location, Done done) override;
    void Pump() override;
    void Unload(const ResourceLocation& location, const Ref<Object>& object) override;
    void Forget(const ResourceLocation& location) override;
    // Drops the kept objects: the next load of each entry reads its file again.
    void ForgetUnloaded() { kept_.clear(); }

    // The bytes of a catalog-relative file, or nothing when it is unsafe or missing.
    std::optional<std::vector<std::uint8_t>> ReadFile(const CatalogEntry& entry, std::string_view file) const;
    const std::filesystem::path& root() const { return root_; }

private:
    struct Pending {
        ResourceLocation location;
        Done done;
    };
    struct Kept {
        std::string file, kind, hash;
        Ref<Object> object;
    };
    static constexpr std::size_t kKeptEntries = 32;
    Ref<Object> TakeKept(const ResourceLocation& location);

    std::filesystem::path root_;
    std::vector<Pending> pending_;
    // Oldest first.
    std::vector<Kept> kept_;
};

}  // namespace Vell
