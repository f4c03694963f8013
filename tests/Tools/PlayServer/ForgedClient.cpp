// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include "tests/Tools/PlayServer/ForgedClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "App/Config/Gen/TableClasses.h"
#include "Oru/App/Pay/QuickPayNotice.h"
#include "Oru/BuildSecrets.h"
#include "tools/playserver/Services/DesignData.h"

namespace PlayServer::Test {
namespace {

// A client of the test's server. The library gives up on a reply after five
// seconds, which a request under the sanitizers on a loaded machine can
// take; the test's own time-out is the one guard.
httplib::Client ClientOf(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::minutes(10));
    client.set_write_timeout(std::chrono::minutes(10));
    return client;
}

}  // namespace

// GoogleTest prints a StoredState through this when a comparison fails. Records show as kind and
// size, not content, so two states whose records differ in bytes but not in length compare unequal
// and still print alike.
std::ostream& operator<<(std::ostream& out, const StoredState& s) {
    out << "token " << s.accessToken << "; items";
    for (const auto& [id, num] : s.items) out << ' ' << id << ':' << num;
    out << "; records";
    for (const auto& [kind, data] : s.records) out << ' ' << kind << '(' << data.size() << " bytes)";
    out << "; battle " << s.openBattle << "; archive " << s.archive << "; transactions";
    for (const std::string& t : s.transactions) out << ' ' << t;
    return out << "; paid " << s.completedPayments;
}

ForgedClient::ForgedClient(bool developer, const std::string& designData) {
    // The process id keeps test processes that run at the same time apart, and the counter keeps
    // apart the clients made within one process. The test's name is added when there is a running
    // test; outside one, current_test_info() returns null.
    static int made = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "forged-" + std::to_string(::getpid()) + "-" + std::to_string(made++);
    if (test) name += std::string("-") + test->name();
    // A parameterised test's name holds a slash, as in "SomeTest/SomeCase". Left in, it would make
    // the data directory a nested path.
    for (char& ch : name)
        if (ch == '/') ch = '-';
    dataDir_ = std::filesystem::temp_directory_path() / name;
    // Process ids come round again, so a directory left by an earlier run may bear this very name.
    // Its players would turn up in State() and make a "new" account an old one.
    std::filesystem::remove_all(dataDir_);
    developer_ = developer;
    designData_ = designData;
    // StartServer reads dataDir_, developer_ and designData_, so they are set above. This first
    // server runs with the default switches, busy wait and font, because a test can change those
    // public fields only once the constructor is done; it then needs Restart.
    StartServer();
    store_ = std::make_unique<PlayerStore>(dataDir_);
    tables_ = Services::LoadDesignData(designData);
    if (!tables_) throw std::runtime_error("no design data");
}

void ForgedClient::StartServer() {
    // With port 0 the system picks a free one, so the number is asked of the server for each
    // request and never stored here.
    Options options{dataDir_, 0, developer_};
    // The clock reads `now` at each call, so a test's change to it counts at once, without a
    // Restart. The field is atomic because the server may ask from another thread. The closed
    // functions, busy wait and font below are copied as they stand at this moment.
    options.clock = [this] { return now.load(); };
    options.designData = designData_;
    options.closedFunctions = closedFunctions;
    options.storeBusyMilliseconds = storeBusyMilliseconds;
    options.nameFont = nameFont;
    server_ = std::make_unique<Server>(std::move(options));
    if (!server_->Start()) throw std::runtime_error("the play server did not start");
}

void ForgedClient::Restart() {
    // The old server must be gone before the new one is built on the same directory. The
    // assignment in StartServer alone would build the new one first and drop the old one after.
    // The store's connection stays open throughout, and the port may change.
    server_.reset();
    StartServer();
}

ForgedClient::~ForgedClient() {
    // Members are destroyed after this body, which would be after the directory's removal. Both
    // holders of the database are therefore let go by hand first.
    server_.reset();
    store_.reset();
    std::filesystem::remove_all(dataDir_);
}

// Goes through Send, so once a sender is set, registering another account carries the former
// sender's head. The reply's user id and token then replace `sender`, and the store shorthands
// such as Balance and Record follow the new account. A refusal throws, since nothing later in a
// test could work without an account.
Account ForgedClient::Register(const std::string& authId, bool knownSeed) {
    ::Client::ClientMessage request;
    request.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    request.mutable_loginreq()->set_authid(authId);
    const ::Server::ServerMessage reply = Send("user/register", request);
    if (reply.result().errcode() != 0)
        throw std::runtime_error("register failed: " + reply.result().errmsg());
    sender = {reply.loginreply().userid(), reply.loginreply().tokendata().accesstoken()};
    // An account that merely logs in again keeps the seed it has. For a new one the authId is
    // padded with dots or cut to kSeedBytes, so two long ids that agree in their first kSeedBytes
    // bytes get the same seed.
    if (knownSeed && reply.loginreply().isnewuser()) {
        std::string seed = authId;
        seed.resize(kSeedBytes, '.');
        store_->SetSeedForTest(sender.userId, seed);
    }
    return sender;
}

RawReply ForgedClient::Post(const std::string& path, const std::string& body, bool chunked, bool gzip) {
    // A client for each request picks up the port of the server now running, also after a Restart.
    httplib::Client client = ClientOf(server_->Port());
    client.set_compress(gzip);
    const std::string url = "/api/v1/" + path;
    httplib::Result r = chunked
                            ? client.Post(
                                  url,
                                  [&body](std::size_t, httplib::DataSink& sink) {
                                      // In pieces, as a streaming sender would.
                                      for (std::size_t at = 0; at < body.size(); at += 64u << 10)
                                          if (!sink.write(body.data() + at,
                                                          std::min<std::size_t>(64u << 10, body.size() - at)))
                                              return false;
                                      // Marks the end of the chunked body; without it the library
                                      // would call this provider again and the body would be sent
                                      // once more. A body of 150000 bytes goes out as 65536, 65536
                                      // and 18928; an empty one writes no piece and ends here.
                                      sink.done();
                                      return true;
                                  },
                                  "application/x-protobuf")
                            : client.Post(url, body, "application/x-protobuf");
    // No reply at all gives status 0, which no HTTP answer has, so a caller can tell a lost
    // connection from a refusal.
    if (!r) return {};
    return {r->status, r->body};
}

int ForgedClient::ChannelNotice(const std::string& body) {
    httplib::Client client = ClientOf(server_->Port());
    // The path constant is used whole, without the "/api/v1/" that Post puts in front, and the
    // body is JSON instead of a protobuf envelope.
    httplib::Result r =
        client.Post(std::string(Oru::App::Pay::kQuickPayNoticePath), body, "application/json");
    return r ? r->status : 0;
}

int ForgedClient::ChannelPaid(const std::string& transactionId) {
    return ChannelNotice(Oru::App::Pay::ToJson(
        Oru::App::Pay::MakeQuickPayNotice(Oru::BuildSecrets::kQuickPayNoticeKey, transactionId)));
}

::Server::ServerMessage ForgedClient::PaidAndRewarded(const std::string& transactionId) {
    // The steps run in the order notice, verification, reward. EXPECT is used because ASSERT
    // cannot return from a function that has a value, so a failed step is recorded and the next is
    // still sent. The reward's own result is left for the caller to check.
    EXPECT_EQ(ChannelPaid(transactionId), 200);
    ::Client::ClientMessage verify;
    verify.mutable_verifytransactionreq()->set_transactionid(transactionId);
    EXPECT_EQ(Send("Payment/VerifyTransaction", verify).result().errcode(), 0);
    ::Client::ClientMessage reward;
    reward.mutable_dorewardreq()->set_transactionid(transactionId);
    return Send("Payment/DoRewardTransaction", reward);
}

::Server::ServerMessage ForgedClient::Send(const std::string& path, ::Client::ClientMessage request) {
    // A test forges a head by setting one on the request, which then goes out untouched. Before
    // the first Register the user id is 0 and the request leaves with no head at all.
    if (!request.has_protohead() && sender.userId != 0) {
        request.mutable_protohead()->set_userid(sender.userId);
        request.mutable_protohead()->set_accesstoken(sender.token);
    }
    const RawReply raw = Post(path, request.SerializeAsString());
    ::Server::ServerMessage reply;
    // A refusal by the game's rules is expected as status 200 with an errcode in the result, so
    // tests about HTTP statuses call Post. The status check is also what catches a lost reply,
    // since an empty body parses without error.
    EXPECT_EQ(raw.status, 200) << path;
    EXPECT_TRUE(reply.ParseFromString(raw.body)) << path;
    return reply;
}

ServerState ForgedClient::State() {
    ServerState all;
    // Accounts are numbered from 1 and never removed.
    for (std::int64_t id = 1;; ++id) {
        const std::optional<Player> p = store_->FindById(id);
        // The first id without a player ends the walk, which relies on the numbering having no
        // gaps.
        if (!p) break;
        StoredState& s = all[id];
        s.accessToken = p->accessToken;
        for (const ::App::ItemInfoData& i : store_->Items(id)) s.items[i.id()] = i.num();
        for (auto& [kind, data] : store_->Records(id)) s.records[kind] = std::move(data);
        if (const std::optional<OpenBattle> b = store_->FindOpenBattle(id))
            s.openBattle = std::to_string(b->kind) + "/" + std::to_string(b->chapterId) + "/" +
                           std::to_string(b->startedAt) + "/" + std::to_string(b->syncedSeconds) + "/" +
                           std::to_string(b->offsetSeconds);
        if (const std::optional<Archive> a = store_->FindArchive(id))
            s.archive = a->hash + "/" + std::to_string(a->progress);
        for (const Transaction& t : store_->UnfinishedTransactions(id))
            s.transactions.push_back(t.id + "/" + std::to_string(t.status));
        // The list above holds unfinished transactions alone, so the count is what shows one that
        // was completed.
        s.completedPayments = store_->CompletedPayments(id);
    }
    return all;
}

void ForgedClient::RunSql(const std::string& sql) {
    sqlite3* db = nullptr;
    const std::string file = (dataDir_ / "players.sqlite").string();
    char* error = nullptr;
    const bool ran = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                     sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    // The message is copied before the two calls below, because the text belongs to SQLite and
    // goes with the error buffer or the connection. Freeing or closing a null pointer does
    // nothing, so both calls run on every path.
    const std::string text = error ? error : (db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_free(error);
    sqlite3_close(db);
    if (!ran) throw std::runtime_error("sql failed: " + text);
}

std::int32_t ForgedClient::ItemId(const std::string& flag) const {
    for (const auto* row : tables_->Item()->DataList())
        if (row->Flag == flag) return row->ID;
    throw std::runtime_error("no item flagged " + flag);
}

std::int64_t ForgedClient::Balance(std::int32_t itemId) {
    for (const ::App::ItemInfoData& i : store_->Items(sender.userId))
        if (i.id() == itemId) return i.num();
    return 0;
}

// Writes the difference through the store. From a balance of 500, a count of 800 grants 300, a
// count of 200 spends 300, and 500 does neither.
void ForgedClient::SetBalance(std::int32_t itemId, std::int64_t count) {
    const std::int64_t has = Balance(itemId);
    if (count > has) store_->Grant(sender.userId, {{itemId, count - has}});
    if (count < has && !store_->Spend(sender.userId, itemId, has - count))
        throw std::runtime_error("cannot lower a balance");
}

// Reads the record, changes one field and saves it, so the other chapter data stays. With no
// record stored yet, Record gives an empty message and this creates the first one.
void ForgedClient::SetPassedChapter(std::int32_t chapter) {
    auto chapters = Record<::Server::ChapterDataResponse>("chapter");
    chapters.set_passhighestchapter(chapter);
    SetRecord("chapter", chapters);
}

void ForgedClient::SetChapterProgress(std::int32_t chapter, std::int32_t seconds) {
    auto chapters = Record<::Server::ChapterDataResponse>("chapter");
    ::App::ChapterInfoData* info = nullptr;
    for (auto& c : *chapters.mutable_chapterdata())
        if (c.chapterid() == chapter) info = &c;
    // A chapter without an entry gets one with its reward state at 0; an existing entry keeps its
    // reward state and has its seconds replaced.
    if (info == nullptr) {
        info = chapters.add_chapterdata();
        info->set_chapterid(chapter);
        info->set_rewardreceivestate(0);
    }
    info->set_processstate(seconds);
    SetRecord("chapter", chapters);
}

// Unlike SetChapterProgress, this adds no entry: the task must already be in the stored record, or
// it throws.
void ForgedClient::SetTaskProgress(std::int32_t taskId, std::int32_t progress) {
    auto tasks = Record<::Server::GetAllTaskDataResponse>("tasks");
    for (auto& t : *tasks.mutable_taskinfodata())
        if (t.id() == taskId) {
            t.set_progress(progress);
            SetRecord("tasks", tasks);
            return;
        }
    throw std::runtime_error("no stored task " + std::to_string(taskId));
}

}  // namespace PlayServer::Test
