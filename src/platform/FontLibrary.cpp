#include "platform/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <vector>

#include "platform/Debug.h"
#include "platform/MemoryUse.h"
#include "platform/FontMatch.h"
#include "platform/Resources.h"

namespace {

struct Library {
    bool loaded = false;
    std::string defaultName = "Arial.ttf";
    std::map<std::string, std::vector<std::string>, std::less<>> patterns;
    std::map<std::string, std::optional<FontLibrary::Face>, std::less<>> resolved;
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> open;  // file, index, size, bold
    std::map<std::pair<std::string, char32_t>, std::optional<FontLibrary::Face>> fallbacks;
    std::set<std::string> logged;
};

// Kept for the whole run, past static destruction: fonts may be asked for until the very end.
Library& Lib() {
    static Library* lib = new Library;
    return *lib;
}

void LogOnce(const std::string& line) {
    if (Lib().logged.insert(line).second) Debug::LogWarning(line);
}

void LoadConfig() {
    Library& lib = Lib();
    if (lib.loaded) return;
    lib.loaded = true;
    FontMatch::Init();
    if (!TTF_WasInit() && TTF_Init() != 0)
        Debug::LogError(std::string("cannot start the font engine: ") + TTF_GetError());
    auto file = Resources::FindFile("fonts.json", {""});
    auto text = file ? Resources::ReadFile(*file) : std::nullopt;
    if (!text) {
        Debug::LogError("fonts.json not found: every text uses a fallback face");
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("fonts") || !json["fonts"].is_object()) {
        Debug::LogError("fonts.json is not a font table: every text uses a fallback face");
        return;
    }
    if (json.contains("default") && json["default"].is_string()) lib.defaultName = json["default"];
    for (auto& [name, list] : json["fonts"].items()) {
        std::vector<std::string> pats;
        if (list.is_string()) pats.push_back(list);
        if (list.is_array()) {
            for (auto& p : list) {
                if (p.is_string()) pats.push_back(p);
            }
        }
        lib.patterns[name] = std::move(pats);
    }
}

TTF_Font* Open(const FontLibrary::Face& face, int pixelSize, bool bold) {
    Library& lib = Lib();
    auto key = std::make_tuple(face.file, face.index, pixelSize, bold);
    if (auto it = lib.open.find(key); it != lib.open.end()) return it->second;
    const int64_t before = MemoryUse::InUse();
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    MemoryUse::Add(MemoryUse::Part::Fonts, MemoryUse::InUse() - before);
    if (!font)
        LogOnce("cannot open the font " + face.file + ": " + TTF_GetError());
    else if (bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    lib.open[key] = font;
    return font;
}

}  // namespace

std::optional<FontLibrary::Face> FontLibrary::Resolve(std::string_view fontName) {
    LoadConfig();
    Library& lib = Lib();
    if (auto it = lib.resolved.find(fontName); it != lib.resolved.end()) return it->second;
    std::optional<Face> face;
    auto pats = lib.patterns.find(fontName);
    if (pats == lib.patterns.end() && fontName != lib.defaultName) {
        LogOnce("font " + std::string(fontName) + " is not in fonts.json, using " + lib.defaultName);
        face = Resolve(lib.defaultName);
    } else if (pats != lib.patterns.end()) {
        for (const auto& p : pats->second) {
            if ((face = FontMatch::Pattern(p))) break;
        }
    }
    if (!face) {
        face = FontMatch::WithChar(U'A');
        LogOnce("font " + std::string(fontName) + " has no installed face, using " +
                (face ? face->family : std::string("nothing")));
    }
    lib.resolved[std::string(fontName)] = face;
    return face;
}

TTF_Font* FontLibrary::Get(std::string_view fontName, int pixelSize, bool bold) {
    auto face = Resolve(fontName);
    if (!face) return nullptr;
    return Open(*face, std::clamp(pixelSize, 1, 512), bold);
}

std::u32string FontLibrary::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        char32_t cp;
        if (c < 0x80)
            extra = 0, cp = c;
        else if ((c & 0xE0) == 0xC0)
            extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, cp = c & 0x07;
        else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool FontLibrary::Covers(TTF_Font* font, std::string_view utf8, char32_t* firstMissing) {
    if (!font) return false;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
            if (firstMissing) *firstMissing = c;
            return false;
        }
    }
    return true;
}

TTF_Font* FontLibrary::ForText(std::string_view fontName, int pixelSize, std::string_view utf8, bool bold) {
    TTF_Font* font = Get(fontName, pixelSize, bold);
    char32_t missing = 0;
    if (!font || Covers(font, utf8, &missing)) return font;
    Library& lib = Lib();
    auto key = std::make_pair(std::string(fontName), missing);
    auto it = lib.fallbacks.find(key);
    if (it == lib.fallbacks.end()) it = lib.fallbacks.emplace(key, FontMatch::WithChar(missing)).first;
    if (!it->second) return font;
    LogOnce("font " + std::string(fontName) + " lacks some glyphs of a text, using " + it->second->family);
    TTF_Font* fallback = Open(*it->second, std::clamp(pixelSize, 1, 512), bold);
    return fallback ? fallback : font;
}

void FontLibrary::Shutdown() {
    Library& lib = Lib();
    for (auto& [key, font] : lib.open) {
        if (font) TTF_CloseFont(font);
    }
    lib = Library{};
}
