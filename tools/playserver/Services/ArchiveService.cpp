/*
 * Keeps one player's save as an opaque blob and hands out an address to fetch it from. An upload
 * is stored when the MD5 of its bytes equals the hash sent with it.
 */
#include "tools/playserver/Services/ArchiveService.h"

#include "Vell/Core/Crypto/Md5.h"

namespace PlayServer::Services {

std::vector<Route> ArchiveService::Routes() {
    namespace E = Oru::Endpoints;
    return {
        {E::kGetArchiveInfo,
         [this](ServiceCall& c) {
             if (c.request.getarchiveinforeq().userid() != c.userId)
                 return Refuse(c.reply, ::Oru::ErrorCode_InvalidUser);
             auto* reply = c.reply.mutable_getarchiveinforeply();
             // A player with nothing stored still gets a success; hash, url and progress then stay
             // unset.
             if (auto a = store_.FindArchive(c.userId)) {
                 reply->set_hash(a->hash);
                 reply->set_url(baseUrl_() + "/archive/" + a->key);
                 reply->set_progress(a->progress);
             }
             Succeed(c.reply);
         }},
        {E::kUploadArchive,
         [this](ServiceCall& c) {
             const ::Oru::UploadArchiveReq& req = c.request.uploadarchivereq();
             if (req.userid() != c.userId) return Refuse(c.reply, ::Oru::ErrorCode_InvalidUser);
             if (Vell::Md5::Hex(std::string_view(req.data())) != req.hash())
                 return Refuse(c.reply, ::Oru::ErrorCode_Fail, "校验失败");
             // The checks come first, so a refused upload leaves the stored archive as it was.
             store_.SaveArchive(c.userId, {req.hash(), RandomToken(), req.data(), req.progress()});
             Succeed(c.reply);
         }},
    };
}

}  // namespace PlayServer::Services
