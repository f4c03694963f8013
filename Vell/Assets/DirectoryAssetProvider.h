#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "Vell/Assets/Assets.h"

namespace Vell {

// Serves catalog entries from files under a content folder (remote entries
// from the content cache once downloaded). Loads complete at the next pump.
class DirectoryAssetProvider final : public IAssetProvider {
public:
    explicit DirectoryAssetProvider(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    void Provide(const ResourceLocation& location, Done done) override;
    void Pump() override;

    // The bytes of a catalog-relative file, or nothing when it is unsafe or missing.
    std::optional<std::vector<std::uint8_t>> ReadFile(const CatalogEntry& entry, std::string_view file) const;
    const std::filesystem::path& root() const { return root_; }

private:
    struct Pending {
        ResourceLocation location;
        Done done;
    };
    std::filesystem::path root_;
    std::vector<Pending> pending_;
};

}  // namespace Vell
