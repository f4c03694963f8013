/*
 * Keeps per-name counts of instances, templates, wrappers and bundles in one process-wide ledger.
 * The New and Load calls raise a count and the Rel and Unload calls lower it, stopping at zero.
 * TakeSnapShot copies the four live maps aside, and DumpInfo then lists live instances with their
 * change since that copy. Maps are created on demand, so readers must expect null.
 */
#include "App/Runtime/Battle/View/ResRecorder.h"

#include <memory>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

using CounterDict = ResRecorder::CounterDict;
using Slot = std::unique_ptr<CounterDict>;

// The ledger lives for the process; tests start from an empty one.
struct Ledger {
    Slot ins, templates, wrappers, bundles;
    Slot snapIns, snapTemplates, snapWrappers, snapBundles;
};

Ledger& TheLedger() {
    // Allocated once and not freed, so the reset hook's pointer stays valid. The hook assigns an
    // empty ledger over the old one, which frees the maps; pointers handed out by the accessors
    // below dangle after that.
    static Ledger* ledger = [] {
        auto* l = new Ledger();
        Vell::Engine::AddResetHook([l] { *l = Ledger{}; });
        return l;
    }();
    return *ledger;
}

void CountUp(Slot& map, const std::string& name) {
    if (!map) map = std::make_unique<CounterDict>();
    ++(*map)[name];
}

// Lowers a count, never below 0; false when the name was never counted.
bool CountDown(const Slot& map, const std::string& name, bool reportZero, const char* what) {
    // The map may not exist yet, which counts the same as an unknown name.
    int* count = map ? map->Find(name) : nullptr;
    if (count == nullptr) return false;
    if (*count >= 1) {
        // The entry stays in the map at zero, so a released name still counts as known.
        --*count;
    } else if (reportZero) {
        Vell::Log::Error(std::string(what) + name);
    }
    // True even when the count was already zero. One RecordTemplateNew followed by two
    // RecordTemplateRel calls logs the "More Than Recorded" error on the second, not the "No
    // Template Record" one.
    return true;
}

}  // namespace

void ResRecorder::RecordInstNew(const std::string& name) {
    CountUp(TheLedger().ins, name);
}

void ResRecorder::RecordInstRel(const std::string& name) {
    if (!CountDown(TheLedger().ins, name, false, ""))
        Vell::Log::Error("No Instantiate Object Record Before to Release: " + name);
}

void ResRecorder::RecordTemplateNew(const std::string& name) {
    CountUp(TheLedger().templates, name);
}

void ResRecorder::RecordTemplateRel(const std::string& name) {
    if (!CountDown(TheLedger().templates, name, true, "Template Released More Than Recorded: "))
        Vell::Log::Error("No Template Record Before to Release: " + name);
}

void ResRecorder::RecordWrapperNew(const std::string& name) {
    CountUp(TheLedger().wrappers, name);
}

void ResRecorder::RecordWrapperRel(const std::string& name) {
    if (!CountDown(TheLedger().wrappers, name, false, ""))
        Vell::Log::Error("No Wrapper Object Record Before to Release: " + name);
}

void ResRecorder::RecordBundleLoad(const std::string& bundleName) {
    if (bundleName.empty()) {
        Vell::Log::Error("NULL Name Given to Record Bundle Load");
        return;
    }
    CountUp(TheLedger().bundles, bundleName);
}

void ResRecorder::RecordBundleUnload(const std::string& bundleName) {
    if (bundleName.empty()) {
        Vell::Log::Error("NULL Name Given to Record Bundle Unload");
        return;
    }
    // The result is dropped: unloading a bundle that was not counted passes without a log line.
    CountDown(TheLedger().bundles, bundleName, false, "");
}

void ResRecorder::TakeSnapShot() {
    Ledger& l = TheLedger();
    const std::pair<const Slot*, Slot*> pairs[] = {{&l.ins, &l.snapIns},
                                                   {&l.templates, &l.snapTemplates},
                                                   {&l.wrappers, &l.snapWrappers},
                                                   {&l.bundles, &l.snapBundles}};
    for (const auto& [source, snap] : pairs) {
        // The snapshot map is made even when its live map is still null, so after this call the
        // four snapshot maps exist, if perhaps empty.
        if (!*snap) *snap = std::make_unique<CounterDict>();
        CopyDictData(source->get(), snap->get());
    }
}

void ResRecorder::CopyDictData(const CounterDict* source, CounterDict* dest) {
    if (dest == nullptr) {
        Vell::Log::Error("No Copy Dest Dictionary Given");
        return;
    }
    // Old entries go first, so names gone from the source do not linger, and a null source leaves
    // an empty copy. The two maps must be different ones, as clearing comes before reading.
    dest->Clear();
    if (source == nullptr) return;
    for (const auto& [name, count] : *source) dest->Set(name, count);
}

void ResRecorder::DumpInfo() {
    const Ledger& l = TheLedger();
    if (!l.ins) return;
    for (const auto& [name, count] : *l.ins) {
        if (count < 1) continue;
        const int* snap = l.snapIns ? l.snapIns->Find(name) : nullptr;
        // Count is the change since the snapshot and Total the live number: 5 live with 3 in the
        // snapshot logs Count 2, Total 5. Count can be zero or negative if the number has not
        // grown, and equals Total when the snapshot lacks the name.
        const int since = count - (snap != nullptr ? *snap : 0);
        Vell::Log::Error("==== Instantiated Object Not Released ==== " + name +
                         ", Count: " + std::to_string(since) + ", Total: " + std::to_string(count));
    }
}

// This and the accessors below lend out the ledger's own map: it changes with later records and
// belongs to the ledger.
const CounterDict* ResRecorder::InsCounterDict() {
    return TheLedger().ins.get();
}
const CounterDict* ResRecorder::TemplateCounterDict() {
    return TheLedger().templates.get();
}
const CounterDict* ResRecorder::WrapperCounterDict() {
    return TheLedger().wrappers.get();
}
const CounterDict* ResRecorder::BundleCounterDict() {
    return TheLedger().bundles.get();
}
const CounterDict* ResRecorder::SnapInsCounterDict() {
    return TheLedger().snapIns.get();
}
const CounterDict* ResRecorder::SnapTemplateCounterDict() {
    return TheLedger().snapTemplates.get();
}
const CounterDict* ResRecorder::SnapWrapperCounterDict() {
    return TheLedger().snapWrappers.get();
}
const CounterDict* ResRecorder::SnapBundleCounterDict() {
    return TheLedger().snapBundles.get();
}

}  // namespace App::Runtime::Battle
