#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

    // Administration; no client code calls these.
    Vell::Task<ReplyPart<::Oru::Result>> CreateOrUpdate(::Oru::VersionInfo info);
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, std::optional<std::vector<::Oru::VersionInfo>>>> GetAll();
    Vell::Task<ReplyPart<::Oru::Result>> Delete(::Oru::GameChannel channel);
};

class NoticeApi : public ApiBase {
public:
    static NoticeApi& Instance();
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::NoticeInfo>>> Get(
        ::Oru::GameChannel channel);

    Vell::Task<ReplyPart<::Oru::Result>> CreateOrUpdate(::Oru::NoticeInfo info);
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, std::optional<std::vector<::Oru::NoticeInfo>>>> GetAll();
    Vell::Task<ReplyPart<::Oru::Result>> Delete(::Oru::GameChannel channel);
};

class AgreementApi : public ApiBase {
public:
    static AgreementApi& Instance();
    // Queued; the callback gets the reply's text record, or null (failures included).
    void Get(::Oru::GameChannel channel, ::Oru::AgreementType type,
             std::function<void(std::shared_ptr<const ::Oru::AgreementInfo>)> callback);

    Vell::Task<ReplyPart<::Oru::Result>> CreateOrUpdate(::Oru::AgreementInfo info);
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, std::optional<std::vector<::Oru::AgreementInfo>>>>
    GetAll();
    Vell::Task<ReplyPart<::Oru::Result>> Delete(::Oru::GameChannel channel, ::Oru::AgreementType type);
};

}  // namespace Oru::App::Api
