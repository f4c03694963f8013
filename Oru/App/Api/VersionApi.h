#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "App/Protobuf/Oru.pb.h"
#include "Oru/App/Api/UserApi.h"

namespace Oru::App::Api {

class VersionApi : public ApiBase {
public:
    static VersionApi& Instance();

    // a.b.c as a*10^8 + b*10^4 + c; blank gives 0, a wrong shape 0 with a logged error.
    static std::int64_t ParseVersion(const std::string& version);

    struct UpdateCheck {
        bool hasNewer = false;
        bool forced = false;
        ::Oru::VersionInfo info;
    };
    Vell::Task<UpdateCheck> CheckVersionUpdate();

    Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::VersionInfo>>> Get(
        ::Oru::GameChannel channel);
};

class NoticeApi : public ApiBase {
public:
    static NoticeApi& Instance();
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::NoticeInfo>>> Get(
        ::Oru::GameChannel channel);
};

class AgreementApi : public ApiBase {
public:
    static AgreementApi& Instance();
    // Queued; the callback gets the reply's text record, or null (failures included).
    void Get(::Oru::GameChannel channel, ::Oru::AgreementType type,
             std::function<void(std::shared_ptr<const ::Oru::AgreementInfo>)> callback);
};

}  // namespace Oru::App::Api
