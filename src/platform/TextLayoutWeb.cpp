#ifdef __EMSCRIPTEN__
// The browser's own segmenter: ICU is not among the page's libraries, and the page's download
// stays small without its data.
#include <emscripten.h>

#include "platform/TextLayout.h"
#include "platform/TextLayoutBreaks.h"

extern "C" {
// web/library.js: marks word boundaries (code point indices 0..count) in `out`; 0 when the browser
// has no segmenter.
int rovaro_word_bounds(const char* utf8, uint8_t* out, int count);
}

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Chinese, Japanese and Korean letters, which write words without spaces between syllables.
bool IsDense(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

text_breaks::Marks text_breaks::Find(std::u32string_view text, bool) {
    Marks marks;
    const size_t n = text.size();
    marks.line.assign(n + 1, 0);
    marks.word.assign(n + 1, 0);
    const std::string utf8 = TextLayout::EncodeUtf8(text);
    if (!rovaro_word_bounds(utf8.c_str(), marks.word.data(), static_cast<int>(n))) {
        // No segmenter: every dense letter stands alone, as the line rules would have it.
        for (size_t i = 0; i <= n; ++i) marks.word[i] = 1;
    }
    // The line rules the layout needs from the library: after a run of spaces, after a hyphen
    // inside a word, and between dense letters.
    for (size_t i = 1; i < n; ++i) {
        const char32_t a = text[i - 1], b = text[i];
        marks.line[i] = (IsSpace(a) && !IsSpace(b)) || (a == U'-' && !IsSpace(b) && i >= 2 && !IsSpace(text[i - 2])) ||
                        (IsDense(a) || IsDense(b));
    }
    marks.line[0] = marks.line[n] = 1;
    return marks;
}
#endif
