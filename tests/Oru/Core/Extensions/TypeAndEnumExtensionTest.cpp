/*
 * Exercises the helpers for enums, numbers, guarded values, shuffling and registered types. The
 * enum tests read names and display names from tables specialised for two small enums of different
 * underlying types. The registry tests share one set of fixture classes, entered once into a
 * program-wide registry with their bases, interfaces, marks, properties and fields. Lookups by
 * name, attribute or ancestry are then compared with those entries, so a change to the fixture
 * classes or their registration alters the results expected in several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Oru/Core/Extensions/DotNETCoreCompat.h"
#include "Oru/Core/Extensions/EnumExtension.h"
#include "Oru/Core/Extensions/GenericExtension.h"
#include "Oru/Core/Extensions/MathExtension.h"
#include "Oru/Core/Extensions/RandomExtension.h"
#include "Oru/Core/Extensions/SystemObjectExtension.h"
#include "Oru/Core/Extensions/TypeExtension.h"
#include "tests/Support/EngineTest.h"

namespace {

using namespace Oru::Core::Extensions;

// The negative member tests ordering by unsigned value, and the gap at 3 supplies a value that is
// no member.
enum class Quality : std::int32_t { Green = 1, Blue = 2, Purple = 4, Gold = -8 };
enum class Small : std::uint8_t { A = 1, B = 200 };

}  // namespace

// The optional third entry is the display name. Blue and Gold go without one on purpose: the
// failure case for inspector names uses Blue.
template <>
struct Oru::Core::Extensions::EnumTable<Quality> {
    static constexpr std::array<EnumMember<Quality>, 4> members{{{"Green", Quality::Green, "绿色"},
                                                                 {"Blue", Quality::Blue},
                                                                 {"Purple", Quality::Purple, "紫色"},
                                                                 {"Gold", Quality::Gold}}};
};
template <>
struct Oru::Core::Extensions::EnumTable<Small> {
    static constexpr std::array<EnumMember<Small>, 2> members{{{"A", Small::A}, {"B", Small::B}}};
};

namespace {

TEST(EnumExtension, StepsInUnsignedValueOrderAndWraps) {
    // As unsigned numbers Gold (-8) sorts last.
    EXPECT_EQ(EnumUtil::GetValues<Quality>(),
              (std::vector<Quality>{Quality::Green, Quality::Blue, Quality::Purple, Quality::Gold}));
    // -8 read as unsigned 32-bit is 4294967288, which makes Gold the last member, so stepping on
    // from it wraps to Green.
    EXPECT_EQ(EnumExtension::Next(Quality::Gold), Quality::Green);
    EXPECT_EQ(EnumExtension::Next(Quality::Blue), Quality::Purple);
    EXPECT_EQ(EnumExtension::Previous(Quality::Green), Quality::Gold);
    // 3 is not a member and has no neighbours, so Next falls to the first member and Previous to
    // the last.
    EXPECT_EQ(EnumExtension::Next(static_cast<Quality>(3)), Quality::Green);
    EXPECT_EQ(EnumExtension::Previous(static_cast<Quality>(3)), Quality::Gold);
}

TEST(EnumExtension, ConversionsCheckTheUnderlyingType) {
    EXPECT_EQ(EnumExtension::ToInt(Quality::Gold), -8);
    EXPECT_EQ(EnumExtension::ToByte(Small::B), 200);
    try {
        // Small rests on an 8-bit type. The conversion demands int itself and refuses even a value
        // that would fit.
        EnumExtension::ToInt(Small::A);
        ADD_FAILURE();
    } catch (const Vell::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Underlying type of enum value isn't int.");
    }
    EXPECT_THROW(EnumExtension::ToChar(Small::A), Vell::ArgumentError);
}

TEST(EnumExtension, InspectorNamesAndSetFlags) {
    EXPECT_EQ(EnumExtension::GetInspectorName(Quality::Purple), "紫色");
    try {
        EnumExtension::GetInspectorName(Quality::Blue);
        ADD_FAILURE();
    } catch (const Vell::InvalidOperationError& e) {
        // The message names the member, not its number.
        EXPECT_STREQ(e.what(), "No attributes where found on the enum value Blue.");
    }
    struct Case {
        std::int64_t value;
        int bits;
    };
    enum class Wide : std::int64_t {};
    // 5 is binary 101, hence 2 bits. -1 gives 32 and not 64, because the 64-bit value is narrowed
    // to a 32-bit int before counting.
    for (const Case c : {Case{5, 2}, Case{0, 0}, Case{-1, 32}})
        EXPECT_EQ(EnumExtension::GetNumberOfSetFlags(static_cast<Wide>(c.value)), c.bits) << c.value;
    // Bit 40 does not fit in 32 bits; the narrowing is checked and throws instead of dropping the
    // bit.
    EXPECT_THROW(EnumExtension::GetNumberOfSetFlags(static_cast<Wide>(std::int64_t{1} << 40)),
                 Vell::Lang::OverflowError);
}

TEST(MathExtension, RangesAndMaps) {
    // Both bounds are inclusive, so a range of a single value contains that value.
    EXPECT_TRUE(MathExtension::InRange(5, 5, 5));
    EXPECT_FALSE(MathExtension::InRange(6, 0, 5));
    EXPECT_FLOAT_EQ(MathExtension::Complement(0.25f), 0.75f);
    try {
        MathExtension::Complement(1.5);
        ADD_FAILURE();
    } catch (const Vell::ArgumentOutOfRangeError& e) {
        EXPECT_NE(std::string(e.what()).find("Expects value between in range 0 to 1."), std::string::npos);
    }
    // Comparisons with NaN are false, so NaN is not caught by the range check and comes out as
    // NaN.
    EXPECT_TRUE(std::isnan(MathExtension::Complement(std::nanf(""))));
    // 5 lies halfway through 0 to 10, and halfway through 100 to 200 is 150.
    EXPECT_FLOAT_EQ(MathExtension::Map(5, 0, 10, 100, 200), 150.0f);
    // An empty range divides 0 by 0, which gives NaN and no error.
    EXPECT_TRUE(std::isnan(MathExtension::Normalize(5, 5, 5)));
    // The factor is not clamped to 1: 10 + (20 - 10) * 1.5 = 25.
    EXPECT_DOUBLE_EQ(MathExtension::Lerp(10.0, 20.0, 1.5f), 25.0);
    // The negated value, 2147483648, is one more than an int32 can hold, so the result is the
    // input again.
    EXPECT_EQ(MathExtension::Inverse(INT32_MIN), INT32_MIN);
    // The element type of the result comes from what the callable returns, here double for int
    // input.
    EXPECT_EQ(DotNETCoreCompat::ConvertAll(std::vector<int>{1, 2}, [](int v) { return v * 2.5; }),
              (std::vector<double>{2.5, 5.0}));
}

TEST(GenericExtension, GuardsNameTheFaultyValue) {
    EXPECT_EQ(GenericExtension::ReplaceIf(-1, -1, 0), 0);
    EXPECT_EQ(GenericExtension::ReplaceIf(3, -1, 0), 3);
    try {
        GenericExtension::ThrowIf(std::string("none"), std::string("none"));
        ADD_FAILURE();
    } catch (const Vell::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Value none was faulty.");
    }
    // A caller may supply the error to be thrown in place of the default one.
    EXPECT_THROW(GenericExtension::ThrowIf(0, 0, Vell::FormatError("zero")), Vell::FormatError);
    // A value that passes is returned, so the guard can be used inside an expression.
    EXPECT_EQ(GenericExtension::ThrowIf(4, 0), 4);
}

class RandomExtensionTest : public Vell::Test::EngineTest {};

TEST_F(RandomExtensionTest, ShuffledArrayIsAPermutation) {
    EXPECT_EQ(RandomExtension::ShuffledArray(1), std::vector<int>{0});
    EXPECT_TRUE(RandomExtension::ShuffledArray(0).empty());
    std::vector<int> values = RandomExtension::ShuffledArray(50);
    // Sorting removes the random order: a permutation of 0 to 49 must then hold i at index i,
    // whatever the shuffle was.
    std::sort(values.begin(), values.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], i);
}

// A small program of registered types: a base with a property, a marked model,
// an obsolete one, a generic family and an interface.
struct StorageModelAttribute : Attribute {
    explicit StorageModelAttribute(std::string k = {}) : key(std::move(k)) {}
    std::string key;
};
// Turns inheritance off: the mark is found on ModelBase itself but not on HeroModel, while
// StorageModelAttribute reaches both.
struct SealedMarker : Attribute {
    static constexpr bool Inherited = false;
};
// The virtual destructor makes the classes below polymorphic, which lets an object be looked up by
// its run-time type through a base reference.
struct ISave {
    virtual ~ISave() = default;
};
// The property and the field share the same int, so a value written through one is read through
// the other.
struct ModelBase : ISave {
    int level = 0;
    int Level() const { return level; }
    void SetLevel(int v) { level = v; }
};
struct HeroModel final : ModelBase {
    std::string name;
    // Registered without a setter, which makes it the read-only property of the tests.
    std::string Title() const { return "hero " + name; }
};
// Adds nothing to its base; it exists to be registered as obsolete and so be left out of some
// searches.
struct OldModel final : ModelBase {};
struct IntBox {};
struct Unregistered {};

// Runs before each registry test, but the registry outlives a single test, so the static flag
// limits registration to the first call. The lists expected below name ModelBase, HeroModel and
// OldModel in the order used here.
void RegisterFixtureTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::Register<ISave>("Game.Core", "Game.Core.ISave").Interface();
    TypeRegistry::Register<ModelBase>("Game.Core", "Game.Core.ModelBase")
        .Implements<ISave>()
        .Abstract()
        .Mark(StorageModelAttribute("base"))
        .Mark(SealedMarker{})
        .Property("Level", &ModelBase::Level, &ModelBase::SetLevel)
        .Field("level", &ModelBase::level);
    TypeRegistry::Register<HeroModel>("Game.Runtime", "Game.Runtime.HeroModel")
        .Base<ModelBase>()
        .Property("Title", &HeroModel::Title)
        .Field("name", &HeroModel::name);
    TypeRegistry::Register<OldModel>("Game.Runtime", "Game.Runtime.OldModel").Base<ModelBase>().Obsolete();
    // The open definition has to be registered first, since the entry for IntBox takes its
    // address.
    TypeInfo& box = TypeRegistry::RegisterGenericDefinition("Game.Core", "Game.Core.Box`1");
    TypeRegistry::Register<IntBox>("Game.Core", "Game.Core.Box`1[System.Int32]").GenericOf(&box);
}

class TypeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFixtureTypes(); }
};

TEST_F(TypeRegistryTest, MembersByExactNameOnRegisteredTypesOnly) {
    HeroModel hero;
    ModelBase& asBase = hero;
    SystemObjectExtension::SetPropertyValue(asBase, "Level", 7);  // found through the run-time type
    EXPECT_EQ(hero.level, 7);
    // An unknown name is skipped without an error, so level keeps its 7.
    SystemObjectExtension::SetPropertyValue(hero, "level", 9);  // another case: no such property
    SystemObjectExtension::SetPropertyValue(hero, "Missing", 9);
    EXPECT_EQ(hero.level, 7);
    SystemObjectExtension::SetFieldValue(hero, "name", std::string("Ann"));
    EXPECT_EQ(SystemObjectExtension::GetPropertyValue<std::string>(hero, "Title"), "hero Ann");
    EXPECT_EQ(SystemObjectExtension::GetFieldValue<int>(hero, "level"), 7);
    EXPECT_FALSE(SystemObjectExtension::GetPropertyValue(hero, "Missing").has_value());
    // A missing property reads as null when the requested type can be null. An int cannot, so the
    // next line throws.
    EXPECT_EQ(SystemObjectExtension::GetPropertyValue<std::string*>(hero, "Missing"), nullptr);
    EXPECT_THROW(SystemObjectExtension::GetPropertyValue<int>(hero, "Missing"), Vell::NullReferenceError);

    // The text "7" is not converted to a number; the value must already have the property's type.
    EXPECT_THROW(SystemObjectExtension::SetPropertyValue(hero, "Level", std::string("7")),
                 Vell::ArgumentError);
    EXPECT_THROW(SystemObjectExtension::SetPropertyValue(hero, "Title", std::string("x")),
                 Vell::ArgumentError);
    Unregistered stranger;
    // A type the registry does not know is an error, unlike an unknown member of a known type.
    EXPECT_THROW(SystemObjectExtension::SetPropertyValue(stranger, "Level", 1), Vell::InvalidOperationError);
}

TEST_F(TypeRegistryTest, MarkedTypesAndLookupsByName) {
    const Type hero = TypeRegistry::Of<HeroModel>();
    const Type base = TypeRegistry::Of<ModelBase>();
    ASSERT_NE(hero, nullptr);
    // Only ModelBase carries the mark directly; the other two are found because they inherit it.
    const auto marked = TypeExtension::GetTypesWithClassAttributeInAssemblies<StorageModelAttribute>();
    EXPECT_EQ(marked, (std::vector<Type>{base, hero, TypeRegistry::Of<OldModel>()}));
    EXPECT_EQ(TypeExtension::GetAttribute<StorageModelAttribute>(hero)->key, "base");
    EXPECT_EQ(TypeExtension::GetAttribute<SealedMarker>(hero), nullptr);
    EXPECT_NE(TypeExtension::GetAttribute<SealedMarker>(base), nullptr);
    EXPECT_EQ(SystemObjectExtension::GetAttribute<StorageModelAttribute>(HeroModel{})->key, "base");

    EXPECT_EQ(TypeExtension::GetType("Game.Runtime", "Game.Runtime.HeroModel"), hero);
    // An unknown type in a known module gives null, while an unknown module name throws.
    EXPECT_EQ(TypeExtension::GetType("Game.Runtime", "Game.Runtime.Nothing"), nullptr);
    EXPECT_THROW(TypeExtension::GetType("Evil.Module", "Game.Runtime.HeroModel"),
                 Vell::InvalidOperationError);
}

TEST_F(TypeRegistryTest, SubclassesInterfacesAndGenerics) {
    const Type base = TypeRegistry::Of<ModelBase>();
    const Type hero = TypeRegistry::Of<HeroModel>();
    const Type old = TypeRegistry::Of<OldModel>();
    // The base itself is not among its subtypes.
    EXPECT_EQ(TypeExtension::GetSubTypesInAssemblies(base), (std::vector<Type>{hero, old}));
    // By default the obsolete class is left out; the call after this one brings it back.
    EXPECT_EQ(TypeExtension::GetAllChildClasses(base), std::vector<Type>{hero});
    EXPECT_EQ(TypeExtension::GetAllChildClasses(base, true, false), (std::vector<Type>{hero, old}));
    EXPECT_TRUE(TypeExtension::ImplementsInterface(hero, TypeRegistry::Of<ISave>()));
    // An interface does not count as implementing itself, whereas HeroModel above qualifies
    // through its base.
    EXPECT_FALSE(TypeExtension::ImplementsInterface(TypeRegistry::Of<ISave>(), TypeRegistry::Of<ISave>()));
    EXPECT_THROW(TypeExtension::ImplementsInterface(nullptr, base), Vell::ArgumentNullError);

    const Type box = TypeExtension::GetType("Game.Core", "Game.Core.Box`1");
    EXPECT_TRUE(TypeExtension::IsSubclassOfGeneric(TypeRegistry::Of<IntBox>(), box));
    // A type counts as a subclass of itself here, but the relation does not run from base to
    // derived.
    EXPECT_TRUE(TypeExtension::IsSubclassOfGeneric(hero, hero));
    EXPECT_FALSE(TypeExtension::IsSubclassOfGeneric(base, hero));
}

}  // namespace
