#include "platform/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/FontLibrary.h"

namespace {

// Korean writes spaces between words and wraps there, like Latin text.
bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

// Characters a line may break between (Chinese, Japanese).
bool IsCjk(char32_t c) {
    if (IsHangul(c)) return false;
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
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

// Units that stay together on a line: a word with its trailing spaces, or one CJK character with
// the opening marks before it and the closing marks after it.
std::vector<std::u32string> Units(std::u32string_view line) {
    std::vector<std::u32string> units;
    std::u32string cur;
    for (size_t i = 0; i < line.size(); ++i) {
        char32_t c = line[i];
        if (IsSpace(c)) {
            cur.push_back(c);
            continue;
        }
        bool curEndsInSpace = !cur.empty() && IsSpace(cur.back());
        if (IsClosing(c) && !cur.empty()) {
            cur.push_back(c);
            continue;
        }
        bool curOnlyOpens = !cur.empty() && std::all_of(cur.begin(), cur.end(), IsOpening);
        if (curOnlyOpens) {
            cur.push_back(c);
            continue;
        }
        if (IsCjk(c) || curEndsInSpace || (!cur.empty() && IsCjk(cur.back()))) {
            if (!cur.empty()) units.push_back(std::move(cur));
            cur.clear();
        }
        cur.push_back(c);
    }
    if (!cur.empty()) units.push_back(std::move(cur));
    return units;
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
            std::string line;
            for (const auto& unit : Units(para)) {
                std::string u8 = EncodeUtf8(unit);
                std::string trial = line + u8;
                if (line.empty() || Width(font, TrimRight(trial)) <= maxWidth) {
                    line = std::move(trial);
                } else {
                    push(line);
                    line = u8;
                }
                // A unit wider than the whole line is cut between characters.
                while (Width(font, TrimRight(line)) > maxWidth) {
                    std::u32string chars = FontLibrary::DecodeUtf8(line);
                    size_t fit = 1;
                    while (fit < chars.size() &&
                           Width(font, EncodeUtf8(std::u32string_view(chars).substr(0, fit + 1))) <= maxWidth)
                        ++fit;
                    if (fit >= chars.size()) break;
                    push(EncodeUtf8(std::u32string_view(chars).substr(0, fit)));
                    line = EncodeUtf8(std::u32string_view(chars).substr(fit));
                }
            }
            push(line);
        }
        start = end + 1;
    }
    for (const auto& l : layout.lines) layout.width = std::max(layout.width, l.width);
    int n = static_cast<int>(layout.lines.size());
    layout.height = n > 0 ? (n - 1) * layout.lineHeight + TTF_FontHeight(font) : 0;
    return layout;
}
