#pragma once
// The real backup server (rovaro-server) for a game test: started as a child process on
// 127.0.0.1 with a free port and a temporary data folder, stopped and removed with the object.
// Gives the settings that point the game at it and makes accounts through its own API.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "harness/TempFolder.h"

struct BackupAccount {
    std::string id;  // the server's account ID, as text
    std::string name;
    std::string token;
};

class BackupServer {
public:
    BackupServer();
    ~BackupServer();
    BackupServer(const BackupServer&) = delete;

    bool running() const { return _pid > 0; }
    unsigned short port() const { return _port; }
    std::string root() const { return "https://127.0.0.1:" + std::to_string(_port); }
    std::string gameDataUrl() const { return root() + "/gamedata"; }
    std::filesystem::path caFile() const { return _dir / "cert.pem"; }
    // "gameDataServerUrl" and "gameDataServerCaFile" for this server.
    std::vector<std::pair<std::string, std::string>> settings() const;
    // Points the running game's settings at this server.
    void Apply() const;

    // POST /accounts; an empty token when refused.
    BackupAccount CreateAccount(const std::string& name, const std::string& password = "correct horse");
    // The account's newest stored record as Base64 (a fetch through the game's own request), or
    // "error" when it has none.
    std::string Fetch(const BackupAccount& account);
    // A store through the game's request; the answer's status.
    long Store(const BackupAccount& account, const std::string& base64);
    // Any request; the status (0 when the transport failed) and the body.
    std::pair<long, std::string> Send(const std::string& method, const std::string& path, const std::string& body,
                                      const std::string& token = {});

private:
    TempFolder _dir{"rovaro-backup"};
    pid_t _pid = -1;
    unsigned short _port = 0;
};
