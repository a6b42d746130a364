#ifndef __EMSCRIPTEN__
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "platform/Debug.h"
#include "platform/TextLayoutBreaks.h"

namespace {

std::unique_ptr<icu::BreakIterator> Make(bool line, const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(line ? icu::BreakIterator::createLineInstance(icu::Locale(locale), status)
                                                : icu::BreakIterator::createWordInstance(icu::Locale(locale), status));
    if (U_FAILURE(status)) {
        Debug::LogError(std::string("text breaks: ICU has no ") + (line ? "line" : "word") + " rules for " + locale +
                        " (" + u_errorName(status) + "); lines break at spaces only");
        return nullptr;
    }
    return it;
}

// Marks each boundary the iterator finds, counted in code points rather than UTF-16 units.
void MarkBoundaries(icu::BreakIterator* it, const icu::UnicodeString& text, const std::vector<int32_t>& codePointAt,
                    std::vector<uint8_t>& marks) {
    if (!it) return;
    it->setText(text);
    for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next())
        if (p >= 0 && p < static_cast<int32_t>(codePointAt.size()) && codePointAt[static_cast<size_t>(p)] >= 0)
            marks[static_cast<size_t>(codePointAt[static_cast<size_t>(p)])] = 1;
}

}  // namespace

text_breaks::Marks text_breaks::Find(std::u32string_view text, bool japanese) {
    // Made once: building an iterator loads its rules and dictionaries.
    static const auto line = Make(true, "und");
    static const auto phrase = Make(true, "ja@lw=phrase");
    static const auto word = Make(false, "und");
    Marks marks;
    marks.line.assign(text.size() + 1, 0);
    marks.word.assign(text.size() + 1, 0);
    const icu::UnicodeString u16 =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    // UTF-16 index -> code point index (-1 inside a surrogate pair).
    std::vector<int32_t> codePointAt(static_cast<size_t>(u16.length()) + 1, -1);
    int32_t unit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        codePointAt[static_cast<size_t>(unit)] = static_cast<int32_t>(i);
        unit += text[i] > 0xFFFF ? 2 : 1;
    }
    codePointAt[static_cast<size_t>(u16.length())] = static_cast<int32_t>(text.size());
    MarkBoundaries(japanese && phrase ? phrase.get() : line.get(), u16, codePointAt, marks.line);
    MarkBoundaries(word.get(), u16, codePointAt, marks.word);
    return marks;
}
#endif
