#pragma once
// What the server tests share: the real rovaro-server started as a child process on 127.0.0.1,
// an HTTPS client (libcurl, verifying the server's certificate), a throwaway PostgreSQL cluster,
// and progress records to store.

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rovaro::server::test {

// A folder under /tmp, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    const std::string& Path() const { return _path; }

  private:
    std::string _path;
};

class ServerProcess {
  public:
    // Starts rovaro-server with --listen 127.0.0.1:0 and the data folder; waits until it listens.
    // It reads no configuration file of the machine's unless `args` names one with --config.
    ServerProcess(std::string dataDir, std::vector<std::string> args = {});
    ~ServerProcess();
    bool Running() const { return _pid > 0; }
    unsigned short Port() const { return _port; }
    pid_t Pid() const { return _pid; }
    // The most memory the process has held (its peak resident set), in bytes; 0 when gone.
    std::size_t PeakMemory() const;
    std::string CaFile() const { return _dataDir + "/cert.pem"; }
    const std::string& Output() const { return _output; }
    // SIGTERM and wait; the exit status.
    int Stop();
    // SIGKILL and wait.
    void Kill();

  private:
    std::string _dataDir;
    pid_t _pid = -1;
    int _out = -1;
    unsigned short _port = 0;
    std::string _output;
};

// Runs rovaro-server with `args` to the end; its exit status and what it printed.
int RunServerCommand(const std::vector<std::string>& args, std::string& output);

struct Response {
    long status = 0;  // 0 when the transport failed
    std::string body;  // as sent: not decompressed
    std::string error;
    std::map<std::string, std::string> headers;  // names in lower case
};

class Client {
  public:
    // `from`: the local address to connect from (another 127.x.y.z is another client).
    Client(unsigned short port, std::string caFile, std::string from = {});
    ~Client();
    Response Send(const std::string& method, const std::string& target, const std::string& body = {},
                  const std::map<std::string, std::string>& headers = {});
    // The game's request, as the game sends it, with the bearer token when one is given.
    Response GameData(const std::string& body, const std::string& token);
    // POST /accounts; the token (empty when refused).
    std::string CreateAccount(const std::string& name, const std::string& password = "correct horse");

  private:
    std::string _base;
    std::string _caFile;
    std::string _from;
    void* _curl;
};

// The game's store and fetch bodies, compact, members in the game's order.
std::string StoreBody(const std::string& user, const std::string& data, const std::string& appkey = "61korv7359");
std::string FetchBody(const std::string& user, const std::string& appkey = "61korv7359");

// A progress record as the game writes it, as Base64; `marker` makes each one differ. Another
// class name or fewer members make a record the server must refuse.
std::string Record(int marker, const std::string& className = "PlayerStatistics", std::size_t members = 15);
// The marker of a record made by Record(), or -1.
int RecordMarker(const std::string& base64);
// Blobs written by .NET's own BinaryFormatter (mono), from the game's test data: line 1 of each
// file is a progress record, line 2 an undo record (another class).
std::string MonoRecord(const std::string& name, int line = 1);

// A PostgreSQL cluster in a temporary folder for this test process, started on first use and
// stopped at exit. Nothing when the PostgreSQL binaries are not installed.
class PgCluster {
  public:
    static PgCluster* Get();
    // A new empty database's URL.
    std::string NewDatabase();
    void Stop();
    void Start();
    ~PgCluster();

  private:
    std::string _bin, _dir, _user;
    unsigned short _port = 0;
    int _databases = 0;
    void Run(const std::vector<std::string>& args);
};

unsigned short FreePort();

}  // namespace rovaro::server::test
