/*
 * Turns built-in plain texts into HTML pages and registers the routes that serve them. For each
 * request the handler picks a language from the query, then RenderPage splits the chosen text into
 * lines and wraps each by its shape. Text is escaped as it is appended, so the markup comes from
 * the code here alone. Nothing is cached between requests: a page is rendered anew each time.
 */
#include "Pages.h"

#include <cctype>
#include <vector>

#include "PageTexts.h"

namespace rovaro::server {
namespace {

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Needs digits, a dot, then a space: "12. Contact" is a heading, "3.5 million" is not, as a 5
// follows its dot. The cast keeps isdigit defined for the negative chars of UTF-8 text.
bool IsHeading(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    return i > 0 && i + 1 < line.size() && line[i] == '.' && line[i + 1] == ' ';
}

// The views point into `text`, which must outlive them. Blank lines are kept, but a final newline
// adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

constexpr std::string_view kStyle =
    "body{margin:0;background:#FFF7EC;color:#6B4A3A;font:17px/1.6 system-ui,sans-serif}"
    "main{max-width:720px;margin:0 auto;padding:32px 20px 48px}"
    "h1{color:#D9705B;font-size:28px;line-height:1.25;margin:0 0 4px}"
    "h2{font-size:19px;margin:28px 0 6px}"
    "p.date{color:#8C6A58;margin-top:0}ul{padding-left:22px}li{margin:4px 0}";

}  // namespace

// Compares whole pairs without percent-decoding: "x=1&lang=ko" gives "ko", while "lang=ko-KR"
// falls back to "en". A match anywhere wins, even after "lang=en".
std::string PageLanguage(std::string_view query) {
    while (!query.empty()) {
        size_t end = query.find('&');
        std::string_view pair = query.substr(0, end);
        if (pair == "lang=ko") return "ko";
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return "en";
}

std::string RenderPage(std::string_view text, std::string_view lang) {
    const std::vector<std::string_view> lines = Lines(text);
    const std::string title = lines.empty() ? std::string() : Escape(lines.front());
    std::string html = "<!DOCTYPE html>\n<html lang=\"" + std::string(lang) +
                       "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                       "content=\"width=device-width,initial-scale=1\"><title>" +
                       title + "</title><style>" + std::string(kStyle) + "</style></head><body><main>\n<h1>" +
                       title + "</h1>\n";
    bool inList = false;
    bool dated = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // A bare "- " has no content and is not an item.
        const bool item = line.size() > 2 && line.substr(0, 2) == "- ";
        // Runs before blank lines are skipped, so a blank line ends a list too, and items after it
        // open a new one.
        if (inList && !item) {
            html += "</ul>\n";
            inList = false;
        }
        if (line.empty()) continue;
        if (item) {
            if (!inList) html += "<ul>\n";
            inList = true;
            html += "<li>" + Escape(line.substr(2)) + "</li>\n";
        } else if (IsHeading(line)) {
            html += "<h2>" + Escape(line) + "</h2>\n";
        } else if (!dated) {
            // The line under the title is the date the document took effect.
            html += "<p class=\"date\">" + Escape(line) + "</p>\n";
            // Set once per page: the first line that is neither item nor heading takes the date
            // style, later ones are plain paragraphs.
            dated = true;
        } else {
            html += "<p>" + Escape(line) + "</p>\n";
        }
    }
    // A text that ends in an item leaves its list open.
    if (inList) html += "</ul>\n";
    html += "</main></body></html>\n";
    return html;
}

void AddPageRoutes(Router& router) {
    auto page = [](std::string_view ko, std::string_view en) {
        // The handler keeps views, not copies, so the texts must live as long as the route.
        return [ko, en](std::shared_ptr<const Request> request, Reply reply) {
            const std::string lang = PageLanguage(request->query);
            HttpResponse response = JsonResponse(request->http, http::status::ok, RenderPage(lang == "ko" ? ko : en, lang));
            // Replaces any content type already set, so that browsers render the body as HTML.
            response.set(http::field::content_type, "text/html; charset=utf-8");
            response.set(http::field::cache_control, "public, max-age=3600");
            reply(std::move(response));
        };
    };
    router.Add({http::verb::get, "/privacy", "GET /privacy", page(pages::kPrivacyKo, pages::kPrivacyEn), false});
    router.Add({http::verb::get, "/terms", "GET /terms", page(pages::kTermsKo, pages::kTermsEn), false});
}

}  // namespace rovaro::server
