#include "platform/HttpRequest.h"

#include <algorithm>

#include "platform/Http.h"

bool HttpHeaderLess::operator()(std::string_view a, std::string_view b) const {
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

HttpRequest::~HttpRequest() {
    // Http holds a request until it completes, so nothing is in flight here; this only guards
    // against a request torn down with the process.
    if (_easy) Http::Detach(*this);
}

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    auto it = _headers.find(name);
    return it == _headers.end() ? std::string() : it->second;
}

void HttpRequest::Abort() {
    if (_done) return;
    Http::Detach(*this);
    Fail("aborted");
}

void HttpRequest::Fail(std::string error) {
    _error = error.empty() ? std::string("request failed") : std::move(error);
    _done = true;
}

void HttpRequest::Finish(std::string error) {
    if (error.empty())
        _done = true;
    else
        Fail(std::move(error));
}
