#pragma once
// The game's web client: POST of raw bytes or of a form, GET and DELETE, each with request headers,
// running in the background on libcurl's multi interface and advanced by Poll once a frame (from
// Services::Update), so callers wait on the game thread by reading their request each frame.
// Only http and https addresses are accepted; certificates and host names are always verified
// (the setting "gameDataServerCaFile" may add a PEM file of trusted certificates for the project's own
// servers); every request has a time limit. No redirect is followed: a 3xx answer ends the request
// with an error, so a body (a password, the progress record) is never sent on to another address,
// and an https request is never answered over plain http. One client for the whole run.

#include <memory>
#include <string>
#include <string_view>

#include "platform/HttpRequest.h"

class Http {
public:
    static constexpr double kDefaultTimeoutSeconds = 30;

    static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string bytes, const std::string& contentType,
                                             const HttpHeaders& headers = {},
                                             double timeoutSeconds = kDefaultTimeoutSeconds);
    // The fields as application/x-www-form-urlencoded.
    static std::shared_ptr<HttpRequest> PostForm(const std::string& url, const HttpHeaders& fields,
                                                 const HttpHeaders& headers = {},
                                                 double timeoutSeconds = kDefaultTimeoutSeconds);
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpHeaders& headers = {},
                                            double timeoutSeconds = kDefaultTimeoutSeconds);
    // A DELETE, with a body when `bytes` is not empty.
    static std::shared_ptr<HttpRequest> Delete(const std::string& url, std::string bytes = {},
                                               const std::string& contentType = {}, const HttpHeaders& headers = {},
                                               double timeoutSeconds = kDefaultTimeoutSeconds);

    // Advances every request and finishes those that ended. Once a frame.
    static void Poll();
    // Aborts every request in flight.
    static void CancelAll();
    static int activeCount();

    // "a=1&b=x%20y": each name and value percent-encoded, only unreserved characters kept.
    static std::string EncodeForm(const HttpHeaders& fields);

private:
    friend class HttpRequest;
    enum class Method { Get, Post, Delete };
    static std::shared_ptr<HttpRequest> Start(const std::string& url, Method method, std::string body,
                                              const std::string& contentType, const HttpHeaders& headers,
                                              double timeoutSeconds);
    static void Detach(HttpRequest& request);
    // Fails `request` with a log line when its address, content type or headers may not be sent.
    static bool Admit(HttpRequest& request, bool hasBody, const std::string& contentType, const HttpHeaders& headers);
    // The error of an answer that points elsewhere (3xx), with a log line; empty for any other.
    static std::string RefuseRedirect(const HttpRequest& request, long status, const std::string& location);
};
