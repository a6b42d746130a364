#pragma once
// HTTPS on Boost.Beast: a fixed pool of I/O threads, keep-alive, a time limit on every request so a
// client that never finishes its headers loses only its own connection, a 1 MiB body limit (413).
// Routes come from a Router; blocking handlers run on a separate pool of worker threads.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "Metrics.h"
#include "Router.h"

namespace rovaro::server {

struct HttpServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 8443;
    std::string certFile;
    std::string keyFile;
    int threads = 4;
    std::chrono::seconds requestTimeout{15};
};

class HttpServer {
  public:
    // Throws std::runtime_error when the certificate or the address cannot be used.
    HttpServer(const HttpServerOptions& options, const Router& router, Metrics& metrics);
    ~HttpServer();

    unsigned short Port() const;
    // Serves until SIGINT or SIGTERM.
    void Run();

    struct Impl;

  private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace rovaro::server
