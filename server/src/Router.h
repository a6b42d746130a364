#pragma once
// The table of routes: method and path to a handler. Each part of the server adds its own rows;
// a request whose path is known under another method is answered 405, an unknown path 404.

#include <boost/beast/http.hpp>
#include <boost/optional.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rovaro::server {

namespace http = boost::beast::http;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

// A body that is one copy of a text shared by every answer that sends it, written out in chunks:
// a thousand readers of a large file hold it once.
struct SharedBody {
    using value_type = std::shared_ptr<const std::string>;
    static std::uint64_t size(const value_type& body) { return body ? body->size() : 0; }

    class writer {
      public:
        using const_buffers_type = boost::asio::const_buffer;
        template <bool isRequest, class Fields>
        writer(const http::header<isRequest, Fields>&, const value_type& body) : _body(body) {}
        void init(boost::beast::error_code& ec) { ec = {}; }
        boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& ec) {
            ec = {};
            if (!_body || _offset >= _body->size()) return boost::none;
            const std::size_t n = std::min<std::size_t>(64 * 1024, _body->size() - _offset);
            const_buffers_type chunk(_body->data() + _offset, n);
            _offset += n;
            return std::pair<const_buffers_type, bool>{chunk, _offset < _body->size()};
        }

      private:
        const value_type& _body;
        std::size_t _offset = 0;
    };
};

using FileResponse = http::response<http::file_body>;  // read from the file as it is sent
using SharedResponse = http::response<SharedBody>;
using HeadResponse = http::response<http::empty_body>;
using AnyResponse = std::variant<HttpResponse, FileResponse, SharedResponse, HeadResponse>;

struct Request {
    HttpRequest http;
    std::string path;
    std::string query;
    std::string remote;  // the peer's address
    boost::asio::any_io_executor executor;  // the event loop the request was read on
};

// Called exactly once with the answer, from any thread.
using Reply = std::function<void(AnyResponse)>;
using Handler = std::function<void(std::shared_ptr<const Request>, Reply)>;

struct Route {
    http::verb method;
    std::string path;
    std::string name;  // label in the metrics
    Handler handler;
    // Handlers that may wait (on the database, on password hashing) run on the worker threads;
    // the others run where the request was read.
    bool blocking = true;
};

class Router {
  public:
    void Add(Route route) { _routes.push_back(std::move(route)); }
    // Answers GET and HEAD for every path that no row names (the web build's files).
    void SetFallback(Route route) { _fallback = std::move(route); }

    // The route, or nothing with `status` 404 or 405. HEAD is answered wherever GET is.
    const Route* Find(http::verb method, std::string_view path, http::status& status) const {
        bool pathKnown = false;
        for (const auto& r : _routes) {
            if (r.path != path) continue;
            if (r.method == method) return &r;
            pathKnown = true;
        }
        if (method == http::verb::head) {
            for (const auto& r : _routes) {
                if (r.path == path && r.method == http::verb::get) return &r;
            }
        }
        if (!pathKnown && _fallback.handler && (method == http::verb::get || method == http::verb::head))
            return &_fallback;
        status = pathKnown ? http::status::method_not_allowed : http::status::not_found;
        return nullptr;
    }

  private:
    std::vector<Route> _routes;
    Route _fallback{};
};

// A JSON answer with the headers every answer carries.
HttpResponse JsonResponse(const HttpRequest& request, http::status status, std::string body);
// {"error": message}
HttpResponse ErrorResponse(const HttpRequest& request, http::status status, std::string_view message);

}  // namespace rovaro::server
