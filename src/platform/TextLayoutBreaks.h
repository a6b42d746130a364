#pragma once
// Where a text may break, as the platform's text library finds it: one mark per code point index
// 0..n (a break before that character). `line` holds the script's line-break opportunities
// (after spaces, between Chinese or Japanese phrases), `word` the ends of dictionary words.
// The desktop asks ICU (TextLayoutIcu.cpp), the browser its Intl.Segmenter (TextLayoutWeb.cpp).

#include <cstdint>
#include <string_view>
#include <vector>

namespace text_breaks {

struct Marks {
    std::vector<uint8_t> line, word;
};

// `japanese` asks for phrase breaks where the library knows them (particles stay with their word).
Marks Find(std::u32string_view text, bool japanese);

}  // namespace text_breaks
