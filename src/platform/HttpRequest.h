#pragma once
// One web request, started by Http and advanced by Http::Poll once a frame. The caller keeps the
// handle and reads it each frame: isDone, then error (empty on success), status code, body and
// response headers. A request lives while its handle or Http (until it completes) holds it.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Header names compare without regard to case, as HTTP defines them.
struct HttpHeaderLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};
using HttpHeaderMap = std::map<std::string, std::string, HttpHeaderLess>;

class HttpRequest {
public:
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    // Finished: answered, failed, timed out or aborted.
    bool isDone() const { return _done; }
    // Why the request failed: the transport's message, or the status line of an HTTP error answer
    // ("500 Internal Server Error"). Empty while running and on success.
    const std::string& error() const { return _error; }
    bool hasError() const { return !_error.empty(); }
    // The answer's status (0 when none came).
    long statusCode() const { return _status; }
    // The answer's body, also for an HTTP error answer.
    const std::string& text() const { return _body; }
    // The final answer's headers; a header that came more than once holds its values joined by ", ".
    const HttpHeaderMap& responseHeaders() const { return _headers; }
    std::string GetResponseHeader(std::string_view name) const;
    const std::string& url() const { return _url; }

    // Stops the request; it is done with the error "aborted".
    void Abort();
    // Keeps at most `bytes` of the answer's body: the transfer stops there and the request ends
    // answered, with bodyCut() true. Set it before the next Http::Poll.
    void CutBodyAt(std::size_t bytes) { _cutAt = bytes; }
    bool bodyCut() const { return _bodyCut; }

private:
    friend class Http;
    friend struct HttpCallbacks;
    friend struct HttpClientState;
    explicit HttpRequest(std::string url) : _url(std::move(url)) {}
    void Fail(std::string error);
    // Done: answered when `error` is empty, failed with it otherwise.
    void Finish(std::string error);

    std::string _url;
    bool _done = false;
    std::string _error;
    long _status = 0;
    std::string _body;
    HttpHeaderMap _headers;

    // While in flight (owned by Http).
    void* _easy = nullptr;
    void* _headerList = nullptr;
    std::string _postBody;
    std::string _reason;
    char _errorBuffer[256] = {};
    bool _tooLarge = false;
    std::size_t _cutAt = 0;
    bool _bodyCut = false;
};
