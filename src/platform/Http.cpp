#include "platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_map>

#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/AppVersion.h"

namespace {

// A garbage or hostile answer must not eat the memory.
constexpr std::size_t kMaxBodyBytes = 32u << 20;
constexpr double kMaxConnectSeconds = 10;

}  // namespace

// The multi handle and the requests in flight, for the whole run.
struct HttpClientState {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<HttpRequest>> active;
    // The system's trusted certificates plus those of "gameDataServerCaFile", loaded once per file named.
    std::string caFile;
    std::string caBundle;

    HttpClientState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~HttpClientState() {
        for (auto& [easy, request] : active) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(static_cast<curl_slist*>(request->_headerList));
            request->_easy = nullptr;
            request->_headerList = nullptr;
        }
        active.clear();
        curl_multi_cleanup(multi);
    }
};

namespace {

HttpClientState& Client() {
    static HttpClientState state;
    return state;
}

// Certificate bundles: a few hundred kilobytes at most.
std::string ReadFile(const std::string& path) { return Resources::ReadFile(path, 16u << 20).value_or(""); }

// The project's own servers (backup, diagnostic) may use a private CA; the setting "gameDataServerCaFile"
// adds it to the system's trusted certificates, never replacing them and never turning the check
// off. Empty when the setting is not used or the file cannot be read.
const std::string& ExtraTrustBundle(CURL* easy) {
    auto& client = Client();
    const std::string file = Settings::GetString("gameDataServerCaFile");
    if (file == client.caFile) return client.caBundle;
    client.caFile = file;
    client.caBundle.clear();
    if (file.empty()) return client.caBundle;
    const std::string extra = ReadFile(file);
    if (extra.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        Debug::LogWarning("Http: gameDataServerCaFile '" + file + "' holds no certificate; using the system's only");
        return client.caBundle;
    }
    char* systemFile = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &systemFile);
    client.caBundle = (systemFile ? ReadFile(systemFile) : std::string()) + "\n" + extra;
    return client.caBundle;
}

}  // namespace

// curl's callbacks, friends of HttpRequest for its in-flight fields.
struct HttpCallbacks {
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<HttpRequest*>(user);
        const size_t n = size * count;
        if (request->_cutAt > 0 && request->_body.size() + n > request->_cutAt) {
            request->_body.append(data, request->_cutAt - request->_body.size());
            request->_bodyCut = true;
            return 0;  // makes curl stop with a write error, which the finish takes as answered
        }
        if (request->_body.size() + n > kMaxBodyBytes) {
            request->_tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        request->_body.append(data, n);
        return n;
    }

    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<HttpRequest*>(user);
        const size_t n = size * count;
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.starts_with("HTTP/")) {
            // A new answer begins (after a redirect or a 100 Continue): only the last one counts.
            request->_headers.clear();
            const auto first = line.find(' ');
            request->_reason = first == std::string::npos ? std::string() : line.substr(first + 1);
            return n;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos || colon == 0) return n;
        std::string name = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        const auto start = value.find_first_not_of(" \t");
        value = start == std::string::npos ? std::string() : value.substr(start);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        auto [it, inserted] = request->_headers.try_emplace(std::move(name), value);
        if (!inserted) it->second += ", " + value;
        return n;
    }
};

std::shared_ptr<HttpRequest> Http::Start(const std::string& url, Method method, std::string body,
                                         const std::string& contentType, const HttpHeaders& headers,
                                         double timeoutSeconds) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    const bool post = method == Method::Post || (method == Method::Delete && !body.empty());
    if (!Admit(*request, post, contentType, headers)) return request;

    auto& client = Client();
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->Fail("cannot create a request");
        return request;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    if (post) {
        if (!contentType.empty()) list = curl_slist_append(list, ("Content-Type: " + contentType).c_str());
        // No "Expect: 100-continue" round trip before larger bodies.
        list = curl_slist_append(list, "Expect:");
    }
    request->_easy = easy;
    request->_headerList = list;
    request->_postBody = std::move(body);

    const double timeout = timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Only the address's own scheme: an https request can never be answered in the clear. No
    // redirect is followed (a 3xx ends the request in Poll), so a body goes nowhere else.
    const bool https = url.size() > 5 && (url[4] == 's' || url[4] == 'S');
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string& bundle = ExtraTrustBundle(easy); !bundle.empty()) {
        curl_blob blob{const_cast<char*>(bundle.data()), bundle.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The loopback never goes through a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(timeout, kMaxConnectSeconds) * 1000));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, (std::string("Rovaro/") + kAppVersion).c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpCallbacks::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpCallbacks::Header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->_postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->_postBody.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (method == Method::Delete) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
    if (curl_multi_add_handle(client.multi, easy) != CURLM_OK) {
        Detach(*request);
        request->Fail("cannot start the request");
        return request;
    }
    client.active.emplace(easy, request);
    return request;
}

void Http::Poll() {
    auto& client = Client();
    if (client.active.empty()) return;
    int running = 0;
    curl_multi_perform(client.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(client.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        auto it = client.active.find(easy);
        if (it == client.active.end()) continue;
        std::shared_ptr<HttpRequest> request = it->second;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        request->_status = status;
        std::string error;
        if (result != CURLE_OK && request->_bodyCut) {
            // Cut where the caller asked: an answer, only shorter.
        } else if (result != CURLE_OK) {
            if (request->_tooLarge) {
                error = "response too large";
            } else {
                error = request->_errorBuffer[0] ? request->_errorBuffer : curl_easy_strerror(result);
            }
        } else if (status >= 400) {
            error = request->_reason.empty() ? std::to_string(status) : request->_reason;
        } else {
            error = RefuseRedirect(*request, status, request->GetResponseHeader("Location"));
        }
        Detach(*request);
        request->Finish(std::move(error));
    }
}

void Http::Detach(HttpRequest& request) {
    auto& client = Client();
    auto* easy = static_cast<CURL*>(request._easy);
    if (!easy) return;
    curl_multi_remove_handle(client.multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(static_cast<curl_slist*>(request._headerList));
    request._easy = nullptr;
    request._headerList = nullptr;
    request._postBody.clear();
    request._postBody.shrink_to_fit();
    // Last: this may drop the client's hold on the request.
    client.active.erase(easy);
}

void Http::CancelAll() {
    auto& client = Client();
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (auto& [easy, request] : client.active) requests.push_back(request);
    for (auto& request : requests) request->Abort();
}

int Http::activeCount() { return static_cast<int>(Client().active.size()); }
