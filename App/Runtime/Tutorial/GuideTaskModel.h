#pragma once
#include <cstdint>
#include <memory>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Tutorial/GuideTaskData.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Tutorial {

using GuideTaskPtr = std::shared_ptr<GuideTaskData>;

// The client's copy of the guide-task chain, in ascending SortId order, and
// the task the server names current.
class GuideTaskModel final : public Oru::Core::Architecture::AbstractModel {
public:
    using Map = Vell::Lang::OrderedMap<std::int32_t, GuideTaskPtr>;

    Map TaskMap;
    GuideTaskPtr CurrActiveTask;

    void LoadData();
    void LoadData(const ::Server::GetAllGuideTaskDataResponse* data);
    void Sort();
    // A claim's or a skip's record: overwrites the held task or adds one that has a row.
    void SetGuideTaskData(const ::App::GuideTaskInfoData* info);
    // The held task of that id as the current one, or none.
    void SetCurrActiveTask(std::int32_t id);
    GuideTaskPtr Find(std::int32_t id) const;

protected:
    void OnInit() override { LoadData(); }
};

}  // namespace App::Runtime::Tutorial
