#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "Oru/App/Storage/JsonNumbers.h"
#include "Oru/Core/Extensions/TypeRegistry.h"

namespace Oru::App::Storage {

// The mark of a class the save keeps. It carries the class's own schema (its
// to_json/from_json pair for nlohmann::json): the save finds a stored class only among
// the registered marked ones, so a name in the file can never make the
// program build anything else.
class StorageModelAttribute : public Core::Extensions::Attribute {
public:
    using Json = nlohmann::ordered_json;

    template <class T>
    static StorageModelAttribute For() {
        StorageModelAttribute a;
        a.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        a.write = [](const void* data) { return Json(nlohmann::json(*static_cast<const T*>(data))); };
        a.read = [](const Json& json) {
            RefuseNumbersNoFieldHolds<T>(json, "data");
            auto object = std::make_shared<T>();
            nlohmann::json(json).get_to(*object);
            return std::static_pointer_cast<void>(object);
        };
        return a;
    }

    std::function<std::shared_ptr<void>()> create;
    std::function<Json(const void*)> write;
    // Raises on data that does not fit the class.
    std::function<std::shared_ptr<void>(const Json&)> read;
};

// Registers T as a storage model under its module and full class name, the
// two texts its saved entries carry.
template <class T>
void RegisterStorageModel(std::string_view module, std::string_view fullName) {
    Core::Extensions::TypeRegistry::Register<T>(module, fullName).Mark(StorageModelAttribute::For<T>());
}

// One stored object: the model, the module and the full name of its class.
struct ArchiveObject {
    std::shared_ptr<void> data;
    Core::Extensions::Type cls = nullptr;
    std::string assembly;
    std::string type;
};

// The root of a save.
struct ArchiveContainer {
    std::int32_t progress = 0;
    std::int64_t userId = 0;
    std::vector<ArchiveObject> archiveObjects;
};

}  // namespace Oru::App::Storage
