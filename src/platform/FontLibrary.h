#pragma once
// The game's fonts by their names ("Fonts/Roboto-Medium", the built-in "Arial.ttf"): fonts.json
// maps each name to fontconfig patterns of installed faces, tried in order. Open fonts are kept
// per (face, pixel size, bold) for the whole run. A name that resolves to no installed face, or a
// face that lacks glyphs of a text, falls back to an installed face that has them, with one log
// line per name and fallback.

#include <optional>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

class FontLibrary {
  public:
    struct Face {
        std::string file;
        int index = 0;
        std::string family;
    };

    // The face a game font name stands for; names fonts.json does not know use its default.
    static std::optional<Face> Resolve(std::string_view fontName);
    // The named font at a pixel size; null (logged once) when no face can be opened.
    static TTF_Font* Get(std::string_view fontName, int pixelSize, bool bold = false);
    // The named font if it has every glyph of `utf8`, else a face that has them.
    static TTF_Font* ForText(std::string_view fontName, int pixelSize, std::string_view utf8,
                             bool bold = false);
    // Whether `font` provides every glyph of the text (line breaks and spaces need none).
    static bool Covers(TTF_Font* font, std::string_view utf8, char32_t* firstMissing = nullptr);
    static std::u32string DecodeUtf8(std::string_view utf8);
    // Closes every font (end of the run, tests).
    static void Shutdown();
};
