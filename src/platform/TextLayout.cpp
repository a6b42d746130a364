#include "platform/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/FontLibrary.h"
#include "platform/TextLayoutBreaks.h"

namespace {

bool IsHan(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

// Letters written without spaces between their syllables: a break between two of them must fall
// between words.
bool IsDense(char32_t c) {
    return IsHan(c) || IsKana(c) || IsHangul(c);
}

// Marks that never start a line.
bool IsClosing(char32_t c) {
    static const std::u32string closing = U"、。，．・：；？！）」』】〕〉》”’ー…,.!?;:)]}%";
    return closing.find(c) != std::u32string::npos;
}

// Marks that never end a line.
bool IsOpening(char32_t c) {
    static const std::u32string opening = U"「『（【〔〈《“‘([{";
    return opening.find(c) != std::u32string::npos;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

int Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The length of the dictionary word around each character (from the word marks).
std::vector<size_t> WordLengths(const std::vector<uint8_t>& word, size_t n) {
    std::vector<size_t> length(n, 1);
    size_t from = 0;
    for (size_t i = 1; i <= n; ++i) {
        if (!word[i] && i < n) continue;
        for (size_t k = from; k < i; ++k) length[k] = i - from;
        from = i;
    }
    return length;
}

// Units that stay together on a line: the text cut where the line rules and the dictionary both
// allow it, each unit carrying its trailing spaces.
std::vector<std::u32string> Units(std::u32string_view line) {
    std::vector<std::u32string> units;
    if (line.empty()) return units;
    const bool japanese = std::any_of(line.begin(), line.end(), IsKana);
    const text_breaks::Marks marks = text_breaks::Find(line, japanese);
    const std::vector<size_t> wordLength = WordLengths(marks.word, line.size());
    std::u32string cur;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0 && !cur.empty()) {
            const char32_t a = line[i - 1], b = line[i];
            bool may = marks.line[i] && !IsSpace(b) && !IsClosing(b) && !IsOpening(a);
            // Spaced scripts (Korean among them) break at their spaces only: no breaks after
            // hyphens, nor between a number and the Korean word it belongs to.
            if (may && ((!IsDense(a) && !IsDense(b)) || IsHangul(a) || IsHangul(b))) may = IsSpace(a);
            if (may && IsDense(a) && IsDense(b)) {
                may = marks.word[i];
                // A one-character dictionary word between Chinese characters is most often half of a
                // compound the dictionary does not know (大 + 聖堂): it stays with its neighbour.
                if (may && IsHan(a) && IsHan(b)) may = wordLength[i - 1] >= 2 && wordLength[i] >= 2;
            }
            if (may) units.push_back(std::move(cur)), cur.clear();
        }
        cur.push_back(line[i]);
    }
    if (!cur.empty()) units.push_back(std::move(cur));
    return units;
}

// Greedy lines of `units` no wider than maxWidth; a unit wider than the whole line is cut
// between characters.
std::vector<std::string> Wrap(TTF_Font* font, const std::vector<std::u32string>& units, int maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    for (const auto& unit : units) {
        std::string u8 = TextLayout::EncodeUtf8(unit);
        std::string trial = line + u8;
        if (line.empty() || Width(font, TrimRight(trial)) <= maxWidth) {
            line = std::move(trial);
        } else {
            lines.push_back(TrimRight(line));
            line = u8;
        }
        while (Width(font, TrimRight(line)) > maxWidth) {
            std::u32string chars = FontLibrary::DecodeUtf8(line);
            size_t fit = 1;
            while (fit < chars.size() &&
                   Width(font, TextLayout::EncodeUtf8(std::u32string_view(chars).substr(0, fit + 1))) <= maxWidth)
                ++fit;
            if (fit >= chars.size()) break;
            // Even a cut keeps closing marks with what they close and opening marks with what follows.
            while (fit > 1 && (IsClosing(chars[fit]) || IsOpening(chars[fit - 1]))) --fit;
            lines.push_back(TrimRight(TextLayout::EncodeUtf8(std::u32string_view(chars).substr(0, fit))));
            line = TextLayout::EncodeUtf8(std::u32string_view(chars).substr(fit));
        }
    }
    lines.push_back(TrimRight(line));
    return lines;
}

// A last line shorter than this share of the box reads as a leftover.
constexpr double kShortLastLine = 0.3;

// Greedy lines, evened out when the last would stand alone and short: the narrowest width that
// keeps the same number of lines spreads the words over them.
std::vector<std::string> BalancedWrap(TTF_Font* font, const std::vector<std::u32string>& units, int maxWidth) {
    std::vector<std::string> lines = Wrap(font, units, maxWidth);
    if (lines.size() < 2 || Width(font, lines.back()) >= maxWidth * kShortLastLine) return lines;
    // Never so narrow that a unit would have to be cut.
    int widest = 0;
    for (const auto& unit : units) widest = std::max(widest, Width(font, TrimRight(TextLayout::EncodeUtf8(unit))));
    if (widest > maxWidth) return lines;
    int lo = std::max(maxWidth / 2, widest), hi = maxWidth;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (Wrap(font, units, mid).size() == lines.size())
            hi = mid;
        else
            lo = mid + 1;
    }
    return Wrap(font, units, hi);
}

}  // namespace

std::string TextLayout::EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

TextLayout TextLayout::Build(TTF_Font* font, std::string_view utf8, int maxWidth, float lineSpacing) {
    TextLayout layout;
    if (!font) return layout;
    layout.lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    std::u32string all = FontLibrary::DecodeUtf8(utf8);
    std::erase(all, U'\r');
    auto push = [&](const std::string& text) {
        std::string t = TrimRight(text);
        layout.lines.push_back({t, Width(font, t)});
    };
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string_view para(all.data() + start, end - start);
        if (maxWidth <= 0) {
            push(EncodeUtf8(para));
        } else {
            for (const auto& line : BalancedWrap(font, Units(para), maxWidth)) push(line);
        }
        start = end + 1;
    }
    for (const auto& l : layout.lines) layout.width = std::max(layout.width, l.width);
    int n = static_cast<int>(layout.lines.size());
    layout.height = n > 0 ? (n - 1) * layout.lineHeight + TTF_FontHeight(font) : 0;
    return layout;
}
