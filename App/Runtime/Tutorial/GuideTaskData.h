#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"

namespace App::Runtime::Tutorial {

// One guide task: the client's own copy of the server's record. Its row is
// found by id in the tables installed at each use, so a task outliving a
// table swap never reads freed rows.
struct GuideTaskData {
    ::App::GuideTaskInfoData Base;

    const cfg::GuideTaskCfg* Cfg() const;
    // The condition's target; 0 without a row.
    std::int32_t Target() const;
    bool IsComplete() const { return Base.progress() >= Target(); }
    bool IsReceive() const { return Base.isreceive(); }
};

}  // namespace App::Runtime::Tutorial
