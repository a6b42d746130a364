// rovaro-server: the game's backup server, and the operator's commands on its backups.

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "BackupService.h"
#include "GameServer.h"
#include "Certificate.h"
#include "Crypto.h"
#include "HttpServer.h"
#include "Pages.h"
#include "Requests.h"
#include "StaticFiles.h"
#include "Storage.h"

using namespace rovaro::server;

namespace {

constexpr const char* kUsage = R"(Usage:
  rovaro-server [OPTIONS]                          serve the backup over HTTPS
  rovaro-server backups list NAME [OPTIONS]        list an account's backups, newest first
  rovaro-server backups restore NAME VERSION [OPTIONS]
                                                   make an older backup the account's newest

Options:
  --listen ADDRESS:PORT     where to listen (default 127.0.0.1:8443; port 0 picks a free one)
  --data-dir DIR            database, certificate and logs (default ~/.local/share/rovaro-server)
  --tls-cert FILE           certificate chain (PEM); with --tls-key. Without both, a self-signed
  --tls-key FILE            certificate for localhost is made in the data folder
  --db URL                  postgresql://... for PostgreSQL (default: SQLite in the data folder)
  --threads N               I/O threads (default: the number of cores)
  --app-key KEY             the game's application key (default 61korv7359)
  --request-timeout SECONDS time a client has for each request and between requests (default 15)
  --cors-origin URL         a web page's origin (https://host:port) that may call the server
                            from a browser; repeat for more
  --web-root DIR            also serve the web build's files from DIR (its page over HTTPS)
  --help                    this text
)";

struct Options {
    std::string listen = "127.0.0.1:8443";
    std::string dataDir;
    std::string certFile, keyFile;
    std::string db;
    int threads = 0;
    std::string appKey = "61korv7359";
    int requestTimeout = 15;
    std::vector<std::string> corsOrigins;
    std::string webRoot;
    std::vector<std::string> command;
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "rovaro-server: " << message << "\n";
    std::exit(2);
}

int Number(const std::string& text, const char* what) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) Fail(std::string("bad ") + what + ": " + text);
    return value;
}

// An origin as browsers send it: scheme and host in lower case, no path, no trailing slash.
std::string Origin(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    const auto scheme = text.find("://");
    const std::string head = text.substr(0, scheme);
    if (scheme == std::string::npos || (head != "http" && head != "https") || scheme + 3 >= text.size() ||
        text.find('/', scheme + 3) != std::string::npos) {
        Fail("--cors-origin takes an origin such as https://game.example.org:8443, not " + text);
    }
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--listen") o.listen = value();
        else if (arg == "--data-dir") o.dataDir = value();
        else if (arg == "--tls-cert") o.certFile = value();
        else if (arg == "--tls-key") o.keyFile = value();
        else if (arg == "--db") o.db = value();
        else if (arg == "--threads") o.threads = Number(value(), "thread count");
        else if (arg == "--app-key") o.appKey = value();
        else if (arg == "--request-timeout") o.requestTimeout = Number(value(), "timeout");
        else if (arg == "--cors-origin") o.corsOrigins.push_back(Origin(value()));
        else if (arg == "--web-root") o.webRoot = value();
        else if (arg.rfind("--", 0) == 0) Fail("unknown option " + arg + " (see --help)");
        else o.command.push_back(arg);
    }
    if (o.dataDir.empty()) {
        const char* home = std::getenv("HOME");
        o.dataDir = std::string(home ? home : ".") + "/.local/share/rovaro-server";
    }
    if (o.certFile.empty() != o.keyFile.empty()) Fail("--tls-cert and --tls-key go together");
    if (o.threads == 0) o.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (o.requestTimeout == 0) Fail("--request-timeout must be at least 1");
    return o;
}

std::unique_ptr<Storage> Open(const Options& o) {
    try {
        // As many connections as the server's worker threads (twice the I/O threads) may use.
        return OpenStorage(o.db, o.dataDir, std::max(4, o.threads * 2));
    } catch (const std::exception& e) {
        Fail(std::string("cannot open the database: ") + e.what());
    }
}

int Backups(const Options& o) {
    const auto& c = o.command;
    const bool list = c.size() == 3 && c[1] == "list";
    const bool restore = c.size() == 4 && c[1] == "restore";
    if (!list && !restore) Fail("backups list NAME | backups restore NAME VERSION (see --help)");
    auto storage = Open(o);
    try {
        auto account = storage->FindAccount(c[2]);
        if (!account) Fail("no account " + c[2]);
        if (list) {
            auto versions = storage->ListBackups(account->id);
            if (versions.empty()) std::cout << c[2] << " has no backup\n";
            for (const auto& v : versions) {
                std::time_t t = static_cast<std::time_t>(v.storedAt);
                char when[32];
                std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&t));
                std::cout << v.version << "\t" << when << "\t" << v.size << " bytes\n";
            }
            return 0;
        }
        const std::int64_t version = Number(c[3], "version");
        auto data = storage->Backup(account->id, version);
        if (!data) Fail(c[2] + " has no backup " + c[3]);
        std::vector<bool> ok;
        storage->StoreBatch({{account->id, *data}}, ok);
        if (ok.empty() || !ok[0]) Fail("the restore was not stored");
        std::cout << "backup " << version << " of " << c[2] << " is the newest again ("
                  << storage->ListBackups(account->id).front().version << ")\n";
        return 0;
    } catch (const StorageUnavailable& e) {
        Fail(std::string("database: ") + e.what());
    }
}

void SetUpLogging(const std::string& dataDir) {
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    try {
        std::filesystem::create_directories(dataDir + "/logs");
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(dataDir + "/logs/server.log",
                                                                               10 << 20, 5));
    } catch (const std::exception& e) {
        std::cerr << "rovaro-server: logging to the terminal only: " << e.what() << "\n";
    }
    auto logger = std::make_shared<spdlog::logger>("rovaro-server", sinks.begin(), sinks.end());
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) Fail("cannot make the data folder " + o.dataDir + ": " + ec.message());
    if (!Crypto::Init()) Fail("libsodium cannot start");
    if (!o.command.empty()) {
        if (o.command[0] != "backups") Fail("unknown command " + o.command[0] + " (see --help)");
        return Backups(o);
    }
    SetUpLogging(o.dataDir);

    auto colon = o.listen.rfind(':');
    if (colon == std::string::npos) Fail("--listen takes ADDRESS:PORT");
    HttpServerOptions http;
    http.address = o.listen.substr(0, colon);
    if (http.address.size() > 2 && http.address.front() == '[') http.address = http.address.substr(1, http.address.size() - 2);
    const int port = Number(o.listen.substr(colon + 1), "port");
    if (port > 65535) Fail("bad port in " + o.listen);
    http.port = static_cast<unsigned short>(port);
    http.threads = o.threads;
    http.requestTimeout = std::chrono::seconds(o.requestTimeout);
    http.certFile = o.certFile;
    http.keyFile = o.keyFile;
    http.corsOrigins = o.corsOrigins;
    if (http.certFile.empty()) {
        CertificateFiles files;
        std::string error;
        if (!EnsureSelfSigned(o.dataDir, files, error)) Fail(error);
        http.certFile = files.cert;
        http.keyFile = files.key;
        std::cout << "rovaro-server: self-signed certificate " << files.cert
                  << " (the game trusts it through gameDataServerCaFile)" << std::endl;
    }

    auto storage = Open(o);
    Metrics metrics;
    Router router;
    try {
        // The server outlives the service: stores still committing when it stops answer into it.
        HttpServer server(http, router, metrics);
        BackupService backup(*storage, metrics, o.appKey);
        backup.AddRoutes(router);
        AddPageRoutes(router);
        GameServer game(storage->SharedCookies());
        game.AddRoutes(router);
        std::optional<StaticFiles> web;
        if (!o.webRoot.empty()) {
            web.emplace(o.webRoot);
            web->AddRoutes(router);
            spdlog::info("serving the web build from {}", o.webRoot);
        }
        for (const auto& origin : o.corsOrigins) spdlog::info("CORS for {}", origin);
        spdlog::info("listening on https://{}:{} with {} ({} threads)", http.address, server.Port(),
                     o.db.empty() ? "SQLite in " + o.dataDir : std::string("PostgreSQL"), o.threads);
        std::cout << "rovaro-server: listening on https://" << http.address << ":" << server.Port() << std::endl;
        server.Run();
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    return 0;
}
