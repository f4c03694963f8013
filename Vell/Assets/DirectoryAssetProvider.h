#pragma once
#include <cstdint>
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
    void ForgetUnloaded() {
        for (Kept& k : kept_) k.object = {};
    }

    // The bytes of a catalog-relative file, or nothing when it is unsafe or missing.
    std::optional<std::vector<std::uint8_t>> ReadFile(const CatalogEntry& entry, std::string_view file) const;
    const std::filesystem::path& root() const { return root_; }

private:
    struct Pending {
        ResourceLocation location;
        Done done;
    };
    // A slot keeps its texts when its object goes, so the same entry
    // unloaded again into it copies them without allocating.
    struct Kept {
        std::string file, kind, hash;
        Ref<Object> object;  // unset: a free slot
        std::uint64_t when = 0;
    };
    static constexpr std::size_t kKeptEntries = 32;
    Kept* FindKept(const ResourceLocation& location);
    void Serve(Pending& p);
    Ref<Object> TakeKept(const ResourceLocation& location);

    std::filesystem::path root_;
    // Loads asked for since the last pump, in the first `pendingCount_`
    // slots; the slots and the batch being served are reused, not freed.
    std::vector<Pending> pending_, batch_;
    std::size_t pendingCount_ = 0;
    bool pumping_ = false;
    std::vector<Kept> kept_;
    std::uint64_t unloads_ = 0;
};

}  // namespace Vell
