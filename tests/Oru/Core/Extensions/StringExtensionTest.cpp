/*
 * Pins down the string helpers by calling them on small literal inputs and comparing exact results
 * or error types. Table-driven tests hold rows of input and expected output and print the input on
 * failure, so a new case is normally one more row. The enum parsing test depends on a member table
 * specialised for its own enum, which has to be declared before the parser is used on that enum.
 * Tests on asset paths and random text run on the engine fixture because they read or change
 * program-wide state: the data path and the shared random sequence.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oru/Core/Extensions/StringExtension.h"
#include "Vell/Core/Exception.h"
#include "Vell/Math/Random.h"
#include "Vell/Platform/Files.h"
#include "tests/Support/EngineTest.h"

namespace {

using namespace Oru::Core::Extensions;
namespace SE = StringExtension;

TEST(StringExtension, BlankTextCountsUnicodeWhiteSpace) {
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace(std::nullopt));
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace(""));
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace(" \t\r\n"));
    EXPECT_TRUE(SE::IsNullOrEmptyOrWhiteSpace("\u3000\u00A0"));  // ideographic and no-break spaces
    EXPECT_FALSE(SE::IsNullOrEmptyOrWhiteSpace("  x "));
}

TEST(StringExtension, ValidatorsMatchTheirPatterns) {
    struct Case {
        // IsValidGuid also has a form that takes a format; this pointer type selects the
        // one-argument form for the table. Each text converts from const char* to MaybeText at the
        // call.
        bool (*check)(MaybeText);
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {SE::IsVariableName, "player_1", true},
        {SE::IsVariableName, "player-1", false},
        {SE::IsHexadecimal, "#fff", true},
        {SE::IsHexadecimal, "#FF3838", true},
        {SE::IsHexadecimal, "#FF0000FF", false},
        {SE::IsHexadecimal, "FF3838", false},
        {SE::IsWebUrl, "see https://example.com/a?b=1 now", true},
        {SE::IsWebUrl, "no link here", false},
        {SE::IsEmailAddress, "ann.lee@mail.example.org", true},
        {SE::IsEmailAddress, "a@b", false},
        {SE::IsValidIPv4, "host 192.168.1.20:8080", true},
        {SE::IsValidIPv4, "256.1.1.1", false},
        {SE::IsValidIPv4, "", false},
        {SE::IsEmail, "Ann <ann@example.com>", true},
        {SE::IsEmail, "ann@@example.com", false},
        {SE::IsHTMLModel, "<!DOCTYPE html><html/>", true},
        {SE::IsHTMLModel, "<HTML>", false},
        {SE::IsValidUrlWithOptionalParams, "https://example.com/a?x=1&y=%20", true},
        {SE::IsValidUrlWithOptionalParams, "a b", false},
        {SE::IsValidUrlWithOptionalParams, "https://", false},
        {SE::IsValidGuid, "0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {SE::IsValidGuid, "not a guid", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.expected) << c.text;
    // Format "N" wants the 32 digits with no hyphens, so the hyphenated spelling of the same value
    // fails on the next line.
    EXPECT_TRUE(SE::IsValidGuid("0f8fad5bd9cb469fa16570867728950e", "N"));
    EXPECT_FALSE(SE::IsValidGuid("0f8fad5b-d9cb-469f-a165-70867728950e", "N"));
}

TEST(StringExtension, MissingTextsNameTheirArgument) {
    // Returns the error text, or "no error" when nothing is thrown, so a forgotten check shows up
    // as a failed search for the quoted name. Other error types are not caught here and fail the
    // test directly.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const Vell::ArgumentNullError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([] { SE::IsHexadecimal(std::nullopt); }).find("'hexadecimalString'"),
              std::string::npos);
    EXPECT_NE(message([] { SE::IsValidGuid("x", std::nullopt); }).find("'format'"), std::string::npos);
    EXPECT_NE(message([] { SE::ContainsDirectory("a/b", std::nullopt); }).find("'directoryName'"),
              std::string::npos);
    // An empty address is an argument error here, unlike the empty IPv4 text in the table above,
    // which just yields false.
    EXPECT_THROW(SE::IsEmail(""), Vell::ArgumentError);
}

TEST(StringExtension, PathPieces) {
    EXPECT_EQ(SE::GetPathElementAt("a/b/c", 1), "b");
    // An index past either end gives an empty string, not an error.
    EXPECT_EQ(SE::GetPathElementAt("a/b/c", 5), "");
    EXPECT_EQ(SE::GetPathElementAt("a/b/c", -1), "");
    // The leading slash makes an empty first piece, so "a" sits at index 1. The result looks the
    // same as that of an index out of range.
    EXPECT_EQ(SE::GetPathElementAt("/a", 0), "");
    EXPECT_TRUE(SE::ContainsDirectory("Assets/UI/Main", "UI"));
    // Only a whole piece matches: "UIx" merely starts with the name.
    EXPECT_FALSE(SE::ContainsDirectory("Assets/UIx/Main", "UI"));
    EXPECT_TRUE(SE::IsPackagePath("Packages/com.x/a"));
}

TEST(StringExtension, CaseAndDisplayForms) {
    EXPECT_EQ(SE::ToUpperFirstLetter("élan"), "Élan");
    EXPECT_EQ(SE::ToUpperFirstLetter(std::nullopt), std::nullopt);
    EXPECT_EQ(SE::ToDisplayName("_level"), "Level");
    EXPECT_EQ(SE::ToDisplayName("m_speed"), "Speed");
    EXPECT_EQ(SE::ToDisplayName("__x"), "_x");  // one prefix at most
    // Removing the prefix leaves nothing to capitalise, which is an error instead of an empty
    // name.
    EXPECT_THROW(SE::ToDisplayName("_"), Vell::ArgumentOutOfRangeError);
    // The space goes before a capital that a small letter follows: P in "Parser" gets one, while
    // U, R and L do not. The "Ab" case shows that no space is put at the very start.
    EXPECT_EQ(SE::AddSpacesBeforeCapitals("MyURLParser"), "MyURL Parser");
    EXPECT_EQ(SE::AddSpacesBeforeCapitals("PlayerLevelUp"), "Player Level Up");
    EXPECT_EQ(SE::AddSpacesBeforeCapitals("Ab"), "Ab");
    EXPECT_EQ(SE::FromReadableFormatToAllCaps("Player Level"), "PLAYER_LEVEL");
    EXPECT_EQ(SE::FromAllCapsToReadableFormat("PLAYER_LEVEL"), "Player Level");
    // Two underscores in a row enclose an empty word, and that is refused.
    EXPECT_THROW(SE::FromAllCapsToReadableFormat("A__B"), Vell::ArgumentOutOfRangeError);
    EXPECT_EQ(SE::StripHtmlTags("<b>金币</b> x<br>2"), "金币 x2");
    // The opening bracket before "d" is never closed, so it and the text after it stay.
    EXPECT_EQ(SE::RemoveXMLTags("a[b]c[d", u'[', u']'), "ac[d");
}

TEST(StringExtension, SearchesCountCodeUnits) {
    struct Case {
        const char* str;
        const char* sub;
        int nth;
        int expected;
    };
    const Case cases[] = {
        {"aaa", "a", 2, 1}, {"aaa", "a", 4, -1}, {"aaa", "aa", 2, 1},  // overlapping finds
        {"xyz", "y", 0, 1}, {"😀b😀b", "b", 2, 5},                       // a surrogate pair is two units
    };
    for (const Case& c : cases) EXPECT_EQ(SE::IndexOfNth(c.str, c.sub, c.nth), c.expected) << c.str << c.nth;
    EXPECT_EQ(SE::IndexOfNth("abab", u'b', 2), 3);
    // Both texts are missing too, yet the error is about the count: a negative count is reported
    // first.
    EXPECT_THROW(SE::IndexOfNth(std::nullopt, std::nullopt, -1), Vell::ArgumentOutOfRangeError);

    // The cut is made at the last marker, index 3 here, and the flag decides whether the marker
    // itself is kept.
    EXPECT_EQ(SE::Substring("a/b/c", "/", false), "a/b");
    EXPECT_EQ(SE::Substring("a/b/c", "/", true), "a/b/");
    EXPECT_EQ(SE::Substring("a/b/c", 2, "/", false), "b");
    EXPECT_EQ(SE::Substring("a/b/c", 4, "/", false), "c");  // marker before start
    // With no marker found, everything from the start index on is returned.
    EXPECT_EQ(SE::Substring("abc", 1, "#", false), "bc");
    EXPECT_EQ(SE::Substring("金币/x", "/", false), "金币");
    EXPECT_THROW(SE::Substring("abc", 4, "#", false), Vell::ArgumentOutOfRangeError);

    // Rotation is to the left: the first two characters move to the end. A shift greater than the
    // length is refused, not reduced modulo the length.
    EXPECT_EQ(SE::Rotate("abcde", 2), "cdeab");
    EXPECT_THROW(SE::Rotate("abc", 4), Vell::ArgumentOutOfRangeError);
    // The surrogate pair moves as one; swapping its halves would give invalid text.
    EXPECT_EQ(SE::Reverse("ab😀"), "😀ba");
}

TEST(StringExtension, EncodingsRoundTrip) {
    EXPECT_EQ(SE::ToBase64String("金币"), "6YeR5biB");
    EXPECT_EQ(SE::FromBase64String("6YeR5biB"), "金币");
    // The input decodes to the single byte 0xFF, which is not valid UTF-8 and becomes the
    // replacement character.
    EXPECT_EQ(SE::FromBase64String("/w=="), "\uFFFD");
    EXPECT_THROW(SE::FromBase64String("@@@"), Vell::FormatError);
    // The bytes are UTF-16 with the low byte first: U+91D1 becomes D1 91.
    EXPECT_EQ(SE::ToBytes("A金"), (std::vector<std::uint8_t>{0x41, 0x00, 0xD1, 0x91}));
}

enum class Flags : std::uint8_t { None = 0, Fire = 1, Ice = 2, Wind = 4 };

}  // namespace

// An explicit specialisation must be declared in a namespace that encloses the template, so the
// unnamed namespace is closed before it and reopened after.
template <>
struct Oru::Core::Extensions::EnumTable<Flags> {
    static constexpr std::array<EnumMember<Flags>, 4> members{
        {{"None", Flags::None}, {"Fire", Flags::Fire}, {"Ice", Flags::Ice}, {"Wind", Flags::Wind}}};
};

namespace {

TEST(StringExtension, TryParseEnumNeverThrows) {
    struct Case {
        MaybeText text;
        bool ok;
        int value;
    };
    // Names ignore case and surrounding spaces, and a comma list is combined by OR: Fire 1 | Wind
    // 4 = 5. A number needs no matching member, only to fit the 8-bit underlying type, so 200
    // passes and 256 fails.
    const Case cases[] = {
        {"ice", true, 2},         {" Fire , wind ", true, 5}, {"3", true, 3},     {"200", true, 200},
        {"256", false, 0},        {"-1", false, 0},           {"Lava", false, 0}, {"", false, 0},
        {std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a non-zero value so that the expected 0 proves a failed parse overwrites the
        // result.
        Flags result = Flags::Wind;
        EXPECT_EQ(SE::TryParseEnum(c.text, result), c.ok) << c.text.value_or("<null>");
        EXPECT_EQ(static_cast<int>(result), c.value) << c.text.value_or("<null>");
    }
}

// The alias below gives the path tests a suite name of their own on the same fixture.
class StringExtensionRandom : public Vell::Test::EngineTest {};

using StringExtensionPaths = StringExtensionRandom;

TEST_F(StringExtensionPaths, AssetPathsAreCutAtTheGamesDataFolderNotThePlayers) {
    Vell::Files::SetDataPath("/opt/game/Data");
    // Backslashes are turned into slashes, and the data folder prefix is replaced by "Assets".
    EXPECT_EQ(SE::ToAssetPath("\\opt\\game\\Data\\UI\\a.png"), "Assets/UI/a.png");
    const std::string saved = Vell::Files::persistentDataPath().generic_string() + "/a.png";
    // The persistent folder is a different one, so a path in it comes back unchanged.
    EXPECT_EQ(SE::ToAssetPath(saved), saved);
    EXPECT_THROW(SE::ToAssetPath(""), Vell::Exception);
}

TEST_F(StringExtensionRandom, SeededTextRepeatsAndLeavesTheSharedSequence) {
    Vell::Random::InitState(7);
    // Taken before the seeded draw: an equal state afterwards shows that the draw left the shared
    // sequence where it was.
    const Vell::Random::State before = Vell::Random::state();
    const std::string a = SE::RandomInsecure(16, 42);
    EXPECT_EQ(Vell::Random::state(), before);
    EXPECT_EQ(SE::RandomInsecure(16, 42), a);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    EXPECT_EQ(SE::RandomInsecure(0), "");
    EXPECT_THROW(SE::RandomInsecure(-1), Vell::ArgumentOutOfRangeError);

    SE::RandomInsecure(4);
    EXPECT_NE(Vell::Random::state(), before);  // unseeded draws advance it
    const std::string id = SE::GenerateRandomString(12);
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    // A negative length gives an empty string here, whereas RandomInsecure throws.
    EXPECT_EQ(SE::GenerateRandomString(-3), "");
}

}  // namespace
