#pragma once
// Which addresses the game may hand to the system's URL opener: web pages (http, https) and the
// mail composer (mailto), nothing else, so a bad address in a text table can never open a file
// or start a program.

#include <string>
#include <string_view>

class UrlPolicy {
public:
    // True for an http, https or mailto address without control characters or blanks; otherwise
    // false, with the reason in `why` when given.
    static bool IsOpenable(std::string_view url, std::string* why = nullptr);
    // The scheme before the first ':', lower-cased; empty when there is none.
    static std::string Scheme(std::string_view url);
};
