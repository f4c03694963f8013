// The engine's readers of outside text. The first byte picks the reader, the
// rest is the text:
//   0  a UI prefab (built under the hidden holder, then destroyed)
//   1  an asset catalog
//   2  rich-text markup laid out (byte 1: the wrap, overflow and anchor)
//   3  numbers: the 32- and 64-bit integer and the real parsers
//   4  dates and time spans
//   5  formats: custom date, span and number formats, composite patterns
// A reader may refuse its text with its own error (FormatError, OverflowError);
// anything else is a finding.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Vell/Assets/Catalog.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/ArithmeticErrors.h"
#include "Vell/Lang/DateTime.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Lang/NumberParse.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/Lang/TimeSpan.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/TextGenerator.h"
#include "tests/Fuzz/FuzzTarget.h"

namespace {

using Vell::Lang::DateTime;
using Vell::Lang::NumberParse;
using Vell::Lang::TimeSpan;

// A file that cannot be opened gives an empty string, not an error. For a prefab seed json::parse
// then throws on it; the catalog seed would be its mode byte alone.
std::string ReadRepoFile(std::string_view relative) {
    std::ifstream in(Oru::Fuzz::RepoPath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the tree and destroys it within the same input, since no engine frame runs in this target
// to do it later and objects would otherwise carry over into the next input.
void Prefab(std::string_view text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const Vell::Ref<Vell::GameObject> built = Vell::PrefabLoader::Load(bytes, "fuzz");
    Vell::Object::DestroyImmediate(built);
}

// One byte drives all the settings, so they are not independent: the size and the anchor are
// remainders of the whole byte, flag bits included. Byte 74 (0x4A) gives size 24, Wrap, vertical
// Overflow, anchor 2 and rich text on.
void Markup(std::uint8_t layout, std::string_view text) {
    Vell::TextGenerationSettings settings;
    settings.fontSize = 10 + layout % 20;
    settings.horizontalOverflow =
        layout & 0x20 ? Vell::HorizontalWrapMode::Overflow : Vell::HorizontalWrapMode::Wrap;
    settings.verticalOverflow =
        layout & 0x40 ? Vell::VerticalWrapMode::Overflow : Vell::VerticalWrapMode::Truncate;
    // The remainder keeps the cast within 0 to 8 for any byte.
    settings.textAnchor = static_cast<Vell::TextAnchor>(layout % 9);
    settings.richText = (layout & 0x80) == 0;
    settings.generationExtents = {200.0f, 60.0f};
    Vell::TextGenerator generator;
    generator.Populate(text, settings);
    (void)generator.GetPreferredWidth(text, settings);
    (void)generator.GetPreferredHeight(text, settings);
}

// Swallows the two refusals a reader is allowed. Any other exception passes through, leaves the
// entry point uncaught and ends the process, which is how it is reported. A throw abandons the
// rest of the lambda, so give each call its own Refusing.
template <class Parse>
void Refusing(Parse&& parse) {
    try {
        parse();
    } catch (const Vell::FormatError&) {
    } catch (const Vell::Lang::OverflowError&) {
    }
}

// The Try forms stand outside Refusing: they have to report bad text by their result, so even a
// FormatError from them is a finding. The Parse forms read the same text and may throw.
void Numbers(std::string_view text) {
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    float f = 0;
    double d = 0;
    (void)NumberParse::TryParseInt32(text, i32);
    (void)NumberParse::TryParseInt64(text, i64);
    (void)NumberParse::TryParseSingle(text, f);
    (void)NumberParse::TryParseDouble(text, d);
    Refusing([&] { (void)NumberParse::ParseInt32(text); });
    Refusing([&] { (void)NumberParse::ParseInt64(text); });
    Refusing([&] { (void)NumberParse::ParseSingle(text); });
    Refusing([&] { (void)NumberParse::ParseDouble(text); });
}

// Nothing here is wrapped in Refusing: a date or span that TryParse accepted must also print and
// convert without throwing.
void Times(std::string_view text) {
    DateTime date;
    if (DateTime::TryParse(text, date)) {
        (void)date.ToString("o");
        (void)date.ToLocalTime().ToString();
    }
    TimeSpan span;
    if (TimeSpan::TryParse(text, span)) (void)span.ToString("c");
}

// The text splits at its first line feed: the format, then the values' text.
void Formats(std::string_view text) {
    const std::size_t cut = text.find('\n');
    const std::string_view format = text.substr(0, cut);
    // Without a line feed the whole text is the format and the values' text is empty, so d and i
    // are read from nothing. The test is needed because npos + 1 wraps to 0 and would hand over
    // the whole text again.
    const std::string_view rest = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    double d = 0;
    std::int64_t i = 0;
    (void)NumberParse::TryParseDouble(rest, d);
    (void)NumberParse::TryParseInt64(rest, i);
    // The remainder is taken unsigned so that a negative i still lands in 0 to MaxTicks; a signed
    // one would leave -1 as -1. The span below takes i as it is, negative or extreme.
    const DateTime date(static_cast<std::int64_t>(static_cast<std::uint64_t>(i) %
                                                  static_cast<std::uint64_t>(DateTime::MaxTicks + 1)));
    const TimeSpan span = TimeSpan::FromTicks(i);
    Refusing([&] { (void)date.ToString(format); });
    Refusing([&] { (void)span.ToString(format); });
    Refusing([&] { (void)Vell::Lang::NumberFormat::Format(d, format); });
    Refusing([&] { (void)Vell::Lang::NumberFormat::Format(i, format); });
    Refusing([&] { (void)Vell::Lang::NumberFormat::Format(static_cast<float>(d), format); });
    // The pattern's indexes run from 0 to 4 in this order. With "42" after the line feed, {0} is
    // the integer 42, {1:F2} formats the real 42 and {2,-8} pads the text "42".
    Refusing([&] { (void)Vell::Lang::StringFormat::Format(format, i, d, rest, date, span); });
}

// The game's own components are not linked here: a shipped prefab keeps the
// engine's components only, so that it builds and the mutations go deep.
void KeepEngineComponents(nlohmann::json& node) {
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        nlohmann::json kept = nlohmann::json::array();
        // The order of the tests matters: operator[] on a const json needs the key to exist, and
        // get needs a string. An entry failing any test is dropped.
        for (const nlohmann::json& c : *it)
            if (c.contains("type") && c["type"].is_string() &&
                Vell::ComponentRegistry::Find(c["type"].get<std::string>()) != nullptr)
                kept.push_back(c);
        *it = std::move(kept);
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (nlohmann::json& child : *it) KeepEngineComponents(child);
}

// Puts the byte in front that the entry point picks the reader by. Mode 0 is a real zero byte,
// which the string keeps and counts.
std::string WithMode(char mode, std::string_view rest) {
    std::string out(1, mode);
    out.append(rest);
    return out;
}

}  // namespace

namespace Oru::Fuzz {

void SetUp() {
    Vell::Engine::ResetForTest();
    Vell::Log::SetEchoToStderr(false);
    Vell::PrefabLoader::RegisterAssetKind();
}

void MakeSeeds(const SeedSink& sink) {
    for (const char* prefab :
         {"assets/ui/UIToast.json", "assets/ui/UIMask.json", "assets/ui/UIFloatingText.json",
          "assets/ui/ItemTipsView.json", "assets/ui/LoginView.json"}) {
        nlohmann::json tree = nlohmann::json::parse(ReadRepoFile(prefab));
        KeepEngineComponents(tree);
        // The seed is the filtered tree written out again, not the file's own bytes. Its name is
        // the part after the last slash, as in prefab-UIToast.json.
        sink(std::string("prefab-") + (std::strrchr(prefab, '/') + 1), WithMode(0, tree.dump()));
    }
    sink("catalog", WithMode(1, ReadRepoFile("assets/catalog.json")));
    const char* const markup[] = {
        "plain text that wraps over the width of the box more than once",
        "<color=#FF8800>gold</color> and <color=#00ff00aa>green</color>",
        "<b>bold</b> <i>italic</i> <size=30>big</size> <color=red>named</color>",
        "unclosed <color=#123456>colour <b>and bold",
        "货币 ×3\n第二行\t<color=#FFFFFF>白</color>",
    };
    // The braces make a string of two bytes, the mode 2 and the layout; parentheses would mean two
    // copies of the layout byte. For k = 4 the layout is 148 (0x94), whose top bit turns rich text
    // off, so that markup is laid out as plain text.
    for (std::size_t k = 0; k < std::size(markup); ++k)
        sink("markup-" + std::to_string(k), std::string{2, static_cast<char>(k * 37)} + markup[k]);
    // Includes the edges of the types: the lowest 32-bit and highest 64-bit integers, and 1e400,
    // beyond a double's range.
    const char* const numbers[] = {"0",     "-2147483648", "9223372036854775807",
                                   " +12 ", "1,234.5e-3",  "-Infinity",
                                   "NaN",   "1e400",       "0x1F"};
    for (std::size_t k = 0; k < std::size(numbers); ++k)
        sink("number-" + std::to_string(k), WithMode(3, numbers[k]));
    // 2026 is no leap year, so 29 February does not exist in it, nor does second 60. The long
    // negative span is exactly -2^63 units of 100 ns.
    const char* const times[] = {"2026-12-30",   "2026-12-30T12:34:56.1234567Z", "2026-02-29 23:59:60+08:00",
                                 "1.02:03:04.5", "-10675199.02:48:05.4775808",   "00:00:00"};
    for (std::size_t k = 0; k < std::size(times); ++k)
        sink("time-" + std::to_string(k), WithMode(4, times[k]));
    const char* const formats[] = {
        "yyyy-MM-dd HH:mm:ss\n1700000000",   "hh\\:mm\\:ss\n36000000000", "#,##0.00;(#);zero\n-1234.5",
        "{0} {1:F2} {2,-8}|{3:o} {4:c}\n42", "0.###E+0\n0.000123",        "dd\\.hh 'days' %d\n864000000000"};
    for (std::size_t k = 0; k < std::size(formats); ++k)
        sink("format-" + std::to_string(k), WithMode(5, formats[k]));
}

}  // namespace Oru::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // A view into the input itself, with no terminating zero: readers must keep to its length.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Every byte value picks some reader: 51, the character '3', gives 51 % 6 = 3, the numbers.
    switch (data[0] % 6) {
        case 0:
            Refusing([&] { Prefab(text); });
            break;
        case 1:
            Refusing([&] { (void)Vell::Catalog::Parse(text, "fuzz"); });
            break;
        case 2:
            // Markup needs a layout byte of its own, so an input of the mode byte alone does
            // nothing here.
            if (!text.empty()) Markup(static_cast<std::uint8_t>(text[0]), text.substr(1));
            break;
        case 3:
            Numbers(text);
            break;
        case 4:
            Times(text);
            break;
        default:
            Formats(text);
            break;
    }
    // Entries would otherwise pile up over a run and look like a leak.
    Vell::Log::ClearEntries();
    return 0;
}
