// Http in the browser: the Fetch API through emscripten_fetch. The browser verifies certificates
// and follows redirects; the request's answer is handed over in Poll, once a frame, as on the desktop.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "platform/Debug.h"
#include "platform/Http.h"

namespace {

struct Client {
    std::map<emscripten_fetch_t*, std::shared_ptr<HttpRequest>> active;
    std::deque<emscripten_fetch_t*> finished;
};

Client& C() {
    static Client client;
    return client;
}

void Finished(emscripten_fetch_t* fetch) { C().finished.push_back(fetch); }

}  // namespace

std::shared_ptr<HttpRequest> Http::Start(const std::string& url, Method method, std::string body,
                                         const std::string& contentType, const HttpHeaders& headers,
                                         double timeoutSeconds) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    const bool post = method == Method::Post || (method == Method::Delete && !body.empty());
    if (!Admit(*request, post, contentType, headers)) return request;
    std::vector<std::string> fields;
    for (const auto& [name, value] : headers) {
        fields.push_back(name);
        fields.push_back(value);
    }
    if (post && !contentType.empty()) {
        fields.push_back("Content-Type");
        fields.push_back(contentType);
    }
    std::vector<const char*> pointers;
    for (const auto& f : fields) pointers.push_back(f.c_str());
    pointers.push_back(nullptr);

    request->_postBody = std::move(body);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, method == Method::Delete ? "DELETE" : post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>((timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds) * 1000);
    attr.requestHeaders = pointers.data();
    if (post) {
        attr.requestData = request->_postBody.data();
        attr.requestDataSize = request->_postBody.size();
    }
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    // The headers and the body are read before emscripten_fetch returns.
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        request->Fail("cannot start the request");
        return request;
    }
    request->_easy = fetch;
    C().active.emplace(fetch, request);
    return request;
}

void Http::Poll() {
    auto& client = C();
    while (!client.finished.empty()) {
        emscripten_fetch_t* fetch = client.finished.front();
        client.finished.pop_front();
        auto it = client.active.find(fetch);
        if (it == client.active.end()) continue;
        std::shared_ptr<HttpRequest> request = it->second;
        request->_status = fetch->status;
        if (fetch->data && fetch->numBytes > 0) {
            // The browser reads the whole answer; only the kept part is copied.
            size_t kept = static_cast<size_t>(fetch->numBytes);
            if (request->_cutAt > 0 && kept > request->_cutAt) {
                kept = request->_cutAt;
                request->_bodyCut = true;
            }
            request->_body.assign(fetch->data, kept);
        }
        if (size_t length = emscripten_fetch_get_response_headers_length(fetch); length > 0) {
            std::string raw(length + 1, '\0');
            emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
            char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
            for (char** p = pairs; p && p[0] && p[1]; p += 2) {
                std::string name = p[0], value = p[1];
                // The unpacked value keeps the blank after the colon and the line's end.
                const auto first = value.find_first_not_of(" \t");
                const auto last = value.find_last_not_of(" \t\r\n");
                value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
                request->_headers[name] = value;
            }
            emscripten_fetch_free_unpacked_response_headers(pairs);
        }
        std::string error;
        // Status 0: the browser refused or could not reach the address (network, CORS, certificate).
        if (fetch->status == 0) {
            error = "cannot reach " + request->_url + " (network, certificate or CORS)";
        } else if (fetch->status >= 400) {
            error = fetch->statusText[0] ? std::string(fetch->statusText) : std::to_string(fetch->status);
        }
        Detach(*request);
        request->Finish(std::move(error));
    }
}

void Http::Detach(HttpRequest& request) {
    auto* fetch = static_cast<emscripten_fetch_t*>(request._easy);
    if (!fetch) return;
    auto& client = C();
    request._easy = nullptr;
    request._postBody.clear();
    std::erase(client.finished, fetch);
    // Closing a fetch in flight aborts it.
    emscripten_fetch_close(fetch);
    client.active.erase(fetch);
}

void Http::CancelAll() {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (auto& [fetch, request] : C().active) requests.push_back(request);
    for (auto& request : requests) request->Abort();
}

int Http::activeCount() { return static_cast<int>(C().active.size()); }
