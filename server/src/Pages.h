#pragma once
// The two documents the game links to, as web pages: GET /privacy and GET /terms, each in Korean
// with ?lang=ko and in English otherwise. The texts are built in, so the pages need nothing but
// the server.

#include <string>
#include <string_view>

#include "Router.h"

namespace rovaro::server {

void AddPageRoutes(Router& router);

// The page of a document text: its first line the title, lines starting "1." and so on headings,
// lines starting "- " list items, other lines paragraphs; every character HTML-escaped.
std::string RenderPage(std::string_view text, std::string_view lang);
// "ko" when the query asks for Korean, else "en".
std::string PageLanguage(std::string_view query);

}  // namespace rovaro::server
