#include "platform/services/desktop/AccountSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/Settings.h"

std::filesystem::path AccountSession::File() {
    const auto& data = Application::persistentDataPath();
    return data.empty() ? data : data / "account.json";
}

std::optional<AccountSession> AccountSession::Read() {
    const auto file = File();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
    // A session is three short texts; anything much larger is not ours.
    const auto text = Resources::ReadFile(file, 64u << 10);
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (json.is_object() && json.contains("id") && json["id"].is_string() && json.contains("name") &&
        json["name"].is_string() && json.contains("token") && json["token"].is_string()) {
        AccountSession session{json["id"].get<std::string>(), json["name"].get<std::string>(),
                               json["token"].get<std::string>()};
        if (!session.id.empty() && !session.token.empty()) return session;
    }
    Debug::LogWarning("Account: " + file.string() + " cannot be read; signing in again");
    return std::nullopt;
}

bool AccountSession::Write(const AccountSession& session) {
    const auto file = File();
    if (file.empty()) return false;
    const std::string text = nlohmann::json{{"id", session.id}, {"name", session.name}, {"token", session.token}}.dump(2) + "\n";
    auto temp = file;
    temp += ".tmp";
    // Created 0600 from the start: the token is never readable by others, not even for a moment.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ::fchmod(fd, 0600);
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        Debug::LogWarning("Account: cannot keep the session in " + file.string() + "; it lasts for this run only");
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void AccountSession::Erase() {
    std::error_code ec;
    if (const auto file = File(); !file.empty()) std::filesystem::remove(file, ec);
}

std::string AccountSession::ServerRoot() {
    // The web build's account page reads the same setting first.
    if (std::string own = Settings::GetString("accountServerUrl"); !own.empty()) {
        while (!own.empty() && own.back() == '/') own.pop_back();
        return own;
    }
    const std::string url = Settings::GetString("gameDataServerUrl");
    const auto scheme = url.find("://");
    if (scheme == std::string::npos || (url.compare(0, scheme, "https") != 0 && url.compare(0, scheme, "http") != 0))
        return {};
    const auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}
