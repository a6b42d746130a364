// The configuration file read at start, and SIGHUP reading the TLS certificate again.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Certificate.h"
#include "ConfigFile.h"
#include "Support.h"

namespace rovaro::server::test {
namespace {

std::string WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

TEST(ConfigFile, ReadsOptionsInOrderAndNamesTheLineOfAMistake) {
    TempDir dir;
    std::string error;
    auto lines = ReadConfigFile(WriteFile(dir.Path() + "/ok.conf",
                                          "# a comment\n\n  listen = 127.0.0.1:9443  \n"
                                          "db = \"postgresql://rovaro:pa#ss@localhost/rovaro\"\n"
                                          "cors-origin = https://a.example\ncors-origin = https://b.example\n"),
                                error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].name, "--listen");
    EXPECT_EQ(lines[0].value, "127.0.0.1:9443");
    EXPECT_EQ(lines[0].where, dir.Path() + "/ok.conf:3");
    EXPECT_EQ(lines[1].value, "postgresql://rovaro:pa#ss@localhost/rovaro");  // '#' inside a value is kept
    EXPECT_EQ(lines[3].value, "https://b.example");

    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& bad : {Bad{"listen 127.0.0.1:1\n", "bad.conf:1: expected name = value"},
                           Bad{"# fine\n--listen = 127.0.0.1:1\n", "bad.conf:2: '--listen' is not an option's name"},
                           Bad{"= value\n", "bad.conf:1: '' is not an option's name"}}) {
        error.clear();
        EXPECT_TRUE(ReadConfigFile(WriteFile(dir.Path() + "/bad.conf", bad.text), error).empty()) << bad.text;
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    }
    error.clear();
    EXPECT_TRUE(ReadConfigFile(dir.Path() + "/absent.conf", error).empty());
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(ConfigFile, TheServerReadsItAndTheCommandLineWins) {
    TempDir dir;
    const std::string conf = WriteFile(dir.Path() + "/server.conf",
                                       "request-timeout = 20\ncors-origin = https://file.example\n");
    auto origin = [](unsigned short port, const std::string& ca, const std::string& page) {
        Client client(port, ca);
        auto answer = client.Send("GET", "/healthz", {}, {{"Origin", page}});
        auto header = answer.headers.find("access-control-allow-origin");
        return header == answer.headers.end() ? std::string() : header->second;
    };
    {
        ServerProcess server(dir.Path() + "/a", {"--config", conf});
        EXPECT_EQ(origin(server.Port(), server.CaFile(), "https://file.example"), "https://file.example");
    }
    {
        // A list on the command line replaces the file's.
        ServerProcess server(dir.Path() + "/b", {"--config", conf, "--cors-origin", "https://line.example"});
        EXPECT_EQ(origin(server.Port(), server.CaFile(), "https://file.example"), "");
        EXPECT_EQ(origin(server.Port(), server.CaFile(), "https://line.example"), "https://line.example");
    }
    std::string output;
    WriteFile(conf, "listen = 127.0.0.1:0\nbogus = 1\n");
    EXPECT_EQ(RunServerCommand({"--config", conf, "backups", "list", "alice"}, output), 2);
    EXPECT_NE(output.find("server.conf:2: unknown option 'bogus'"), std::string::npos) << output;
    EXPECT_EQ(RunServerCommand({"--config", dir.Path() + "/absent.conf"}, output), 2);
    EXPECT_NE(output.find("cannot read"), std::string::npos) << output;
}

TEST(ServerTls, SighupTakesTheNewCertificateAndOpenConnectionsGoOn) {
    TempDir dir, other;
    CertificateFiles first, second;
    std::string error;
    std::filesystem::create_directories(dir.Path() + "/tls");
    ASSERT_TRUE(EnsureSelfSigned(dir.Path() + "/tls", first, error)) << error;
    ASSERT_TRUE(EnsureSelfSigned(other.Path(), second, error)) << error;
    const std::string oldCa = WriteFile(dir.Path() + "/old-ca.pem", "");
    std::filesystem::copy_file(first.cert, oldCa, std::filesystem::copy_options::overwrite_existing);
    ServerProcess server(dir.Path() + "/data", {"--tls-cert", first.cert, "--tls-key", first.key});

    Client kept(server.Port(), oldCa);
    ASSERT_EQ(kept.Send("GET", "/healthz").status, 200);
    // A broken key first: the server keeps serving with the certificate it has.
    WriteFile(first.key, "not a key");
    ASSERT_EQ(::kill(server.Pid(), SIGHUP), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Client(server.Port(), oldCa).Send("GET", "/healthz").status, 200);

    for (const auto& [from, to] : {std::pair{second.cert, first.cert}, std::pair{second.key, first.key}}) {
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }
    ASSERT_EQ(::kill(server.Pid(), SIGHUP), 0);
    long status = 0;
    for (int i = 0; i < 100 && status != 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        status = Client(server.Port(), second.cert).Send("GET", "/healthz").status;
    }
    EXPECT_EQ(status, 200) << "new connections get the new certificate";
    EXPECT_EQ(Client(server.Port(), oldCa).Send("GET", "/healthz").status, 0) << "and only it";
    // The connection opened before goes on with the certificate it started with.
    EXPECT_EQ(kept.Send("GET", "/healthz").status, 200);
    EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
}  // namespace rovaro::server::test
