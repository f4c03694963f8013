// The ledger of scene objects the battle presentation makes and destroys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Runtime/Battle/View/ResRecorder.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class ResRecorderTest : public Vell::Test::EngineTest {
protected:
    // The error lines logged since the last call.
    static std::vector<std::string> Errors() {
        // Drains the log: the errors are returned in order, then everything is cleared, lower
        // levels too. A call whose result is dropped therefore serves to forget earlier errors.
        std::vector<std::string> out;
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level == Vell::LogLevel::Error) out.push_back(e.text);
        Vell::Log::ClearEntries();
        return out;
    }
    // Answers -1 both for a map that was never made and for a name without an entry, so a count
    // that fell to 0 can be told from one that never existed.
    static int CountIn(const ResRecorder::CounterDict* map, const std::string& name) {
        const int* n = map != nullptr ? map->Find(name) : nullptr;
        return n != nullptr ? *n : -1;
    }
};

TEST_F(ResRecorderTest, TheDumpListsLiveInstancesInFirstUseOrderWithTheirCountSinceTheSnapshot) {
    ResRecorder::DumpInfo();
    EXPECT_TRUE(Errors().empty());  // a ledger never used
    EXPECT_EQ(ResRecorder::InsCounterDict(), nullptr);

    // Leaves wolf at 2 - 1 = 1, arrow at 1 and bat at 1 - 1 = 0. A count of 0 is not listed, and
    // with no snapshot taken Count equals Total.
    ResRecorder::RecordInstNew("wolf(Clone)");
    ResRecorder::RecordInstNew("wolf(Clone)");
    ResRecorder::RecordInstNew("arrow(Clone)");
    ResRecorder::RecordInstRel("wolf(Clone)");
    ResRecorder::RecordInstNew("bat(Clone)");
    ResRecorder::RecordInstRel("bat(Clone)");
    ResRecorder::RecordTemplateNew("shadow");  // only instances are listed
    ResRecorder::DumpInfo();
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "==== Instantiated Object Not Released ==== wolf(Clone), Count: 1, Total: 1",
                            "==== Instantiated Object Not Released ==== arrow(Clone), Count: 1, Total: 1"}));

    // The snapshot holds wolf 1, arrow 1 and bat 0. Afterwards arrow gives 2 - 1 = 1 and bat 1 - 0
    // = 1, while wolf is listed with 0, because the total decides what is listed.
    ResRecorder::TakeSnapShot();
    ResRecorder::RecordInstNew("arrow(Clone)");
    ResRecorder::RecordInstNew("bat(Clone)");
    ResRecorder::DumpInfo();
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "==== Instantiated Object Not Released ==== wolf(Clone), Count: 0, Total: 1",
                            "==== Instantiated Object Not Released ==== arrow(Clone), Count: 1, Total: 2",
                            "==== Instantiated Object Not Released ==== bat(Clone), Count: 1, Total: 1"}));
}

TEST_F(ResRecorderTest, ReleasesNeverGoBelowZeroAndEachCounterReportsItsOwnMistakes) {
    using Record = void (*)(const std::string&);
    using Map = const ResRecorder::CounterDict* (*)();
    const struct {
        const char* name;
        Record countUp, countDown;
        Map map;
        const char* neverRecorded;  // the error of a release never recorded; null: silent
        bool zeroReported;          // a release of a count at 0 is an error
    } cases[] = {
        {"instances", ResRecorder::RecordInstNew, ResRecorder::RecordInstRel, ResRecorder::InsCounterDict,
         "No Instantiate Object Record Before to Release: x", false},
        {"wrappers", ResRecorder::RecordWrapperNew, ResRecorder::RecordWrapperRel,
         ResRecorder::WrapperCounterDict, "No Wrapper Object Record Before to Release: x", false},
        {"templates", ResRecorder::RecordTemplateNew, ResRecorder::RecordTemplateRel,
         ResRecorder::TemplateCounterDict, "No Template Record Before to Release: x", true},
        {"bundles", ResRecorder::RecordBundleLoad, ResRecorder::RecordBundleUnload,
         ResRecorder::BundleCounterDict, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Errors();
        // The same name x serves every row, and the map is still null at the start of each, so no
        // counter writes into another.
        c.countDown("x");
        EXPECT_EQ(c.map(), nullptr);  // the release made no map and no entry
        EXPECT_EQ(Errors(), c.neverRecorded != nullptr ? std::vector<std::string>{c.neverRecorded}
                                                       : std::vector<std::string>{});
        c.countUp("x");
        c.countUp("x");
        EXPECT_EQ(CountIn(c.map(), "x"), 2);
        c.countDown("x");
        c.countDown("x");
        EXPECT_TRUE(Errors().empty());
        // Third release after two records: the count stays at 0 rather than going to -1, and only
        // templates log an error for it.
        c.countDown("x");
        EXPECT_EQ(CountIn(c.map(), "x"), 0);
        EXPECT_EQ(Errors().size(), c.zeroReported ? 1u : 0u);
        // The map exists now, but releasing an unknown name still adds no entry.
        c.countDown("y");
        EXPECT_EQ(CountIn(c.map(), "y"), -1);
    }

    Errors();
    // Bundle names must not be empty: each of the two calls logs an error and neither makes an
    // entry.
    ResRecorder::RecordBundleLoad("");
    ResRecorder::RecordBundleUnload("");
    EXPECT_EQ(CountIn(ResRecorder::BundleCounterDict(), ""), -1);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "NULL Name Given to Record Bundle Load");
}

TEST_F(ResRecorderTest, ASnapshotReplacesTheLastOneAndACopyNeedsADestination) {
    ResRecorder::RecordInstNew("a");
    ResRecorder::RecordBundleLoad("fx");
    ResRecorder::TakeSnapShot();
    ResRecorder::RecordInstNew("b");
    ResRecorder::RecordInstRel("a");
    // Replaces the first snapshot, which had a at 1 and no b. The calls since then give a 0 and b
    // 1, and fx is still 1.
    ResRecorder::TakeSnapShot();
    EXPECT_EQ(CountIn(ResRecorder::SnapInsCounterDict(), "a"), 0);
    EXPECT_EQ(CountIn(ResRecorder::SnapInsCounterDict(), "b"), 1);
    EXPECT_EQ(CountIn(ResRecorder::SnapBundleCounterDict(), "fx"), 1);
    // A counter never used gives an empty snapshot.
    ASSERT_NE(ResRecorder::SnapWrapperCounterDict(), nullptr);
    EXPECT_TRUE(ResRecorder::SnapWrapperCounterDict()->Empty());
    ASSERT_NE(ResRecorder::SnapTemplateCounterDict(), nullptr);

    ResRecorder::CounterDict dest;
    // The copy clears the destination first, so old is gone and the count is 2, for a and b; a is
    // copied although its count is 0.
    dest.Set("old", 3);
    ResRecorder::CopyDictData(ResRecorder::InsCounterDict(), &dest);
    EXPECT_EQ(dest.Count(), 2u);
    EXPECT_EQ(dest.Find("old"), nullptr);
    // A null source counts as empty and still clears the destination. A null destination is
    // reported as an error.
    ResRecorder::CopyDictData(nullptr, &dest);
    EXPECT_TRUE(dest.Empty());
    Errors();
    ResRecorder::CopyDictData(ResRecorder::InsCounterDict(), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"No Copy Dest Dictionary Given"}));
}

}  // namespace
}  // namespace App::Runtime::Battle
