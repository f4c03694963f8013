/*
 * Serves objects from memory in place of files, behind a catalog built from the same items.
 * Install writes the items as JSON and sends it through Catalog::Parse, so they must pass the
 * normal entry checks. Provide settles a load at once or parks it in pending_, according to the
 * item's mode; Pump, Complete and Fail settle the parked ones.
 */
#include "Vell/Assets/FakeAssetProvider.h"

#include <nlohmann/json.hpp>

namespace Vell {

std::shared_ptr<FakeAssetProvider> FakeAssetProvider::Install(std::vector<Item> items) {
    auto fake = std::make_shared<FakeAssetProvider>();
    nlohmann::json entries = nlohmann::json::array();
    for (Item& item : items) {
        // The size is read before the push, so the files are named "fake/0", "fake/1" and so on.
        // The names have to pass the path check, but Provide opens no file.
        nlohmann::json e = {
            {"address", item.key}, {"file", "fake/" + std::to_string(entries.size())}, {"kind", item.kind}};
        // Parse refuses a settings entry without a class.
        if (item.kind == "settings") e["class"] = "Fake";
        if (!item.labels.empty()) e["labels"] = item.labels;
        if (!item.guid.empty()) e["guid"] = item.guid;
        entries.push_back(std::move(e));
        const std::string key = item.key;
        fake->items_[key] = std::move(item);
    }
    // Two items with the same key leave one in items_ but two in the JSON, so Parse throws before
    // the provider is put in use.
    Assets::UseProvider(fake, Catalog::Parse(nlohmann::json{{"entries", entries}}.dump(), "fake catalog"));
    return fake;
}

void FakeAssetProvider::Provide(const ResourceLocation& location, Done done) {
    const std::string& key = location.primaryKey;
    // Counted before the lookup, so failed and unfinished loads count too.
    ++loads_[key];
    auto it = items_.find(key);
    if (it == items_.end()) {
        done({}, "Fake catalog: nothing set for \"" + key + "\"");
        return;
    }
    const Item& item = it->second;
    switch (item.mode) {
        case Mode::Immediate:
            done(item.object, {});
            return;
        case Mode::Fail:
            done({}, item.error.empty() ? "Fake catalog: load of \"" + key + "\" failed" : item.error);
            return;
        case Mode::AfterFrames:
        case Mode::Never:
        case Mode::Manual:
            // -1 marks a load that Pump does not count down.
            pending_.push_back({key, item.mode == Mode::AfterFrames ? item.frames : -1, std::move(done)});
            return;
    }
}

void FakeAssetProvider::Unload(const ResourceLocation& location, const Ref<Object>&) {
    ++releases_[location.primaryKey];
}

void FakeAssetProvider::Finish(Pending p) {
    // The object is read now, not when the load was asked for.
    const Item& item = items_.at(p.key);
    p.done(item.object, {});
}

void FakeAssetProvider::Pump() {
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A count of 2 drops to 1 on the first pump, and the load ends on the second. A count of
        // zero or less stays until Complete or Fail.
        if (it->framesLeft > 0 && --it->framesLeft == 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run after the walk, since they may call Provide and change pending_.
    for (Pending& p : due) Finish(std::move(p));
}

void FakeAssetProvider::Complete(const std::string& key) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->key == key) {
            // Taken out before its callback runs, which may change pending_. Only the oldest load
            // of the key ends; with none pending nothing happens.
            Pending p = std::move(*it);
            pending_.erase(it);
            Finish(std::move(p));
            return;
        }
    }
}

void FakeAssetProvider::Fail(const std::string& key, std::string error) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->key == key) {
            Pending p = std::move(*it);
            pending_.erase(it);
            p.done({}, std::move(error));
            return;
        }
    }
}

void FakeAssetProvider::SetMode(const std::string& key, Mode mode, int frames, std::string error) {
    // Throws std::out_of_range for a key that was not installed. Loads already pending keep their
    // frame count.
    Item& item = items_.at(key);
    item.mode = mode;
    item.frames = frames;
    item.error = std::move(error);
}

int FakeAssetProvider::Loads(const std::string& key) const {
    auto it = loads_.find(key);
    return it == loads_.end() ? 0 : it->second;
}

int FakeAssetProvider::Releases(const std::string& key) const {
    auto it = releases_.find(key);
    return it == releases_.end() ? 0 : it->second;
}

}  // namespace Vell
