#include "harness/BackupServer.h"

#include <curl/curl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/Settings.h"

namespace {

size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

}  // namespace

BackupServer::BackupServer() {
    const std::string data = _dir.path().string();
    const std::string err = (_dir / "stderr.log").string();
    int pipes[2];
    if (::pipe(pipes) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(pipes[1], 1);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (e >= 0) ::dup2(e, 2);
        ::close(pipes[0]);
        ::execl(ROVARO_SERVER_EXE, ROVARO_SERVER_EXE, "--listen", "127.0.0.1:0", "--data-dir", data.c_str(),
                "--threads", "2", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipes[1]);
    std::string output;
    const std::string mark = "listening on https://127.0.0.1:";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{pipes[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char chunk[512];
        const ssize_t n = ::read(pipes[0], chunk, sizeof chunk);
        if (n <= 0) break;
        output.append(chunk, static_cast<size_t>(n));
        if (auto at = output.find(mark); at != std::string::npos && output.find('\n', at) != std::string::npos) {
            _port = static_cast<unsigned short>(std::stoi(output.substr(at + mark.size())));
            break;
        }
    }
    ::close(pipes[0]);
    if (_port == 0 && _pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
}

BackupServer::~BackupServer() {
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
}

std::vector<std::pair<std::string, std::string>> BackupServer::settings() const {
    return {{"gameDataServerUrl", gameDataUrl()}, {"gameDataServerCaFile", caFile().string()}};
}

void BackupServer::Apply() const {
    for (const auto& [key, value] : settings()) Settings::Set(key, value);
}

std::pair<long, std::string> BackupServer::Send(const std::string& method, const std::string& path,
                                                const std::string& body, const std::string& token) {
    CURL* curl = curl_easy_init();
    std::string answer;
    curl_slist* headers = nullptr;
    if (!token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    headers = curl_slist_append(headers, "Content-Type: application/json");
    const std::string url = root() + path;
    const std::string ca = caFile().string();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method != "GET") curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return {status, answer};
}

BackupAccount BackupServer::CreateAccount(const std::string& name, const std::string& password) {
    const auto [status, body] =
        Send("POST", "/accounts", nlohmann::json{{"name", name}, {"password", password}}.dump());
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (status != 201 || !json.is_object()) return {"", name, ""};
    return {std::to_string(json["id"].get<long long>()), json["name"], json["token"]};
}

std::string BackupServer::Fetch(const BackupAccount& account) {
    const std::string body =
        nlohmann::ordered_json{{"appkey", "61korv7359"}, {"username", account.id}, {"order", 1}}.dump();
    auto [status, answer] = Send("POST", "/gamedata?dnl=0", body, account.token);
    std::erase(answer, '"');
    return status == 200 ? answer : "HTTP " + std::to_string(status);
}

long BackupServer::Store(const BackupAccount& account, const std::string& base64) {
    const std::string body = nlohmann::ordered_json{
        {"appkey", "61korv7359"}, {"username", account.id}, {"order", 0}, {"data", base64}}.dump();
    return Send("POST", "/gamedata?dnl=0", body, account.token).first;
}
