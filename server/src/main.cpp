// rovaro-server: the game's backup server, and the operator's commands on its backups.

#include <boost/asio/ip/address.hpp>
#include <grp.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "BackupService.h"
#include "GameServer.h"
#include "Certificate.h"
#include "ConfigFile.h"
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
  rovaro-server accounts delete NAME [OPTIONS]     delete an account, its sessions and backups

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
  --session-days N          a session unused for N days ends (default 90)
  --hash-threads N          password hashes at once, 64 MiB each (default: a quarter of the
                            cores, 1 to 4)
  --hash-queue N            password checks that may wait for one; more are answered 503 (default 8)
  --accounts-per-address N  new accounts an hour from one address (default 20)
  --accounts-per-hour N     new accounts an hour in all (default 1000)
  --connections-per-address N
                            open connections from one address (default 256)
  --trusted-proxy ADDRESS   a balancer in front (its IP address): from it, the client's address
                            is the last one of X-Forwarded-For that is not a trusted proxy, for
                            the limits per address; repeat for more. From any other peer the
                            header is ignored
  --proxy-protocol MODE     off (default), optional or required: a trusted proxy's connections
                            start with a PROXY protocol header (v1 or v2) naming the client, as
                            from a balancer passing TLS through; a header from any other peer
                            closes the connection, as does a trusted proxy's connection without
                            one when required
  --config FILE             read these options from FILE first, one `name = value` a line
                            (default )" ROVARO_SERVER_CONFIG R"( where it exists); the
                            command line wins
  --no-config               read no configuration file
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
    int sessionDays = 90;
    int hashThreads = 0;
    int hashQueue = 8;
    int accountsPerAddress = 20;
    int accountsPerHour = 1000;
    int connectionsPerAddress = 256;
    std::vector<std::string> trustedProxies;
    ProxyProtocol proxyProtocol = ProxyProtocol::Off;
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

std::string ProxyAddress(const std::string& text) {
    boost::system::error_code ec;
    boost::asio::ip::make_address(text, ec);
    if (ec) Fail("--trusted-proxy takes an IP address, not " + text);
    return text;
}

ProxyProtocol ProxyProtocolMode(const std::string& text) {
    if (text == "off") return ProxyProtocol::Off;
    if (text == "optional") return ProxyProtocol::Optional;
    if (text == "required") return ProxyProtocol::Required;
    Fail("--proxy-protocol takes off, optional or required, not " + text);
}

// Sets one option from the command line or the configuration file; false for an unknown one.
template <class Value>
bool Apply(Options& o, const std::string& arg, Value&& value) {
    if (arg == "--listen") o.listen = value();
    else if (arg == "--data-dir") o.dataDir = value();
    else if (arg == "--tls-cert") o.certFile = value();
    else if (arg == "--tls-key") o.keyFile = value();
    else if (arg == "--db") o.db = value();
    else if (arg == "--threads") o.threads = Number(value(), "thread count");
    else if (arg == "--app-key") o.appKey = value();
    else if (arg == "--request-timeout") o.requestTimeout = Number(value(), "timeout");
    else if (arg == "--cors-origin") o.corsOrigins.push_back(Origin(value()));
    else if (arg == "--web-root") o.webRoot = value();
    else if (arg == "--session-days") o.sessionDays = Number(value(), "day count");
    else if (arg == "--hash-threads") o.hashThreads = Number(value(), "thread count");
    else if (arg == "--hash-queue") o.hashQueue = Number(value(), "queue length");
    else if (arg == "--accounts-per-address") o.accountsPerAddress = Number(value(), "account count");
    else if (arg == "--accounts-per-hour") o.accountsPerHour = Number(value(), "account count");
    else if (arg == "--connections-per-address") o.connectionsPerAddress = Number(value(), "connection count");
    else if (arg == "--trusted-proxy") o.trustedProxies.push_back(ProxyAddress(value()));
    else if (arg == "--proxy-protocol") o.proxyProtocol = ProxyProtocolMode(value());
    else return false;
    return true;
}

// The configuration file named by --config, else the installed one where it exists; none with
// --no-config.
std::optional<std::filesystem::path> ConfigPath(int argc, char** argv) {
    std::optional<std::filesystem::path> path;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-config") return std::nullopt;
        if (arg == "--config") {
            if (i + 1 >= argc) Fail("--config needs a file");
            path = argv[++i];
            named = true;
        }
    }
    std::error_code ec;
    if (!named && std::filesystem::exists(ROVARO_SERVER_CONFIG, ec)) path = ROVARO_SERVER_CONFIG;
    return path;
}

Options Parse(int argc, char** argv) {
    Options o;
    if (auto file = ConfigPath(argc, argv)) {
        std::string error;
        auto lines = ReadConfigFile(*file, error);
        if (!error.empty()) Fail(error);
        for (const auto& line : lines) {
            if (!Apply(o, line.name, [&] { return line.value; })) {
                Fail(line.where + ": unknown option '" + line.name.substr(2) + "' (see --help)");
            }
        }
    }
    bool corsFromCommandLine = false, proxiesFromCommandLine = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--config") {
            ++i;  // read above
        } else if (arg == "--no-config") {
        } else if (arg.rfind("--", 0) == 0) {
            // A list on the command line replaces the file's.
            if (arg == "--cors-origin" && !corsFromCommandLine) {
                o.corsOrigins.clear();
                corsFromCommandLine = true;
            }
            if (arg == "--trusted-proxy" && !proxiesFromCommandLine) {
                o.trustedProxies.clear();
                proxiesFromCommandLine = true;
            }
            if (!Apply(o, arg, value)) Fail("unknown option " + arg + " (see --help)");
        } else {
            o.command.push_back(arg);
        }
    }
    if (o.dataDir.empty()) {
        const char* home = std::getenv("HOME");
        o.dataDir = std::string(home ? home : ".") + "/.local/share/rovaro-server";
    }
    if (o.certFile.empty() != o.keyFile.empty()) Fail("--tls-cert and --tls-key go together");
    if (o.threads == 0) o.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (o.requestTimeout == 0) Fail("--request-timeout must be at least 1");
    if (o.sessionDays == 0) Fail("--session-days must be at least 1");
    if (o.hashThreads == 0) o.hashThreads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, 4);
    if (o.connectionsPerAddress == 0) Fail("--connections-per-address must be at least 1");
    if (o.proxyProtocol != ProxyProtocol::Off && o.trustedProxies.empty())
        Fail("--proxy-protocol needs the balancer's address in --trusted-proxy");
    return o;
}

std::unique_ptr<Storage> Open(const Options& o) {
    try {
        // As many connections as the server's worker threads (twice the I/O threads) and the
        // password hashing's threads, which sign in after the hash, may use at once.
        return OpenStorage(o.db, o.dataDir, std::max(4, o.threads * 2) + o.hashThreads);
    } catch (const std::exception& e) {
        Fail(std::string("cannot open the database: ") + e.what());
    }
}

int Accounts(const Options& o) {
    const auto& c = o.command;
    if (c.size() != 3 || c[1] != "delete") Fail("accounts delete NAME (see --help)");
    auto storage = Open(o);
    try {
        auto account = storage->FindAccount(c[2]);
        if (!account) Fail("no account " + c[2]);
        if (!storage->DeleteAccount(account->id)) Fail("no account " + c[2]);
        std::cout << "account " << account->name << " (" << account->id << ") deleted with its sessions and backups\n";
        return 0;
    } catch (const StorageUnavailable& e) {
        Fail(std::string("database: ") + e.what());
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

// Under systemd, stderr is a journal stream: the journal stamps the time itself and reads a line's
// level from its sd-daemon prefix ("<6>" for info).
class JournalSink : public spdlog::sinks::base_sink<std::mutex> {
  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        static constexpr int kPriority[] = {7, 7, 6, 4, 3, 2, 6};  // trace … critical, off
        const int priority = kPriority[static_cast<int>(msg.level)];
        std::string line = "<" + std::to_string(priority) + ">";
        line.append(msg.payload.data(), msg.payload.size());
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    void flush_() override { std::fflush(stderr); }
};

// True when systemd connected stderr to the journal (JOURNAL_STREAM names its device and inode).
bool StderrIsJournal() {
    const char* stream = std::getenv("JOURNAL_STREAM");
    struct stat st {};
    if (!stream || fstat(STDERR_FILENO, &st) != 0) return false;
    return std::string(stream) == std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

void SetUpLogging(const std::string& dataDir) {
    std::vector<spdlog::sink_ptr> sinks;
    if (StderrIsJournal()) {
        // The journal keeps and rotates the log: no file of our own beside it.
        sinks.push_back(std::make_shared<JournalSink>());
    } else {
        sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        try {
            std::filesystem::create_directories(dataDir + "/logs");
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(dataDir + "/logs/server.log",
                                                                                   10 << 20, 5));
        } catch (const std::exception& e) {
            std::cerr << "rovaro-server: logging to the terminal only: " << e.what() << "\n";
        }
    }
    auto logger = std::make_shared<spdlog::logger>("rovaro-server", sinks.begin(), sinks.end());
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
}

// An operator's command run as root on the service's data folder works as the folder's owner, so
// the files it writes (SQLite's journal) stay the service's.
void BecomeOwnerOf(const std::string& dataDir) {
    struct stat st {};
    if (geteuid() != 0 || stat(dataDir.c_str(), &st) != 0 || st.st_uid == 0) return;
    if (setgroups(0, nullptr) != 0 || setgid(st.st_gid) != 0 || setuid(st.st_uid) != 0) {
        Fail("cannot act as the owner of " + dataDir + ": " + std::strerror(errno));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    if (!o.command.empty()) BecomeOwnerOf(o.dataDir);
    if (!Crypto::Init()) Fail("libsodium cannot start");
    if (!o.command.empty()) {
        if (o.command[0] != "backups" && o.command[0] != "accounts")
            Fail("unknown command " + o.command[0] + " (see --help)");
        // A mistyped folder would otherwise get a new empty database and answer "no account".
        std::error_code ec;
        if (o.db.empty() && !std::filesystem::is_regular_file(o.dataDir + "/backups.sqlite3", ec))
            Fail("no database in " + o.dataDir + " (the server's --data-dir, or --db for PostgreSQL)");
        return o.command[0] == "backups" ? Backups(o) : Accounts(o);
    }
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) Fail("cannot make the data folder " + o.dataDir + ": " + ec.message());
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
    http.connectionsPerAddress = o.connectionsPerAddress;
    http.trustedProxies = o.trustedProxies;
    http.proxyProtocol = o.proxyProtocol;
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
    storage->SetSessionLife(std::int64_t{o.sessionDays} * 86400);
    Metrics metrics;
    Router router;
    try {
        // The server outlives the service: stores still committing when it stops answer into it.
        HttpServer server(http, router, metrics);
        BackupSettings settings;
        settings.appKey = o.appKey;
        settings.hashThreads = o.hashThreads;
        settings.hashQueue = o.hashQueue;
        settings.accountsPerAddress = o.accountsPerAddress;
        settings.accountsPerHour = o.accountsPerHour;
        BackupService backup(*storage, metrics, std::move(settings));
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
        for (const auto& proxy : o.trustedProxies) {
            spdlog::info("trusting {} from {}",
                         o.proxyProtocol == ProxyProtocol::Off ? "X-Forwarded-For"
                         : o.proxyProtocol == ProxyProtocol::Optional ? "X-Forwarded-For and PROXY headers"
                                                                       : "PROXY headers (required)",
                         proxy);
        }
        spdlog::info("listening on https://{}:{} with {} ({} threads)", http.address, server.Port(),
                     o.db.empty() ? "SQLite in " + o.dataDir : std::string("PostgreSQL"), o.threads);
        std::cout << "rovaro-server: listening on https://" << http.address << ":" << server.Port() << std::endl;
        server.Run();
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    return 0;
}
