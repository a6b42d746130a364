// The server under clients that misbehave and a database that goes away; the start-up it does on
// its own (certificate); PostgreSQL shared by two server processes.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Support.h"

namespace rovaro::server::test {
namespace {

namespace asio = boost::asio;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ServerStart, MakesASelfSignedCertificateOnceAndKeepsTheKeyPrivate) {
    TempDir data;
    std::string firstCert;
    {
        ServerProcess server(data.Path());
        EXPECT_NE(server.Output().find(data.Path() + "/cert.pem"), std::string::npos) << server.Output();
        firstCert = ReadAll(server.CaFile());
        Client client(server.Port(), server.CaFile());
        EXPECT_EQ(client.Send("GET", "/healthz").status, 200);
        // A client that does not trust the certificate is turned away by its own verification.
        Client untrusting(server.Port(), "/etc/ssl/certs/ca-certificates.crt");
        auto r = untrusting.Send("GET", "/healthz");
        EXPECT_EQ(r.status, 0);
    }
    struct stat key {};
    ASSERT_EQ(::stat((data.Path() + "/key.pem").c_str(), &key), 0);
    EXPECT_EQ(key.st_mode & 077, 0u);
    ServerProcess again(data.Path());
    EXPECT_EQ(ReadAll(again.CaFile()), firstCert);
}

TEST(ServerStart, OperatorCertificateAndHelp) {
    TempDir made, data;
    { ServerProcess maker(made.Path()); }
    ServerProcess server(data.Path(), {"--tls-cert", made.Path() + "/cert.pem", "--tls-key", made.Path() + "/key.pem"});
    Client client(server.Port(), made.Path() + "/cert.pem");
    EXPECT_EQ(client.Send("GET", "/healthz").status, 200);
    EXPECT_FALSE(std::ifstream(data.Path() + "/cert.pem").good());

    std::string help;
    EXPECT_EQ(RunServerCommand({"--help"}, help), 0);
    for (const char* option : {"--listen", "--data-dir", "--tls-cert", "--tls-key", "--db", "--threads", "backups"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    std::string bad;
    EXPECT_NE(RunServerCommand({"--frobnicate"}, bad), 0);
}

TEST(ServerStart, OperatorCommandsRefuseAFolderWithoutADatabase) {
    TempDir empty;
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"backups", "list", "sam"}, {"accounts", "delete", "sam"}}) {
        auto args = command;
        args.insert(args.end(), {"--data-dir", empty.Path() + "/mistyped"});
        std::string output;
        EXPECT_NE(RunServerCommand(args, output), 0) << command[0];
        EXPECT_NE(output.find("no database in"), std::string::npos) << output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path())) << "nothing is made there";
}

// A TLS connection from the test itself, to send what no well-behaved client would.
struct RawTls {
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::ssl::stream<asio::ip::tcp::socket> stream{io, tls};

    explicit RawTls(unsigned short port) {
        stream.next_layer().connect({asio::ip::make_address("127.0.0.1"), port});
        stream.handshake(asio::ssl::stream_base::client);
    }
    // True when the server closed the connection (rather than the read timing out here).
    bool ClosedByServer(std::chrono::seconds limit) {
        stream.next_layer().non_blocking(true);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        char byte;
        while (std::chrono::steady_clock::now() < deadline) {
            boost::system::error_code ec;
            stream.read_some(asio::buffer(&byte, 1), ec);
            if (ec == asio::error::would_block) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            if (ec) return true;
        }
        return false;
    }
};

// A client that sends a body over the limit whole before it reads, as most do, still reads the
// 413: the server does not close on its unread bytes (that resets the connection and drops the
// answer on the client's side).
TEST(Clients, AnOversizedBodySentWholeStillGetsItsAnswer) {
    TempDir data;
    ServerProcess server(data.Path());
    RawTls client(server.Port());
    const std::string body(4 << 20, 'A');
    const std::string head = "POST /gamedata HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                             "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    boost::system::error_code ec;
    asio::write(client.stream, asio::buffer(head + body), ec);
    EXPECT_FALSE(ec) << ec.message();
    std::string answer;
    char chunk[4096];
    for (;;) {
        const std::size_t n = client.stream.read_some(asio::buffer(chunk), ec);
        answer.append(chunk, n);
        if (ec) break;
    }
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << ec.message() << ": " << answer.substr(0, 200);
}

// A body whose coding is not chunked has no length the server can trust (RFC 9112): a request
// smuggled behind it must not be read as the next one.
TEST(Clients, ATransferEncodingOtherThanChunkedIsRefusedAndTheConnectionClosed) {
    TempDir data;
    ServerProcess server(data.Path());
    for (const char* framing : {"Transfer-Encoding: gzip\r\nContent-Length: 5\r\n",
                                "Transfer-Encoding: chunked, gzip\r\n", "Transfer-Encoding: identity\r\n"}) {
        RawTls client(server.Port());
        const std::string request = std::string("POST /sessions HTTP/1.1\r\nHost: 127.0.0.1\r\n") + framing +
                                    "\r\nhelloGET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        asio::write(client.stream, asio::buffer(request));
        std::string answer;
        char chunk[4096];
        boost::system::error_code ec;
        while (!ec) answer.append(chunk, client.stream.read_some(asio::buffer(chunk), ec));
        EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << framing << answer;
        EXPECT_EQ(answer.find("\"ok\""), std::string::npos) << "the request behind it was not answered";
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    }
}

TEST(Clients, UnfinishedHeadersAndThousandsOfIdleConnectionsHoldUpNoOne) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 8192);
    setrlimit(RLIMIT_NOFILE, &limit);
    const int idleCount = static_cast<int>(std::min<rlim_t>(limit.rlim_cur - 200, 2000));

    TempDir data;
    ServerProcess server(data.Path(), {"--request-timeout", "2"});
    Client client(server.Port(), server.CaFile());
    const std::string token = client.CreateAccount("ivan");

    RawTls slow(server.Port());
    asio::write(slow.stream, asio::buffer(std::string("POST /gamedata HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-")));

    // From another address, which the server lets hold no more than its share.
    std::vector<int> idle;
    for (int i = 0; i < idleCount; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7f000002);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(server.Port());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << i;
        idle.push_back(fd);
    }
    auto stored = client.GameData(StoreBody("ivan", Record(4)), token);
    EXPECT_EQ(stored.status, 200) << stored.error;
    EXPECT_EQ(client.GameData(FetchBody("ivan"), token).body, "\"" + Record(4) + "\"");

    EXPECT_TRUE(slow.ClosedByServer(std::chrono::seconds(30)));
    // The idle ones past the cap were closed as they came; the rest, at the request timeout.
    int closed = 0;
    for (int fd : idle) {
        pollfd p{fd, POLLIN, 0};
        char byte;
        if (::poll(&p, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) ++closed;
    }
    EXPECT_GE(closed, idleCount - 256);
    for (int fd : idle) ::close(fd);
    EXPECT_EQ(client.Send("GET", "/healthz").status, 200);
}

TEST(Postgres, TwoServersShareOneDatabase) {
    PgCluster* cluster = PgCluster::Get();
    if (!cluster) GTEST_SKIP() << "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
    const std::string db = cluster->NewDatabase();
    TempDir dataA, dataB;
    ServerProcess a(dataA.Path(), {"--db", db});
    ServerProcess b(dataB.Path(), {"--db", db});
    Client onA(a.Port(), a.CaFile()), onB(b.Port(), b.CaFile());

    const std::string token = onA.CreateAccount("judy");
    ASSERT_FALSE(token.empty());
    const std::string record = MonoRecord("mono_complete");
    ASSERT_EQ(onA.GameData(StoreBody("judy", record), token).status, 200);
    EXPECT_EQ(onB.GameData(FetchBody("judy"), token).body, "\"" + record + "\"");
    // A sign-out on one is a sign-out on both.
    ASSERT_EQ(onB.Send("DELETE", "/sessions/me", "", {{"Authorization", "Bearer " + token}}).status, 204);
    EXPECT_EQ(onA.GameData(FetchBody("judy"), token).status, 401);
    EXPECT_EQ(onA.Send("POST", "/accounts", R"({"name":"judy","password":"long enough"})").status, 409);
}

TEST(Postgres, ADatabaseThatGoesAwayIsA503UntilItIsBack) {
    PgCluster* cluster = PgCluster::Get();
    if (!cluster) GTEST_SKIP() << "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
    const std::string db = cluster->NewDatabase();
    TempDir data;
    ServerProcess server(data.Path(), {"--db", db});
    Client client(server.Port(), server.CaFile());
    const std::string token = client.CreateAccount("kate");
    ASSERT_EQ(client.GameData(StoreBody("kate", Record(1)), token).status, 200);

    cluster->Stop();
    EXPECT_EQ(client.GameData(StoreBody("kate", Record(2)), token).status, 503);
    EXPECT_EQ(client.GameData(FetchBody("kate"), token).status, 503);
    EXPECT_EQ(client.Send("POST", "/sessions", R"({"name":"kate","password":"correct horse"})").status, 503);
    EXPECT_EQ(client.Send("GET", "/healthz").status, 200);
    cluster->Start();

    EXPECT_EQ(client.GameData(FetchBody("kate"), token).body, "\"" + Record(1) + "\"");
    ASSERT_EQ(client.GameData(StoreBody("kate", Record(3)), token).status, 200);
    EXPECT_EQ(client.GameData(FetchBody("kate"), token).body, "\"" + Record(3) + "\"");
    const std::string log = ReadAll(data.Path() + "/logs/server.log");
    EXPECT_NE(log.find("database unavailable"), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos);
    EXPECT_EQ(log.find("correct horse"), std::string::npos);
}

}  // namespace
}  // namespace rovaro::server::test
