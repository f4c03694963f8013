#pragma once
#include <optional>
#include <string>
#include <vector>

#include "App/Protobuf/Oru.pb.h"
#include "Oru/App/Api/UserApi.h"

namespace Oru::App::Api {

// A channel as blacklists and signatures write it: its name without prefix,
// or the number for a value without a name.
std::string ChannelToken(::Oru::GameChannel channel);

// One entry of a function's blacklist text "Channel,v1,v2|Channel".
struct BlacklistInfo {
    ::Oru::GameChannel channel = ::Oru::GameChannel_None;
    std::vector<std::string> versionList;

    // Absent for blank text. A channel token that is neither a name nor a
    // number means every channel.
    static std::optional<std::vector<BlacklistInfo>> StringToList(const std::string& str);
    static std::string ListToString(const std::optional<std::vector<BlacklistInfo>>& list);
};

class FunctionApi : public ApiBase {
public:
    static FunctionApi& Instance();

    Vell::Task<std::pair<ReplyPart<::Oru::Result>, std::optional<std::vector<::Oru::FunctionInfo>>>> GetAll();

    // Fetches the switch list until one fetch succeeds, then answers from it.
    Vell::Task<bool> CanUnlockFunction(::Oru::GameFunction func, bool debug);
    Vell::Task<bool> CanPay();
    Vell::Task<bool> IsAuditPassed();
    Vell::Task<bool> OpenTransitionGame();
    Vell::Task<bool> IsOpenRechargeBates();
    Vell::Task<bool> IsOpenIosScoreReward();
    Vell::Task<bool> CanSkipAd(std::string userId, bool debug);

    // Administration; no client code calls these.
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::FunctionInfo>>> Get(
        ::Oru::GameFunction func);
    Vell::Task<ReplyPart<::Oru::Result>> CreateOrUpdate(::Oru::FunctionInfo info);
    Vell::Task<ReplyPart<::Oru::Result>> Delete(::Oru::GameFunction func);

    const std::optional<std::vector<::Oru::FunctionInfo>>& FunctionInfos() const { return _functionInfos; }

private:
    std::optional<std::vector<::Oru::FunctionInfo>> _functionInfos;
};

}  // namespace Oru::App::Api
