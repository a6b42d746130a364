#pragma once
// HTTPS on Boost.Beast: a fixed pool of I/O threads, keep-alive, a time limit on every request so a
// client that never finishes its headers loses only its own connection, a 1 MiB body limit (413),
// a cap on connections per address and in all. HEAD is answered wherever GET is.
// Browsers on the listed origins get CORS headers; every other origin gets none, so the browser
// keeps the answer from that page. Routes come from a Router; blocking handlers run on a separate pool of worker threads.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Metrics.h"
#include "Router.h"

namespace rovaro::server {

// Whether connections from a trusted proxy start with a PROXY protocol header (a TCP balancer
// that passes TLS through says so whose connection it is).
enum class ProxyProtocol { Off, Optional, Required };

struct HttpServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 8443;
    std::string certFile;
    std::string keyFile;
    int threads = 4;
    std::chrono::seconds requestTimeout{15};
    // Pages on these origins ("https://host:port") may call the server from a browser (CORS).
    std::vector<std::string> corsOrigins;
    // More connections from one address are closed as they come; all together stay below the
    // descriptor limit, past which accepting waits for one to close.
    int connectionsPerAddress = 256;
    // Balancers whose X-Forwarded-For tells the client's address (TrustedProxies). A balancer
    // carries many clients' connections: the cap per address does not count its own.
    std::vector<std::string> trustedProxies;
    // Off: no header is looked for. Otherwise a trusted proxy's header names the connection's
    // client; a header from any other peer, or one that cannot be read, closes the connection,
    // and so does a trusted proxy's connection without one when it is Required.
    ProxyProtocol proxyProtocol = ProxyProtocol::Off;
};

class HttpServer {
  public:
    // Throws std::runtime_error when the certificate or the address cannot be used.
    HttpServer(const HttpServerOptions& options, const Router& router, Metrics& metrics);
    ~HttpServer();

    unsigned short Port() const;
    // Serves until SIGINT or SIGTERM; SIGHUP reads the certificate and key files again.
    void Run();
    // A server context for the PEM files; throws std::runtime_error when they cannot be used.
    static std::shared_ptr<boost::asio::ssl::context> LoadTls(const std::string& certFile,
                                                              const std::string& keyFile);

    struct Impl;

  private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace rovaro::server
