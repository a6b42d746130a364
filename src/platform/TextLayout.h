#pragma once
// Breaks a UTF-8 text into lines that fit a width with a given font: where the text library's
// line rules allow (spaces, between Chinese and Japanese words, never before a closing mark nor
// after an opening one), inside a word only when the word alone is too wide, and always at '\n';
// a short leftover last line is evened out with the lines above it. Used to measure labels (Text's preferred size) and to draw them, so both
// agree. A value made for one layout; the renderer caches what it draws from it.

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

class TextLayout {
  public:
    struct Line {
        std::string text;
        int width = 0;  // pixels
    };

    std::vector<Line> lines;
    int lineHeight = 0;  // pixels between baselines, line spacing applied
    int width = 0;       // widest line
    int height = 0;

    // maxWidth 0: no wrapping, lines only at '\n'.
    static TextLayout Build(TTF_Font* font, std::string_view utf8, int maxWidth, float lineSpacing = 1.0f);
    // Installs the measure that Text uses for its preferred size, laid out at the font size in
    // canvas units (defined with Text, in ui/).
    static void InstallMeasure();
    static std::string EncodeUtf8(std::u32string_view text);
};
