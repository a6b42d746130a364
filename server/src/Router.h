#pragma once
// The table of routes: method and path to a handler. Each part of the server adds its own rows;
// a request whose path is known under another method is answered 405, an unknown path 404.

#include <boost/beast/http.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rovaro::server {

namespace http = boost::beast::http;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

struct Request {
    HttpRequest http;
    std::string path;
    std::string query;
    std::string remote;  // the peer's address
};

// Called exactly once with the answer, from any thread.
using Reply = std::function<void(HttpResponse)>;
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

    // The route, or nothing with `status` 404 or 405.
    const Route* Find(http::verb method, std::string_view path, http::status& status) const {
        bool pathKnown = false;
        for (const auto& r : _routes) {
            if (r.path != path) continue;
            if (r.method == method) return &r;
            pathKnown = true;
        }
        status = pathKnown ? http::status::method_not_allowed : http::status::not_found;
        return nullptr;
    }

  private:
    std::vector<Route> _routes;
};

// A JSON answer with the headers every answer carries.
HttpResponse JsonResponse(const HttpRequest& request, http::status status, std::string body);
// {"error": message}
HttpResponse ErrorResponse(const HttpRequest& request, http::status status, std::string_view message);

}  // namespace rovaro::server
