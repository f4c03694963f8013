#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Oru/App/Storage/JsonNumbers.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

namespace Oru::Core::Storage {

// A stored object could not be read back: unreadable content, or content that
// is not a T.
class StorageError : public Vell::Exception {
public:
    using Vell::Exception::Exception;
};

// Whole objects stored under a name. Each type brings its own schema (the
// to_json/from_json pair of nlohmann::json): stored data never names the
// class to build, so nothing outside the type's own code decides what gets
// constructed.
class IStorage : public Architecture::IUtility {
public:
    // A type whose schema cannot write it is logged and nothing is stored.
    // Failures to write the storage itself reach the caller.
    template <class T>
    void Serialize(std::string_view filename, const T& data) {
        std::string text;
        try {
            text = nlohmann::json(data).dump();
        } catch (const std::exception& e) {
            Vell::Log::Error("Storage could not serialise \"" + std::string(filename) + "\": " + e.what());
            return;
        }
        WriteText(filename, text);
    }

    // A new default T for a name never stored.
    template <class T>
    T Deserialize(std::string_view filename) {
        const std::optional<std::string> text = ReadText(filename);
        if (!text) return T{};
        try {
            const nlohmann::json json = nlohmann::json::parse(*text);
            ::Oru::App::Storage::RefuseNumbersNoFieldHolds<T>(json, "value");
            return json.get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw StorageError("Stored \"" + std::string(filename) + "\" cannot be read: " + e.what());
        } catch (const std::out_of_range& e) {
            throw StorageError("Stored \"" + std::string(filename) + "\" cannot be read: " + e.what());
        }
    }

    // Missing names are not an error for either.
    virtual void Delete(std::string_view filename) = 0;
    virtual bool FileExists(std::string_view filename) const = 0;
    virtual std::string GetFullPath(std::string_view filename) const = 0;
    virtual void WriteToDisk() = 0;

protected:
    virtual void WriteText(std::string_view filename, const std::string& text) = 0;
    // nullopt when nothing is stored under the name.
    virtual std::optional<std::string> ReadText(std::string_view filename) = 0;
};

}  // namespace Oru::Core::Storage
