// The player's stored data as the device gives it back. The first byte picks
// the reader, the rest is the file:
//   0  the save's text (what the cipher hands on), read into storage models
//   1  the enciphered save file
//   2  the preferences file
//   3  a key-value store's entry, as IStorage reads it back
// Each may only refuse what it cannot read: no crash, no undefined cast.
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Oru/App/Storage/KeyValue/IStorage.h"
#include "Oru/App/Storage/StorageManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Prefs.h"
#include "tests/Fuzz/FuzzTarget.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace Storage = Oru::App::Storage;

// Forms half of the key under which both models are registered and written. SetUp and SampleSave
// have to use the same module and type names.
constexpr const char* kModule = "Oru.Fuzz";
// Seed building and mode 1 make their ciphers from this one text. If the two differed, the
// enciphered seed would be refused from the start and the fuzzer would hardly get past the cipher.
constexpr const char* kPassword = "fuzz save password 0123456789ab";

// Models with every kind of field a save keeps.
struct Purse {
    std::int64_t charge = 0;
    std::int32_t count = 0;
    std::uint32_t flags = 0;
    double rate = 0;
    float scale = 0;
    bool open = false;
    std::string note;
};
// The member names become the JSON keys, and reading throws when one of them is missing. A field
// added to the struct but not to this list is neither written nor read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Purse, charge, count, flags, rate, scale, open, note)

struct Ledger {
    std::vector<std::int32_t> ids;
    std::vector<std::int64_t> times;
    std::vector<double> rates;
    std::map<std::string, std::int64_t> counts;
    std::vector<Purse> purses;
    Purse main;
};
// Ledger holds Purse both directly and in a vector, so its conversion runs through Purse's pair of
// functions above.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Ledger, ids, times, rates, counts, purses, main)

// A key-value store over one text in memory.
class TextStorage final : public Oru::Core::Storage::IStorage {
public:
    // No value means there is no file, while an empty string is a file without content. The
    // overrides ignore the name they get, so every entry shares this one text.
    std::optional<std::string> text;
    void Delete(std::string_view) override { text.reset(); }
    bool FileExists(std::string_view) const override { return text.has_value(); }
    std::string GetFullPath(std::string_view filename) const override { return std::string(filename); }
    void WriteToDisk() override {}

protected:
    void WriteText(std::string_view, const std::string& t) override { text = t; }
    std::optional<std::string> ReadText(std::string_view) override { return text; }
};

// The process id in the directory name keeps parallel fuzz processes off each other's file. The
// file has a directory to itself because mode 2 empties that directory after each input.
std::filesystem::path PrefsFile() {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("oru-fuzz-prefs-" + std::to_string(::getpid())) / "prefs.json";
    return file;
}

// Puts the reader's number in front of a seed, as the target expects it. WithMode(2, "{}") gives
// the three bytes 2, '{', '}', and the target sees 2 % 4 = 2 and reads the rest as preferences.
std::string WithMode(char mode, std::string_view rest) {
    std::string out(1, mode);
    out.append(rest);
    return out;
}

std::string Text(const Bytes& b) {
    // Iterators do not convert to char, so the braces pick the range constructor. It keeps zero
    // bytes, which enciphered data may hold anywhere.
    return {b.begin(), b.end()};
}

Storage::ArchiveContainer SampleSave(std::shared_ptr<Purse> purse, std::shared_ptr<Ledger> ledger) {
    Storage::ArchiveContainer c;
    c.progress = 3;
    c.userId = 7;
    c.archiveObjects.push_back(
        {purse, Oru::Core::Extensions::TypeRegistry::Of<Purse>(), kModule, "Oru.Fuzz.Purse"});
    c.archiveObjects.push_back(
        {ledger, Oru::Core::Extensions::TypeRegistry::Of<Ledger>(), kModule, "Oru.Fuzz.Ledger"});
    return c;
}

}  // namespace

namespace Oru::Fuzz {

void SetUp() {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    Storage::RegisterStorageModel<Purse>(kModule, "Oru.Fuzz.Purse");
    Storage::RegisterStorageModel<Ledger>(kModule, "Oru.Fuzz.Ledger");
    // fopen makes no directories, so without this each mode 2 input would return before it reached
    // the reader.
    std::filesystem::create_directories(PrefsFile().parent_path());
}

void MakeSeeds(const SeedSink& sink) {
    // The values need the full width of their fields: the charge does not fit in 32 bits, and
    // 4'000'000'000 fits in an unsigned but not a signed 32-bit integer.
    auto purse = std::make_shared<Purse>();
    *purse = {1'234'567'890'123, -7, 4'000'000'000u, 0.25, 1.5f, true, "n"};
    auto ledger = std::make_shared<Ledger>();
    ledger->ids = {1, 2, 3};
    ledger->times = {1'700'000'000'000};
    // 1e20 lies beyond the 64-bit integer range, about 9.2e18, so a reader that casts it unchecked
    // would be caught.
    ledger->rates = {1e20, -0.5};
    ledger->counts = {{"a", 1}, {"b", -2}};
    ledger->purses = {*purse};
    const Storage::SaveCipher cipher(kPassword);
    const Bytes file = Storage::StorageManager::EncodeData(SampleSave(purse, ledger), &cipher);
    // Deciphering the file just made gives the text for mode 0. The same text is enciphered again
    // below for mode 1, so both seeds carry the same save.
    const Bytes plain = cipher.DecodeBinary(file);
    sink("save-text", WithMode(0, Text(plain)));
    // A fixed salt and IV, so the seed is the same on every run.
    const std::vector<std::uint8_t> salt(Storage::SaveCipher::kSalt, 3), iv(Storage::SaveCipher::kIv, 5);
    sink("save-file", WithMode(1, Text(cipher.EncodeBinaryWith(plain, salt.data(), iv.data()))));

    const std::filesystem::path prefsFile = PrefsFile();
    std::filesystem::remove(prefsFile);
    {
        // The inner scope destroys the Prefs object before the file is read back.
        std::unique_ptr<Vell::Prefs> prefs = Vell::Prefs::Open(prefsFile);
        prefs->SetInt("level", 12);
        prefs->SetFloat("volume", 0.75f);
        prefs->SetString("name", "player");
        prefs->Save();
    }
    std::ifstream in(prefsFile, std::ios::binary);
    sink("prefs",
         WithMode(2, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
    std::filesystem::remove(prefsFile);

    TextStorage storage;
    storage.Serialize("purse", *purse);
    // Must be handed on before the next Serialize, which overwrites the same text.
    sink("store-purse", WithMode(3, *storage.text));
    storage.Serialize("ledger", *ledger);
    sink("store-ledger", WithMode(3, *storage.text));
}

}  // namespace Oru::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick a reader, and data + 1 would point past its end.
    if (size < 1) return 0;
    const Bytes rest(data + 1, data + size);
    // The remainder gives each first byte a reader: 7 goes to reader 3, as 3 itself does.
    switch (data[0] % 4) {
        case 0:
            (void)Storage::StorageManager::ConvertToArchiveContainer(rest);
            break;
        case 1: {
            const Storage::SaveCipher cipher(kPassword);
            (void)Storage::StorageManager::DecodeData(rest, &cipher);
            break;
        }
        case 2: {
            const std::filesystem::path file = PrefsFile();
            std::FILE* out = std::fopen(file.c_str(), "wb");
            if (out == nullptr) return 0;
            // An empty vector's data() may be null, which fwrite must not get.
            if (!rest.empty()) std::fwrite(rest.data(), 1, rest.size(), out);
            std::fclose(out);
            (void)Vell::Prefs::Open(file);
            std::error_code ec;
            // Clears the whole directory, not just prefs.json, so that no file from this input is
            // there for the next one.
            for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
                std::filesystem::remove(entry.path(), ec);
            break;
        }
        default: {
            TextStorage storage;
            storage.text = std::string(rest.begin(), rest.end());
            // Only StorageError counts as a refusal. Another exception type leaves the function
            // and ends the run as a finding.
            try {
                (void)storage.Deserialize<Purse>("purse");
                (void)storage.Deserialize<Ledger>("ledger");
            } catch (const Oru::Core::Storage::StorageError&) {
            }
            break;
        }
    }
    // One process runs a great many inputs, so entries kept from each would pile up.
    Vell::Log::ClearEntries();
    return 0;
}
