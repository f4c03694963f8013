// The play server as a client on this machine reaches it: one HTTP request
// over loopback, its body framed and encoded as the input says, then decoded
// by the server and dispatched to a route. The input:
//   byte 0  the route (modulo the routes, one past them: a path no route has)
//   byte 1  bits 0-1 Content-Encoding: none, gzip, deflate, br
//           bit 2    the body is encoded here (else sent as it is, labelled)
//           bit 3    chunked, in pieces of byte 2's size (else Content-Length)
//           bit 4    the body's head is made the logged-in player's
//           bit 5    the rest is sent raw after a chunked header: its own framing
//   byte 2  the chunk size
//   rest    the body
// Every whole request must get an HTTP answer; the server dying, hanging or
// leaving the sanitizers a finding fails the run.
#include <arpa/inet.h>
#include <brotli/encode.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/stubs/logging.h>
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"

#include "tests/Fuzz/FuzzTarget.h"
#include "tools/playserver/PlayServer.h"

namespace {

struct Player {
    std::int64_t userId = 0;
    std::string token;
};

struct State {
    std::filesystem::path dataDir;
    std::unique_ptr<PlayServer::Server> server;
    std::vector<Oru::Endpoints::Endpoint> routes;
    Player player;
};

State& S() {
    static State s;
    return s;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "play server fuzz: %s\n", what.c_str());
    std::abort();
}

std::string Compress(const std::string& body, int encoding) {
    if (encoding == 3) {
        std::string out(BrotliEncoderMaxCompressedSize(body.size()) + 16, '\0');
        std::size_t n = out.size();
        if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                   body.size(), reinterpret_cast<const std::uint8_t*>(body.data()), &n,
                                   reinterpret_cast<std::uint8_t*>(out.data())))
            Fail("brotli could not encode");
        out.resize(n);
        return out;
    }
    z_stream z{};
    // gzip: a window of 15 plus 16; deflate: the zlib wrapper.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, encoding == 1 ? 31 : 15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        Fail("zlib could not start");
    std::string out(deflateBound(&z, body.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) Fail("zlib could not encode");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The whole answer to one request; empty when the server closed without one.
std::string Exchange(const std::string& request, bool* cut = nullptr) {
    // Without `cut` the answer is waited for: the set-up's own requests.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) Fail("no socket");
    timeval wait{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(S().server->Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Fail("cannot connect");
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        // The server may answer and close before it has read everything.
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    // A body whose framing never ends is waited for by the server: after a
    // while the sending side is closed, and it may then close unanswered.
    pollfd ready{fd, POLLIN, 0};
    if (cut != nullptr && ::poll(&ready, 1, 100) == 0) {
        ::shutdown(fd, SHUT_WR);
        *cut = true;
    }
    std::string answer;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EAGAIN) Fail("no answer within 10 seconds");
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

std::string Request(const std::string& path, const std::string& headers, const std::string& body) {
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
           "Content-Type: application/x-protobuf\r\n" + headers + "\r\n" + body;
}

std::string Sized(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n";
}

::Client::ClientMessage Envelope(const Player& player) {
    ::Client::ClientMessage cm;
    ::Oru::ProtoHead* head = cm.mutable_protohead();
    head->set_version("1.0.0");
    head->set_appidentifier("com.oru.local");
    head->set_userid(player.userId);
    head->set_accesstoken(player.token);
    return cm;
}

// The body of the reply in an answer, parsed; false when there is none.
bool ReplyOf(const std::string& answer, ::Server::ServerMessage& reply) {
    const auto at = answer.find("\r\n\r\n");
    return at != std::string::npos && reply.ParseFromString(answer.substr(at + 4));
}

std::string Input(std::uint8_t route, std::uint8_t mode, std::uint8_t chunk, const std::string& body) {
    std::string out{static_cast<char>(route), static_cast<char>(mode), static_cast<char>(chunk)};
    return out + body;
}

}  // namespace

namespace Oru::Fuzz {

void SetUp() {
    // A damaged text field is refused with a log line per input: no use here.
    google::protobuf::SetLogHandler(nullptr);
    State& s = S();
    s.dataDir =
        std::filesystem::temp_directory_path() / ("oru-fuzz-playserver-" + std::to_string(::getpid()));
    std::filesystem::remove_all(s.dataDir);
    PlayServer::Options options;
    options.dataDir = s.dataDir;
    options.clock = [] { return std::int64_t{1'700'000'000}; };
    options.developer = true;
    s.server = std::make_unique<PlayServer::Server>(options);
    if (!s.server->Start()) Fail("the play server did not start");
    std::atexit([] {
        S().server.reset();
        std::filesystem::remove_all(S().dataDir);
    });
    s.routes = s.server->Routes();
    ::Client::ClientMessage cm = Envelope({});
    cm.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    cm.mutable_loginreq()->set_authid("fuzz");
    const std::string body = cm.SerializeAsString();
    ::Server::ServerMessage reply;
    const std::string answer = Exchange(Request("api/v1/user/register", Sized(body), body));
    if (!ReplyOf(answer, reply) || !reply.has_loginreply())
        Fail("the fuzz player could not register: " + answer.substr(0, answer.find("\r\n")));
    s.player = {reply.loginreply().userid(), reply.loginreply().tokendata().accesstoken()};
}

// Each route's envelope with its request present and empty, the player's
// head, sent whole, chunked and in each encoding.
void MakeSeeds(const SeedSink& sink) {
    const State& s = S();
    for (std::size_t i = 0; i < s.routes.size(); ++i) {
        ::Client::ClientMessage cm = Envelope({});
        const auto* field = cm.GetDescriptor()->FindFieldByName(s.routes[i].field);
        if (field != nullptr) (void)cm.GetReflection()->MutableMessage(&cm, field);
        const std::string body = cm.SerializeAsString();
        const auto route = static_cast<std::uint8_t>(i);
        const std::string name = std::to_string(i) + "-" + (*s.routes[i].field ? s.routes[i].field : "head");
        sink(name, Input(route, 0x10, 0, body));
        sink(name + "-" + std::to_string(i % 3 + 1),
             Input(route, static_cast<std::uint8_t>(0x1C | (i % 3 + 1)), 7, body));
    }
    sink("raw-chunks", Input(0, 0x20, 0, "5\r\nhello\r\n0\r\n\r\n"));
    sink("unknown-path",
         Input(static_cast<std::uint8_t>(s.routes.size()), 0x10, 0, Envelope({}).SerializeAsString()));
}

}  // namespace Oru::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const State& s = S();
    const std::size_t route = data[0] % (s.routes.size() + 1);
    const std::string path = route < s.routes.size() ? s.routes[route].path : "api/v1/no/such/route";
    const int encoding = data[1] & 3;
    std::string body(reinterpret_cast<const char*>(data) + 3, size - 3);
    std::string request;
    if (data[1] & 0x20) {
        request = Request(path, "Transfer-Encoding: chunked\r\n", body);
    } else {
        if (data[1] & 0x10) {
            ::Client::ClientMessage cm;
            if (cm.ParseFromString(body)) {
                cm.mutable_protohead()->set_userid(s.player.userId);
                cm.mutable_protohead()->set_accesstoken(s.player.token);
                body = cm.SerializeAsString();
            }
        }
        static const char* const kNames[] = {"", "gzip", "deflate", "br"};
        std::string headers =
            encoding == 0 ? "" : std::string("Content-Encoding: ") + kNames[encoding] + "\r\n";
        if (encoding != 0 && (data[1] & 4)) body = Compress(body, encoding);
        if (data[1] & 8) {
            const std::size_t piece = data[2] == 0 ? 1 : data[2];
            std::string framed;
            char head[32];
            for (std::size_t at = 0; at < body.size(); at += piece) {
                const std::size_t n = std::min(piece, body.size() - at);
                std::snprintf(head, sizeof head, "%zx\r\n", n);
                framed += head;
                framed.append(body, at, n);
                framed += "\r\n";
            }
            framed += "0\r\n\r\n";
            request = Request(path, headers + "Transfer-Encoding: chunked\r\n", framed);
        } else {
            request = Request(path, headers + Sized(body), body);
        }
    }
    bool cut = false;
    const std::string answer = Exchange(request, &cut);
    if (!(cut && answer.empty()) && answer.rfind("HTTP/1.1 ", 0) != 0)
        Fail("no HTTP answer to a request on " + path);
    return 0;
}
