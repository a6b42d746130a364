#include "HttpServer.h"

#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Requests.h"
#include "TrustedProxies.h"

namespace rovaro::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// The metrics' label for requests that match no route.
const std::string kOther = "other";

struct HttpServer::Impl {
    HttpServerOptions options;
    TrustedProxies proxies;
    const Router& router;
    Metrics& metrics;
    // One io_context per thread: a connection stays on one thread, with no locks between them.
    std::vector<std::unique_ptr<asio::io_context>> ios;
    std::size_t next = 0;
    asio::io_context& io;
    // Replaced whole on SIGHUP, on the accepting thread: a connection's TLS stream keeps the
    // context it started with (OpenSSL counts its references), so open connections go on.
    std::shared_ptr<ssl::context> tls;
    tcp::acceptor acceptor;
    asio::steady_timer acceptRetry;
    asio::thread_pool workers;
    // Open connections, by address and in all.
    std::mutex slotsMutex;
    std::unordered_map<std::string, int> byAddress;
    int open = 0;
    int maxOpen = 1024;
    std::mutex refusalLogMutex;
    Clock::time_point lastRefusalLog{};

    Impl(const HttpServerOptions& o, const Router& r, Metrics& m)
        : options(o),
          proxies(o.trustedProxies),
          router(r),
          metrics(m),
          ios(MakeContexts(o.threads)),
          io(*ios[0]),
          acceptor(io),
          acceptRetry(io),
          workers(static_cast<std::size_t>(std::max(4, o.threads * 2))) {}

    void Accept();
    void WaitForReload(asio::signal_set& hangup);
    bool HasRoom() {
        std::lock_guard lock(slotsMutex);
        return open < maxOpen;
    }
    // At most one line in 10 seconds about refused connections, so a flood cannot fill the log.
    bool RefusalLogDue() {
        std::lock_guard lock(refusalLogMutex);
        if (Clock::now() - lastRefusalLog < std::chrono::seconds(10)) return false;
        lastRefusalLog = Clock::now();
        return true;
    }
    bool Admit(const std::string& address, bool proxy) {
        std::unique_lock lock(slotsMutex);
        int& mine = byAddress[address];
        if (mine >= options.connectionsPerAddress && !proxy) {
            const int count = mine;
            lock.unlock();
            if (RefusalLogDue()) spdlog::warn("connections from {} closed: it has {} open", address, count);
            return false;
        }
        ++mine;
        ++open;
        return true;
    }
    void Release(const std::string& address) {
        std::lock_guard lock(slotsMutex);
        --open;
        auto it = byAddress.find(address);
        if (it != byAddress.end() && --it->second <= 0) byAddress.erase(it);
    }
    void Stop() {
        for (auto& c : ios) c->stop();
    }

    static std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int threads) {
        std::vector<std::unique_ptr<asio::io_context>> out;
        for (int i = 0; i < std::max(1, threads); ++i) out.push_back(std::make_unique<asio::io_context>(1));
        return out;
    }
};

namespace {

// One client connection: TLS handshake, then requests one after another until either side closes.
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(tcp::socket socket, HttpServer::Impl& server, std::string remote, bool proxy)
        : _stream(std::move(socket), *server.tls), _server(server), _remote(std::move(remote)), _proxy(proxy) {}
    ~Connection() {
        if (_counted) _server.Release(_remote);
    }

    void Start() {
        beast::get_lowest_layer(_stream).expires_after(_server.options.requestTimeout);
        if (_server.options.proxyProtocol != ProxyProtocol::Off) return ReadPreamble();
        _stream.async_handshake(ssl::stream_base::server,
                                [self = shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
    }

  private:
    beast::ssl_stream<beast::tcp_stream> _stream;
    HttpServer::Impl& _server;
    std::string _remote;
    bool _proxy;  // a trusted proxy: each request tells its client's address
    bool _counted = true;  // _remote holds one of the server's connection slots
    // What came before the TLS handshake: a PROXY header and the first bytes of the handshake
    // (room for the longest header; the handshake takes whatever else was read).
    std::vector<char> _preamble;
    std::size_t _preambleSize = 0;
    std::size_t _handshakeStart = 0;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    AnyResponse _response;
    bool _head = false;  // the request is a HEAD: its answer goes without a body
    std::string _origin;  // the request's Origin when it is one of the listed ones
    std::vector<char> _drain;
    Clock::time_point _started;

    void ReadPreamble() {
        _preamble.resize(kMaxProxyHeader);
        beast::get_lowest_layer(_stream).async_read_some(
            asio::buffer(_preamble.data() + _preambleSize, _preamble.size() - _preambleSize),
            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                if (ec) return;
                self->_preambleSize += n;
                self->OnPreamble();
            });
    }

    void OnPreamble() {
        const ProxyHeader header = ReadProxyHeader(std::string_view(_preamble.data(), _preambleSize));
        using State = ProxyHeader::State;
        if (header.state == State::Incomplete)
            return _preambleSize < _preamble.size() ? ReadPreamble() : Refuse("an overlong PROXY header");
        if (header.state == State::Malformed) return Refuse("a malformed PROXY header");
        if (header.state == State::Absent && _proxy && _server.options.proxyProtocol == ProxyProtocol::Required)
            return Refuse("no PROXY header from a trusted proxy");
        if (header.state == State::Complete) {
            if (!_proxy) return Refuse("a PROXY header from a peer that is no trusted proxy");
            _handshakeStart = header.size;
            if (!header.source.empty()) {
                // The player's own connection now: the cap per address counts it as theirs.
                _server.Release(_remote);
                _counted = false;
                _proxy = _server.proxies.Has(asio::ip::make_address(header.source));
                if (!_server.Admit(header.source, _proxy)) return;
                _remote = header.source;
                _counted = true;
            }
        }
        _stream.async_handshake(
            ssl::stream_base::server,
            asio::buffer(_preamble.data() + _handshakeStart, _preambleSize - _handshakeStart),
            // Callable without the count too: Beast's declaration checks for that signature.
            [self = shared_from_this()](beast::error_code ec, std::size_t = 0) { self->OnHandshake(ec); });
    }

    // Closes the connection before TLS, with a log line now and then.
    void Refuse(std::string_view why) {
        if (_server.RefusalLogDue()) spdlog::warn("connection from {} closed: {}", _remote, why);
    }

    void OnHandshake(beast::error_code ec) {
        _preamble = {};
        if (ec) return;  // scanners and clients that gave up: nothing worth a log line
        Read();
    }

    void Read() {
        _parser.emplace();
        _parser->body_limit(requests::kMaxBody);
        _parser->header_limit(16 * 1024);
        _head = false;
        // Covers waiting between requests as well as a request that never finishes.
        beast::get_lowest_layer(_stream).expires_after(_server.options.requestTimeout);
        http::async_read_header(_stream, _buffer, *_parser, [self = shared_from_this()](beast::error_code ec,
                                                                                        std::size_t) {
            self->OnHeader(ec);
        });
    }

    void OnHeader(beast::error_code ec) {
        if (ec) return OnRead(ec);
        // A body in a coding other than chunked has no length one can trust, whatever
        // Content-Length says: reading on could take part of it for the next request.
        const auto& headers = _parser->get();
        if (headers.find(http::field::transfer_encoding) != headers.end() && !_parser->chunked()) {
            _started = Clock::now();
            return Answer(kOther, Refusal(http::status::bad_request, "a Transfer-Encoding other than chunked"), true);
        }
        http::async_read(_stream, _buffer, *_parser,
                         [self = shared_from_this()](beast::error_code read, std::size_t) { self->OnRead(read); });
    }

    void OnRead(beast::error_code ec) {
        _started = Clock::now();
        _origin.clear();
        if (!ec || ec == http::error::body_limit) {
            const auto& headers = _parser->get();
            const auto origin = headers.find(http::field::origin);
            if (origin != headers.end()) {
                const auto& listed = _server.options.corsOrigins;
                if (std::find(listed.begin(), listed.end(), origin->value()) != listed.end())
                    _origin = std::string(origin->value());
            }
        }
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::eof ||
            ec == ssl::error::stream_truncated || ec == asio::error::connection_reset) {
            return Close();
        }
        if (ec == http::error::body_limit) {
            // The client is still sending that body. Closing with its bytes unread resets the
            // connection, and the client sees a reset instead of the 413: read a body of a sane
            // size to its end first.
            const auto length = _parser->content_length();
            if (length && *length <= kMaxDrained) return DrainThenRefuse(*length);
            return RefuseTooLarge();
        }
        if (ec == http::error::header_limit) {
            return Answer(kOther, Refusal(http::status::request_header_fields_too_large, "headers too large"), true);
        }
        if (ec) {
            static const auto& httpErrors = http::make_error_code(http::error::bad_method).category();
            if (ec.category() == httpErrors)  // any other malformed request
                return Answer(kOther, Refusal(http::status::bad_request, "malformed HTTP request"), true);
            return Close();
        }
        auto request = std::make_shared<Request>();
        request->http = _parser->release();
        std::string_view target = request->http.target();
        auto mark = target.find('?');
        request->path = std::string(target.substr(0, mark));
        if (mark != std::string_view::npos) request->query = std::string(target.substr(mark + 1));
        request->remote = _proxy ? ClientBehindProxy(request->http) : _remote;
        request->executor = _stream.get_executor();
        _head = request->http.method() == http::verb::head;

        if (request->http.method() == http::verb::options &&
            request->http.find(http::field::access_control_request_method) != request->http.end()) {
            return Answer(kOther, Preflight(request->http), false);
        }

        http::status status{};
        const Route* route = _server.router.Find(request->http.method(), request->path, status);
        if (!route) {
            return Answer(kOther,
                          ErrorResponse(request->http, status,
                                        status == http::status::not_found ? "no such route" : "method not allowed"),
                          false);
        }
        // The answer may come from any thread; it is written from this connection's strand.
        Reply reply = [self = shared_from_this(), route](AnyResponse response) {
            asio::post(self->_stream.get_executor(), [self, route, response = std::move(response)]() mutable {
                self->Answer(route->name, std::move(response), false);
            });
        };
        if (route->blocking) {
            asio::post(_server.workers, [route, request, reply = std::move(reply)]() mutable {
                route->handler(request, std::move(reply));
            });
        } else {
            route->handler(request, std::move(reply));
        }
    }

    static constexpr std::uint64_t kMaxDrained = 8u << 20;

    void RefuseTooLarge() {
        Answer(kOther, Refusal(http::status::payload_too_large, "the body is over 1 MiB"), true);
    }

    void DrainThenRefuse(std::uint64_t left) {
        const auto buffered = std::min<std::uint64_t>(left, _buffer.size());
        _buffer.consume(static_cast<std::size_t>(buffered));
        left -= buffered;
        if (left == 0) return RefuseTooLarge();
        _drain.resize(64 * 1024);
        _stream.async_read_some(asio::buffer(_drain), [self = shared_from_this(), left](beast::error_code ec,
                                                                                        std::size_t n) {
            if (ec) return self->Close();
            self->DrainThenRefuse(left - std::min<std::uint64_t>(left, n));
        });
    }

    // A browser asks before a cross-origin request with a token or a JSON body. An origin that
    // is not listed gets the answer without CORS headers, which the browser takes as a no.
    HttpResponse Preflight(const HttpRequest& request) {
        HttpResponse response{http::status::no_content, request.version()};
        response.set(http::field::server, "rovaro-server");
        response.keep_alive(request.keep_alive());
        if (!_origin.empty()) {
            response.set(http::field::access_control_allow_methods, "GET, POST, DELETE");
            response.set(http::field::access_control_allow_headers, "Authorization, Content-Type");
            response.set(http::field::access_control_max_age, "600");
        }
        return response;
    }

    HttpResponse Refusal(http::status status, std::string_view message) {
        HttpRequest none;
        none.version(11);
        none.keep_alive(false);
        return ErrorResponse(none, status, message);
    }

    void Answer(const std::string& route, AnyResponse answer, bool close) {
        // The headers as they are, Content-Length included, without the body.
        if (_head) answer = std::visit([](auto& r) { return AnyResponse(HeadResponse(std::move(r.base()))); }, answer);
        _response = std::move(answer);
        std::visit(
            [&](auto& response) {
                _server.metrics.Request(route, response.result_int(),
                                        std::chrono::duration<double>(Clock::now() - _started).count());
                if (close) response.keep_alive(false);
                if (!_origin.empty()) {
                    response.set(http::field::access_control_allow_origin, _origin);
                    const auto vary = response.find(http::field::vary);
                    if (vary == response.end()) response.set(http::field::vary, "Origin");
                    else response.set(http::field::vary, std::string(vary->value()) + ", Origin");
                }
                beast::get_lowest_layer(_stream).expires_after(_server.options.requestTimeout);
                http::async_write(_stream, response, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                    if (ec) return;
                    if (!std::visit([](auto& r) { return r.keep_alive(); }, self->_response)) return self->Close();
                    self->Read();
                });
            },
            _response);
    }

    std::string ClientBehindProxy(const HttpRequest& request) const {
        std::vector<std::string_view> forwardedFor;
        for (auto [it, end] = request.equal_range("X-Forwarded-For"); it != end; ++it)
            forwardedFor.emplace_back(it->value().data(), it->value().size());
        return _server.proxies.Client(_remote, forwardedFor);
    }

    void Close() {
        beast::get_lowest_layer(_stream).expires_after(std::chrono::seconds(2));
        _stream.async_shutdown([self = shared_from_this()](beast::error_code) {
            beast::error_code ignored;
            beast::get_lowest_layer(self->_stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
        });
    }
};

// Thousands of idle keep-alive clients each hold a descriptor. The limit after raising it.
rlim_t RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

}  // namespace

void HttpServer::Impl::Accept() {
    if (!HasRoom()) {
        // Every descriptor that may be spent on clients is: wait for one to close.
        acceptRetry.expires_after(std::chrono::milliseconds(50));
        acceptRetry.async_wait([this](beast::error_code ec) {
            if (!ec) Accept();
        });
        return;
    }
    asio::io_context& target = *ios[next++ % ios.size()];
    acceptor.async_accept(target, [this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors: wait a moment instead of spinning on the error.
            spdlog::warn("accept failed: {}", ec.message());
            acceptRetry.expires_after(std::chrono::milliseconds(100));
            acceptRetry.async_wait([this](beast::error_code) { Accept(); });
            return;
        }
        beast::error_code ignored;
        const auto endpoint = socket.remote_endpoint(ignored);
        std::string address = ignored ? std::string() : endpoint.address().to_string();
        const bool proxy = !ignored && !proxies.Empty() && proxies.Has(endpoint.address());
        if (!Admit(address, proxy)) {
            socket.close(ignored);
            return Accept();
        }
        std::make_shared<Connection>(std::move(socket), *this, std::move(address), proxy)->Start();
        Accept();
    });
}

std::shared_ptr<ssl::context> HttpServer::LoadTls(const std::string& certFile, const std::string& keyFile) {
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_server);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    beast::error_code ec;
    tls->use_certificate_chain_file(certFile, ec);
    if (ec) throw std::runtime_error("cannot use the certificate " + certFile + ": " + ec.message());
    tls->use_private_key_file(keyFile, ssl::context::pem, ec);
    if (ec) throw std::runtime_error("cannot use the key " + keyFile + ": " + ec.message());
    if (SSL_CTX_check_private_key(tls->native_handle()) != 1) {
        throw std::runtime_error("the key " + keyFile + " does not belong to the certificate " + certFile);
    }
    return tls;
}

void HttpServer::Impl::WaitForReload(asio::signal_set& hangup) {
    hangup.async_wait([this, &hangup](beast::error_code ec, int) {
        if (ec) return;
        try {
            tls = LoadTls(options.certFile, options.keyFile);
            spdlog::info("reloaded the TLS certificate {}", options.certFile);
        } catch (const std::exception& e) {
            spdlog::error("kept the old TLS certificate: {}", e.what());
        }
        WaitForReload(hangup);
    });
}

HttpServer::HttpServer(const HttpServerOptions& options, const Router& router, Metrics& metrics)
    : _impl(std::make_unique<Impl>(options, router, metrics)) {
    // What is not the clients': the databases' connections and files, the logs, the listener.
    const rlim_t reserve = 64 + 12 * static_cast<rlim_t>(std::max(1, options.threads));
    const rlim_t descriptors = RaiseDescriptorLimit();
    _impl->maxOpen = static_cast<int>(std::min<rlim_t>(descriptors > reserve + 16 ? descriptors - reserve : 16, 1 << 30));
    _impl->tls = LoadTls(options.certFile, options.keyFile);
    beast::error_code ec;
    auto address = asio::ip::make_address(options.address, ec);
    if (ec) throw std::runtime_error("not an address: " + options.address);
    tcp::endpoint endpoint(address, options.port);
    auto& acceptor = _impl->acceptor;
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint, ec);
    if (ec) throw std::runtime_error("cannot listen on " + options.address + ":" + std::to_string(options.port) +
                                     ": " + ec.message());
    acceptor.listen(asio::socket_base::max_listen_connections);
}

HttpServer::~HttpServer() {
    _impl->Stop();
    _impl->workers.join();
}

unsigned short HttpServer::Port() const { return _impl->acceptor.local_endpoint().port(); }

void HttpServer::Run() {
    asio::signal_set signals(_impl->io, SIGINT, SIGTERM);
    signals.async_wait([this](beast::error_code, int) {
        spdlog::info("stopping");
        _impl->Stop();
    });
    asio::signal_set hangup(_impl->io, SIGHUP);
    _impl->WaitForReload(hangup);
    _impl->Accept();
    std::vector<std::thread> threads;
    // Idle contexts must not return before the server stops.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> busy;
    for (auto& c : _impl->ios) busy.push_back(asio::make_work_guard(*c));
    for (std::size_t i = 1; i < _impl->ios.size(); ++i) threads.emplace_back([this, i] { _impl->ios[i]->run(); });
    _impl->io.run();
    for (auto& t : threads) t.join();
    // Handlers still running finish before the services they call go away.
    _impl->workers.join();
}

}  // namespace rovaro::server
