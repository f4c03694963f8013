#pragma once
#include <string>

#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Battle {

// A diagnostic ledger of the scene objects the battle presentation makes and
// destroys, by name, so that what a battle leaves behind can be listed. It
// changes no behaviour. Each map exists from its first use on.
class ResRecorder {
public:
    using CounterDict = Vell::Lang::OrderedMap<std::string, int>;

    static void RecordInstNew(const std::string& name);
    static void RecordInstRel(const std::string& name);
    static void RecordTemplateNew(const std::string& name);
    static void RecordTemplateRel(const std::string& name);
    static void RecordWrapperNew(const std::string& name);
    static void RecordWrapperRel(const std::string& name);
    static void RecordBundleLoad(const std::string& bundleName);
    static void RecordBundleUnload(const std::string& bundleName);

    static void TakeSnapShot();
    // One error line per live instance name.
    static void DumpInfo();
    static void CopyDictData(const CounterDict* source, CounterDict* dest);

    // The maps, or null before their first use.
    static const CounterDict* InsCounterDict();
    static const CounterDict* TemplateCounterDict();
    static const CounterDict* WrapperCounterDict();
    static const CounterDict* BundleCounterDict();
    static const CounterDict* SnapInsCounterDict();
    static const CounterDict* SnapTemplateCounterDict();
    static const CounterDict* SnapWrapperCounterDict();
    static const CounterDict* SnapBundleCounterDict();
};

}  // namespace App::Runtime::Battle
