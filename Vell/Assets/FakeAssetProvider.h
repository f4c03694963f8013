#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Vell/Assets/Assets.h"

namespace Vell {

// A catalog for tests: objects made in code, each completing as the test
// chooses, with counts of loads and releases per key.
class FakeAssetProvider final : public IAssetProvider {
public:
    enum class Mode { Immediate, AfterFrames, Fail, Never, Manual };

    struct Item {
        std::string key;
        Ref<Object> object;
        Mode mode = Mode::Immediate;
        int frames = 0;
        std::string error;
        std::string kind = "bytes";
        std::vector<std::string> labels;
        std::string guid;
    };

    // Builds the catalog from the items and makes it the one in use.
    static std::shared_ptr<FakeAssetProvider> Install(std::vector<Item> items);

    void Provide(const ResourceLocation& location, Done done) override;
    void Unload(const ResourceLocation& location, const Ref<Object>& object) override;
    void Pump() override;

    // Ends a pending load of the key (Manual or Never) with its object or a failure.
    void Complete(const std::string& key);
    void Fail(const std::string& key, std::string error);
    // Changes what a later load of the key gives.
    void SetMode(const std::string& key, Mode mode, int frames = 0, std::string error = {});

    int Loads(const std::string& key) const;
    int Releases(const std::string& key) const;
    int PendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        std::string key;
        int framesLeft;
        Done done;
    };
    std::map<std::string, Item> items_;
    std::map<std::string, int> loads_, releases_;
    std::vector<Pending> pending_;
    void Finish(Pending p);
};

}  // namespace Vell
