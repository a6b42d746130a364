// Browsers and the server: CORS for the listed origins only, and the web build's files served from
// a folder that no request path may leave.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <filesystem>
#include <fstream>
#include <thread>

#include "Support.h"

using namespace rovaro::server::test;
namespace fs = std::filesystem;

namespace {

const std::string kPage = "https://game.example.org:8443";
const std::string kOtherPage = "http://127.0.0.1:8080";

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Gunzip(const std::string& data) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return "<inflateInit failed>";
    std::string out;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : "<not gzip>";
}

std::string Header(const Response& r, const std::string& name) {
    const auto it = r.headers.find(name);
    return it == r.headers.end() ? std::string() : it->second;
}

}  // namespace

TEST(Cors, OnlyTheListedOriginsGetCorsHeaders) {
    TempDir data;
    ServerProcess server(data.Path(), {"--cors-origin", kPage, "--cors-origin", kOtherPage + "/"});
    ASSERT_TRUE(server.Running()) << server.Output();
    Client client(server.Port(), server.CaFile());
    const std::string token = client.CreateAccount("agnes");
    ASSERT_FALSE(token.empty());

    struct Case {
        const char* what;
        std::string method, path, origin;
        std::map<std::string, std::string> headers;
        long status;
        bool cors;
    };
    const std::vector<Case> cases{
        {"a listed origin", "GET", "/healthz", kPage, {}, 200, true},
        {"the second listed origin (given with a slash)", "GET", "/healthz", kOtherPage, {}, 200, true},
        {"a refusal, which the page must be able to read", "GET", "/sessions/me", kPage, {}, 401, true},
        {"a signed-in call", "GET", "/sessions/me", kPage, {{"Authorization", "Bearer " + token}}, 200, true},
        {"an unknown path", "GET", "/nothing-here", kPage, {}, 404, true},
        {"an unlisted origin", "GET", "/healthz", "https://evil.example.org", {}, 200, false},
        {"a listed host on another port", "GET", "/healthz", "https://game.example.org:8444", {}, 200, false},
        {"a listed host on another scheme", "GET", "/healthz", "http://game.example.org:8443", {}, 200, false},
        {"no origin", "GET", "/healthz", "", {}, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto headers = c.headers;
        if (!c.origin.empty()) headers["Origin"] = c.origin;
        const Response r = client.Send(c.method, c.path, {}, headers);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(Header(r, "access-control-allow-origin"), c.cors ? c.origin : "");
        EXPECT_EQ(Header(r, "vary").find("Origin") != std::string::npos, c.cors) << Header(r, "vary");
    }

    // The preflight before a request with a token or a JSON body.
    for (const std::string path : {"/sessions/me", "/gamedata", "/accounts"}) {
        SCOPED_TRACE(path);
        const Response allowed = client.Send("OPTIONS", path, {},
                                             {{"Origin", kPage},
                                              {"Access-Control-Request-Method", "DELETE"},
                                              {"Access-Control-Request-Headers", "authorization,content-type"}});
        EXPECT_EQ(allowed.status, 204);
        EXPECT_EQ(Header(allowed, "access-control-allow-origin"), kPage);
        EXPECT_EQ(Header(allowed, "access-control-allow-methods"), "GET, POST, DELETE");
        EXPECT_EQ(Header(allowed, "access-control-allow-headers"), "Authorization, Content-Type");
        EXPECT_EQ(Header(allowed, "vary"), "Origin");

        const Response refused = client.Send("OPTIONS", path, {},
                                             {{"Origin", "https://evil.example.org"},
                                              {"Access-Control-Request-Method", "POST"}});
        EXPECT_EQ(Header(refused, "access-control-allow-origin"), "");
        EXPECT_EQ(Header(refused, "access-control-allow-methods"), "");
        EXPECT_EQ(Header(refused, "access-control-allow-headers"), "");
    }
    // The preflight changed nothing: the session is still there.
    EXPECT_EQ(client.Send("GET", "/sessions/me", {}, {{"Authorization", "Bearer " + token}}).status, 200);
}

TEST(Cors, WithoutListedOriginsNoAnswerCarriesCorsHeaders) {
    TempDir data;
    ServerProcess server(data.Path());
    ASSERT_TRUE(server.Running()) << server.Output();
    Client client(server.Port(), server.CaFile());
    const Response r = client.Send("GET", "/healthz", {}, {{"Origin", kPage}});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(Header(r, "access-control-allow-origin"), "");
    const Response preflight =
        client.Send("OPTIONS", "/accounts", {}, {{"Origin", kPage}, {"Access-Control-Request-Method", "POST"}});
    EXPECT_EQ(Header(preflight, "access-control-allow-origin"), "");
    EXPECT_EQ(Header(preflight, "access-control-allow-methods"), "");
    std::string output;
    EXPECT_EQ(RunServerCommand({"--cors-origin", "game.example.org"}, output), 2);
    EXPECT_NE(output.find("--cors-origin"), std::string::npos) << output;
}

class WebRoot : public ::testing::Test {
  protected:
    TempDir base, data;
    fs::path root = fs::path(base.Path()) / "web";
    const std::string secret = "the key to everything";
    std::string script, wasm, packed;

    void SetUp() override {
        for (int i = 0; i < 200; ++i) script += "Module.line" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
        for (int i = 0; i < 4096; ++i) wasm += static_cast<char>(i % 7 == 0 ? i % 256 : 0);
        Write(root / "index.html", "<!doctype html><title>Rovaro</title>");
        Write(root / "rovaro.js", script);
        Write(root / "rovaro.wasm", wasm);
        Write(root / "css" / "rovaro.css", "canvas { width: 100vw; }");
        Write(root / "rovaro.data", std::string(5000, 'd'));
        Write(fs::path(base.Path()) / "secret.txt", secret);
        Write(fs::path(base.Path()) / "outside" / "secret.txt", secret);
        Write(fs::path(base.Path()) / "web-other" / "secret.txt", secret);
        fs::create_symlink(fs::path(base.Path()) / "secret.txt", root / "link.txt");
        fs::create_directory_symlink(fs::path(base.Path()) / "outside", root / "linked");
        // A prepacked copy, as the build leaves next to its largest file.
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        std::string raw(5000, 'd');
        packed.resize(deflateBound(&z, raw.size()) + 32);
        z.next_in = reinterpret_cast<Bytef*>(raw.data());
        z.avail_in = static_cast<uInt>(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(packed.data());
        z.avail_out = static_cast<uInt>(packed.size());
        deflate(&z, Z_FINISH);
        packed.resize(z.total_out);
        deflateEnd(&z);
        Write(root / "rovaro.data.gz", packed);
    }
};

TEST_F(WebRoot, ServesTheBuildsFilesWithTheirTypesAndGzip) {
    ServerProcess server(data.Path(), {"--web-root", root.string()});
    ASSERT_TRUE(server.Running()) << server.Output();
    Client client(server.Port(), server.CaFile());
    const std::map<std::string, std::string> gzip{{"Accept-Encoding", "gzip, deflate, br"}};

    struct Case {
        std::string path, type, body;
    };
    const std::vector<Case> cases{
        {"/", "text/html; charset=utf-8", "<!doctype html><title>Rovaro</title>"},
        {"/index.html", "text/html; charset=utf-8", "<!doctype html><title>Rovaro</title>"},
        {"/rovaro.js", "text/javascript; charset=utf-8", script},
        {"/rovaro.wasm", "application/wasm", wasm},
        {"/css/rovaro.css", "text/css; charset=utf-8", "canvas { width: 100vw; }"},
        {"/css/", "", ""},  // a folder without index.html
        {"/rovaro%2Ejs", "text/javascript; charset=utf-8", script},
        {"/rovaro.js?v=2", "text/javascript; charset=utf-8", script},
        {"/missing.js", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Response plain = client.Send("GET", c.path);
        if (c.type.empty()) {
            EXPECT_EQ(plain.status, 404);
            continue;
        }
        EXPECT_EQ(plain.status, 200);
        EXPECT_EQ(Header(plain, "content-type"), c.type);
        EXPECT_EQ(Header(plain, "content-encoding"), "");
        EXPECT_EQ(plain.body, c.body);
        const Response packedAnswer = client.Send("GET", c.path, {}, gzip);
        EXPECT_EQ(packedAnswer.status, 200);
        EXPECT_EQ(Header(packedAnswer, "content-type"), c.type);
        if (c.body.size() > 1000) {
            EXPECT_EQ(Header(packedAnswer, "content-encoding"), "gzip");
            EXPECT_LT(packedAnswer.body.size(), c.body.size());
            EXPECT_EQ(Gunzip(packedAnswer.body), c.body);
        } else if (Header(packedAnswer, "content-encoding") == "gzip") {
            EXPECT_EQ(Gunzip(packedAnswer.body), c.body);
        } else {
            EXPECT_EQ(packedAnswer.body, c.body);
        }
    }

    // The .gz sibling is sent as it is; a client that takes no gzip gets the file itself.
    const Response data = client.Send("GET", "/rovaro.data", {}, gzip);
    EXPECT_EQ(Header(data, "content-encoding"), "gzip");
    EXPECT_EQ(Header(data, "content-type"), "application/octet-stream");
    EXPECT_EQ(data.body, packed);
    EXPECT_EQ(client.Send("GET", "/rovaro.data", {}, {{"Accept-Encoding", "gzip;q=0"}}).body, std::string(5000, 'd'));

    // Unchanged files are answered 304 to the browser's copy; HEAD tells the size only.
    const Response first = client.Send("GET", "/rovaro.js");
    ASSERT_FALSE(Header(first, "etag").empty());
    const Response again = client.Send("GET", "/rovaro.js", {}, {{"If-None-Match", Header(first, "etag")}});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    Write(root / "rovaro.js", script + "// rebuilt\n");
    const Response rebuilt = client.Send("GET", "/rovaro.js", {}, {{"If-None-Match", Header(first, "etag")}});
    EXPECT_EQ(rebuilt.status, 200);
    EXPECT_EQ(rebuilt.body, script + "// rebuilt\n");
    EXPECT_EQ(Gunzip(client.Send("GET", "/rovaro.js", {}, gzip).body), script + "// rebuilt\n");
    const Response head = client.Send("HEAD", "/rovaro.wasm");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(Header(head, "content-length"), std::to_string(wasm.size()));

    // A name that carries its content's hash never changes its bytes: the browser keeps it without
    // asking again. Every other name is asked for each time.
    Write(root / "rovaro.0123456789abcdef.wasm", wasm);
    const std::vector<std::pair<std::string, std::string>> caching{
        {"/rovaro.0123456789abcdef.wasm", "public, max-age=31536000, immutable"},
        {"/rovaro.wasm", "no-cache"},
        {"/index.html", "no-cache"},
    };
    for (const auto& [path, expected] : caching) EXPECT_EQ(Header(client.Send("GET", path), "cache-control"), expected) << path;

    // The API is still the API, and only GET and HEAD reach the files.
    EXPECT_EQ(client.Send("GET", "/healthz").body, R"({"status":"ok"})");
    EXPECT_EQ(client.Send("POST", "/index.html", "x").status, 404);
    EXPECT_EQ(client.Send("DELETE", "/rovaro.js").status, 404);
}

TEST_F(WebRoot, HeadIsAnsweredWhereverGetIs) {
    ServerProcess server(data.Path(), {"--web-root", root.string()});
    Client client(server.Port(), server.CaFile());
    for (const char* path : {"/healthz", "/privacy", "/terms?lang=ko", "/metrics", "/rovaro.js", "/"}) {
        const Response get = client.Send("GET", path);
        const Response head = client.Send("HEAD", path);
        EXPECT_EQ(head.status, 200) << path;
        EXPECT_TRUE(head.body.empty()) << path;
        if (std::string(path) != "/metrics") {
            EXPECT_EQ(Header(head, "content-length"), std::to_string(get.body.size())) << path;
        }
    }
    EXPECT_EQ(client.Send("HEAD", "/gamedata").status, 405);
}

// Slow readers of a large file, as phones on a bad network fetch the game's data: each answer
// is sent from the file or one shared compressed copy, not from a copy of its own.
TEST_F(WebRoot, ThreeHundredSlowReadersOfALargeFileShareIt) {
    std::string large(10 << 20, '\0');
    std::uint32_t state = 7;
    for (auto& c : large) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    Write(root / "big.data", large);
    ServerProcess server(data.Path(), {"--web-root", root.string()});
    const std::size_t before = server.PeakMemory();

    namespace asio = boost::asio;
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    std::vector<std::unique_ptr<asio::ssl::stream<asio::ip::tcp::socket>>> readers;
    std::size_t started = 0;
    for (int i = 0; i < 300; ++i) {
        auto stream = std::make_unique<asio::ssl::stream<asio::ip::tcp::socket>>(io, tls);
        boost::system::error_code ec;
        // From a few addresses: one may hold no more than its share of connections.
        stream->next_layer().open(asio::ip::tcp::v4());
        stream->next_layer().bind({asio::ip::make_address("127.0.0." + std::to_string(2 + i % 3)), 0});
        stream->next_layer().connect({asio::ip::make_address("127.0.0.1"), server.Port()}, ec);
        if (!ec) stream->handshake(asio::ssl::stream_base::client, ec);
        ASSERT_FALSE(ec) << i << ": " << ec.message();
        const std::string request = std::string("GET /big.data HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                                    (i % 2 ? "Accept-Encoding: gzip\r\n" : "") + "\r\n";
        asio::write(*stream, asio::buffer(request), ec);
        char chunk[4096];
        const std::size_t n = stream->read_some(asio::buffer(chunk), ec);
        if (!ec && std::string_view(chunk, n).starts_with("HTTP/1.1 200")) ++started;
        readers.push_back(std::move(stream));
    }
    // Every answer is under way and none is read to its end.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::size_t peak = server.PeakMemory();
    readers.clear();
    RecordProperty("peak_mb", std::to_string(peak >> 20));
    EXPECT_EQ(started, 300u);
    EXPECT_LT(peak, 300u << 20) << "from " << before / (1 << 20) << " MB at start";
}

TEST_F(WebRoot, NoRequestPathLeavesTheRoot) {
    ServerProcess server(data.Path(), {"--web-root", root.string()});
    ASSERT_TRUE(server.Running()) << server.Output();
    Client client(server.Port(), server.CaFile());
    const std::vector<std::string> paths{
        "/../secret.txt",
        "/css/../../secret.txt",
        "/%2e%2e/secret.txt",
        "/%2E%2E/secret.txt",
        "/.%2e/secret.txt",
        "/%2e%2e%2fsecret.txt",
        "/css/..%2f..%2fsecret.txt",
        "/css/%2e%2e/%2e%2e/secret.txt",
        "/..%5csecret.txt",
        "/../web-other/secret.txt",
        "/%2e%2e/outside/secret.txt",
        "/" + fs::path(base.Path()).string() + "/secret.txt",
        "/%2f" + fs::path(base.Path()).string().substr(1) + "/secret.txt",
        "/link.txt",             // a symlink to a file outside
        "/linked/secret.txt",    // through a symlinked folder outside
        "/linked/",
        "/secret.txt%00.html",
        "/%",
        "/%zz/secret.txt",
        "/..",
        "/./../secret.txt",
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        for (const auto& headers : {std::map<std::string, std::string>{},
                                    std::map<std::string, std::string>{{"Accept-Encoding", "gzip"}}}) {
            const Response r = client.Send("GET", path, {}, headers);
            EXPECT_TRUE(r.status == 404 || r.status == 400) << r.status;
            EXPECT_EQ(r.body.find(secret), std::string::npos);
            EXPECT_EQ(Gunzip(r.body).find(secret), std::string::npos);
        }
    }
    // A symlink that stays inside the root is followed.
    fs::create_symlink(root / "rovaro.js", root / "game.js");
    EXPECT_EQ(client.Send("GET", "/game.js").body, script);
    // The server still answers after all of that.
    EXPECT_EQ(client.Send("GET", "/").status, 200);
}
