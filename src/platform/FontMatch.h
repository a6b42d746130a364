#pragma once
// Finds installed font faces for FontLibrary: fontconfig on the desktop, the page's own font files
// in the browser (platform/web/WebFontMatch.cpp).

#include <optional>
#include <string>

#include "platform/FontLibrary.h"

namespace FontMatch {
// Once, before the first match.
void Init();
// The face a pattern such as "Roboto:style=Medium" names; nothing unless it is of that family.
std::optional<FontLibrary::Face> Pattern(const std::string& pattern);
// A face holding `c`, preferring a bold sans-serif one.
std::optional<FontLibrary::Face> WithChar(char32_t c);
}  // namespace FontMatch
