#include "Support.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <glob.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/Base64.h"
#include "platform/NrbfList.h"
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"

namespace rovaro::server::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    char pattern[] = "/tmp/rovaro-server-test-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(_path, ec);
}

namespace {

std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

ServerProcess::ServerProcess(std::string dataDir, std::vector<std::string> args) : _dataDir(std::move(dataDir)) {
    std::vector<std::string> full{ROVARO_SERVER_EXE, "--listen", "127.0.0.1:0", "--data-dir", _dataDir,
                                  "--threads", "2"};
    full.insert(full.end(), args.begin(), args.end());
    if (std::find(args.begin(), args.end(), "--config") == args.end()) full.push_back("--no-config");
    int pipes[2];
    if (::pipe(pipes) != 0) throw std::runtime_error("pipe failed");
    const std::string errPath = _dataDir + "/stderr.log";
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(pipes[1], 1);
        // A sanitizer build keeps up to 256 MB of freed memory resident to catch late uses; the
        // server's memory figures would count it.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(sanitizer ? sanitizer : "") + (sanitizer ? ":" : "") + "quarantine_size_mb=16";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (err >= 0) ::dup2(err, 2);
        ::close(pipes[0]);
        auto argv = Argv(full);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipes[1]);
    _out = pipes[0];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const std::string mark = "listening on https://127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{_out, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char chunk[512];
        ssize_t n = ::read(_out, chunk, sizeof chunk);
        if (n <= 0) break;
        _output.append(chunk, static_cast<std::size_t>(n));
        auto at = _output.find(mark);
        if (at != std::string::npos && _output.find('\n', at) != std::string::npos) {
            _port = static_cast<unsigned short>(std::stoi(_output.substr(at + mark.size())));
            return;
        }
    }
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    Kill();
    throw std::runtime_error("rovaro-server did not start: " + _output + text.str());
}

ServerProcess::~ServerProcess() {
    if (_pid > 0) Stop();
    if (_out >= 0) ::close(_out);
}

std::size_t ServerProcess::PeakMemory() const {
    std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

int ServerProcess::Stop() {
    if (_pid <= 0) return -1;
    ::kill(_pid, SIGTERM);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    return status;
}

void ServerProcess::Kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    _pid = -1;
}

int RunServerCommand(const std::vector<std::string>& args, std::string& output) {
    std::vector<std::string> full{ROVARO_SERVER_EXE};
    full.insert(full.end(), args.begin(), args.end());
    int pipes[2];
    if (::pipe(pipes) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipes[1], 1);
        ::dup2(pipes[1], 2);
        ::close(pipes[0]);
        auto argv = Argv(full);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipes[1]);
    char chunk[512];
    ssize_t n;
    while ((n = ::read(pipes[0], chunk, sizeof chunk)) > 0) output.append(chunk, static_cast<std::size_t>(n));
    ::close(pipes[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// "Name: value" lines into the map, names in lower case.
std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* out) {
    std::string line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
        (*static_cast<std::map<std::string, std::string>*>(out))[name] = value;
    }
    return size * count;
}

}  // namespace

Client::Client(unsigned short port, std::string caFile, std::string from)
    : _base("https://127.0.0.1:" + std::to_string(port)),
      _caFile(std::move(caFile)),
      _from(std::move(from)),
      _curl(curl_easy_init()) {}

Client::~Client() { curl_easy_cleanup(static_cast<CURL*>(_curl)); }

Response Client::Send(const std::string& method, const std::string& target, const std::string& body,
                      const std::map<std::string, std::string>& headers) {
    CURL* curl = static_cast<CURL*>(_curl);
    curl_easy_reset(curl);
    Response response;
    const std::string url = _base + target;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, _caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const std::string from = "host!" + _from;
    if (!_from.empty()) curl_easy_setopt(curl, CURLOPT_INTERFACE, from.c_str());
    if ((method != "GET" && method != "DELETE") || !body.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [k, v] : headers) list = curl_slist_append(list, (k + ": " + v).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
    // Sent as written: paths with "..", "%2e" and the like reach the server unchanged.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(list);
    if (rc != CURLE_OK) {
        response.error = curl_easy_strerror(rc);
        return response;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

Response Client::GameData(const std::string& body, const std::string& token) {
    std::map<std::string, std::string> headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    if (!token.empty()) headers["Authorization"] = "Bearer " + token;
    return Send("POST", "/gamedata?dnl=7", body, headers);
}

std::string Client::CreateAccount(const std::string& name, const std::string& password) {
    auto r = Send("POST", "/accounts", R"({"name":")" + name + R"(","password":")" + password + R"("})",
                  {{"Content-Type", "application/json"}});
    if (r.status != 201) return {};
    const std::string key = "\"token\":\"";
    auto at = r.body.find(key);
    if (at == std::string::npos) return {};
    return r.body.substr(at + key.size(), 64);
}

std::string StoreBody(const std::string& user, const std::string& data, const std::string& appkey) {
    return R"({"appkey":")" + appkey + R"(","username":")" + user + R"(","order":0,"data":")" + data + R"("})";
}

std::string FetchBody(const std::string& user, const std::string& appkey) {
    return R"({"appkey":")" + appkey + R"(","username":")" + user + R"(","order":1})";
}

namespace {

const std::string kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

NrbfValue Country(int value) {
    static auto type = [] {
        auto t = std::make_shared<NrbfClass>();
        t->name = "Enums+Country";
        t->libraryName = kLibrary;
        t->memberNames = {"value__"};
        t->memberTypes = {NrbfType::Primitive(NrbfPrimitive::Int32)};
        return t;
    }();
    return NrbfValue::Object(type, {NrbfValue::Int32(value)}, true);
}

}  // namespace

std::string Record(int marker, const std::string& className, std::size_t members) {
    auto type = std::make_shared<NrbfClass>();
    type->name = className;
    type->libraryName = kLibrary;
    type->memberNames = {"_selectedCountry",     "_clearCountry",        "_countryFoundTier",  "_musicFoundList",
                         "_selectedMusicIndex",  "_treasureFoundList",   "_dressFoundList",    "_selectedDressIndex",
                         "_foodFoundList",       "_artFoundList",        "_souvenirFoundList", "_clearLowTierItemCount",
                         "_magicStickItemCount", "_startBoostItemCount", "_quizList"};
    const auto country = NrbfType::Class("Enums+Country", kLibrary);
    const auto list = NrbfList::Int32ListType();
    const auto number = NrbfType::Primitive(NrbfPrimitive::Int32);
    type->memberTypes = {country, country, list,   list,   number, list,   list,  number,
                         list,    list,    list,   number, number, number, NrbfList::Int32ListListType()};
    auto zeros = [](int n) { return NrbfList::FromInts(std::vector<int>(static_cast<std::size_t>(n), 0)); };
    std::vector<NrbfValue> values = {
        Country(0), Country(-1), zeros(8), zeros(7), NrbfValue::Int32(marker), zeros(7),
        NrbfList::FromInts({1, 0, 0, 0, 0, 0, 0, 0}), NrbfValue::Int32(0), zeros(8), zeros(8), zeros(8),
        NrbfValue::Int32(3), NrbfValue::Int32(3), NrbfValue::Int32(3),
        NrbfList::FromIntLists({{1, 1}, {1, 1, 1}, {1}, {1}, {1}, {1}, {1}, {1}})};
    // Dropping from the front keeps the marker for as long as possible.
    while (type->memberNames.size() > members) {
        type->memberNames.erase(type->memberNames.begin());
        type->memberTypes.erase(type->memberTypes.begin());
        values.erase(values.begin());
    }
    return Base64::Encode(NrbfWriter::Write(NrbfValue::Object(type, std::move(values))));
}

int RecordMarker(const std::string& base64) {
    auto bytes = Base64::Decode(base64);
    NrbfDocument document;
    std::string error;
    if (!bytes || !NrbfReader::Read(*bytes, document, error) || !document.Root()) return -1;
    const NrbfValue* marker = document.Root()->Member("_selectedMusicIndex");
    return marker && marker->kind == NrbfValue::Kind::Primitive ? static_cast<int>(marker->integer) : -1;
}

std::string MonoRecord(const std::string& name, int line) {
    std::ifstream in(std::string(ROVARO_TEST_DATA_DIR) + "/blobs/" + name + ".txt");
    std::string text;
    for (int i = 0; i < line; ++i) std::getline(in, text);
    while (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

unsigned short FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

PgCluster* PgCluster::Get() {
    static std::unique_ptr<PgCluster> cluster = []() -> std::unique_ptr<PgCluster> {
        glob_t found{};
        std::string bin;
        if (::glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
            bin = fs::path(found.gl_pathv[found.gl_pathc - 1]).parent_path();
        ::globfree(&found);
        if (bin.empty()) return nullptr;
        auto c = std::unique_ptr<PgCluster>(new PgCluster());
        c->_bin = bin;
        char pattern[] = "/tmp/rovaro-pg-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        c->_dir = pattern;
        // PostgreSQL refuses to run as root: the cluster belongs to an unprivileged user then.
        if (::geteuid() == 0) {
            c->_user = ::getpwnam("postgres") ? "postgres" : "nobody";
            passwd* pw = ::getpwnam(c->_user.c_str());
            if (!pw || ::chown(c->_dir.c_str(), pw->pw_uid, pw->pw_gid) != 0)
                throw std::runtime_error("cannot hand " + c->_dir + " to " + c->_user);
        }
        c->_port = FreePort();
        c->Run({c->_bin + "/initdb", "-D", c->_dir + "/data", "-U", "rovaro", "-A", "trust", "-E", "UTF8", "--no-sync",
                "--no-instructions"});
        c->Start();
        return c;
    }();
    return cluster.get();
}

void PgCluster::Run(const std::vector<std::string>& args) {
    std::vector<std::string> copy = args;
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        int log = ::open((_dir + "/commands.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(log, 2);
        if (!_user.empty()) {
            passwd* pw = ::getpwnam(_user.c_str());
            if (!pw || ::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0) ::_exit(126);
        }
        if (::chdir(_dir.c_str()) != 0) ::_exit(126);
        auto argv = Argv(copy);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream log(_dir + "/commands.log");
        std::stringstream text;
        text << log.rdbuf();
        throw std::runtime_error(args[0] + " failed: " + text.str());
    }
}

void PgCluster::Start() {
    Run({_bin + "/pg_ctl", "-D", _dir + "/data", "-l", _dir + "/postgres.log", "-w", "-t", "60", "-o",
         "-p " + std::to_string(_port) + " -k " + _dir + " -c listen_addresses=127.0.0.1 -c fsync=off", "start"});
}

void PgCluster::Stop() { Run({_bin + "/pg_ctl", "-D", _dir + "/data", "-m", "fast", "-w", "stop"}); }

PgCluster::~PgCluster() {
    try {
        Run({_bin + "/pg_ctl", "-D", _dir + "/data", "-m", "immediate", "-w", "stop"});
    } catch (...) {
    }
    std::error_code ec;
    fs::remove_all(_dir, ec);
}

std::string PgCluster::NewDatabase() {
    const std::string base = "postgresql://rovaro@127.0.0.1:" + std::to_string(_port);
    const std::string name = "backups_" + std::to_string(++_databases);
    pqxx::connection c(base + "/postgres");
    pqxx::nontransaction w(c);
    w.exec("CREATE DATABASE " + name);
    return base + "/" + name + "?connect_timeout=3";
}

}  // namespace rovaro::server::test
