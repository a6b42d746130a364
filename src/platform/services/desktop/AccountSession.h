#pragma once
// The desktop's signed-in account on the backup server, as kept between runs in
// <data>/account.json: the server's account ID, the account name and the session token. The file
// is written readable by the owner only (0600) and replaced whole, so a crash never leaves half a
// token; a file that cannot be read is logged and treated as no session. Plain value.

#include <filesystem>
#include <optional>
#include <string>

struct AccountSession {
    std::string id;
    std::string name;
    std::string token;

    static std::filesystem::path File();
    static std::optional<AccountSession> Read();
    static bool Write(const AccountSession& session);
    static void Erase();

    // The account server's address ("https://host:port"): the setting "accountServerUrl", else
    // the address of "gameDataServerUrl" without its path; empty when neither is http(s).
    static std::string ServerRoot();
};
