// A browser has no fontconfig: the page's data holds the game's faces as files in /fonts, listed in
// /fonts/faces.json ({"file", "index", "family", "style"} each, bold faces first) by the build.
#include <SDL_ttf.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Debug.h"
#include "platform/FontMatch.h"
#include "platform/Resources.h"

namespace {

struct Entry {
    FontLibrary::Face face;
    std::string style;
    TTF_Font* probe = nullptr;  // opened once to ask for glyphs
};

std::vector<Entry>& Faces() {
    static std::vector<Entry>* faces = new std::vector<Entry>;
    return *faces;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void FontMatch::Init() {
    const auto text = Resources::ReadFile("/fonts/faces.json", 1u << 20);
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_array()) {
        Debug::LogError("/fonts/faces.json is missing or not a list: texts have no face");
        return;
    }
    for (const auto& f : json) {
        if (!f.is_object() || !f.contains("file") || !f["file"].is_string()) continue;
        Entry e;
        e.face.file = "/fonts/" + f["file"].get<std::string>();
        e.face.index = f.value("index", 0);
        e.face.family = f.value("family", std::string());
        e.style = f.value("style", std::string());
        Faces().push_back(std::move(e));
    }
}

std::optional<FontLibrary::Face> FontMatch::Pattern(const std::string& pattern) {
    // "Family:style=Bold" or "Family"
    const auto colon = pattern.find(':');
    const std::string family = Lower(pattern.substr(0, colon));
    std::string style;
    if (colon != std::string::npos) {
        auto s = pattern.find("style=", colon);
        if (s != std::string::npos) style = Lower(pattern.substr(s + 6, pattern.find(':', s) - (s + 6)));
    }
    const Entry* any = nullptr;
    for (const auto& e : Faces()) {
        if (Lower(e.face.family) != family) continue;
        if (style.empty() || Lower(e.style) == style) return e.face;
        if (!any) any = &e;
    }
    if (any) return any->face;
    return std::nullopt;
}

std::optional<FontLibrary::Face> FontMatch::WithChar(char32_t c) {
    if (!TTF_WasInit() && TTF_Init() != 0) return std::nullopt;
    for (auto& e : Faces()) {
        if (!e.probe) e.probe = TTF_OpenFontIndex(e.face.file.c_str(), 16, e.face.index);
        if (e.probe && TTF_GlyphIsProvided32(e.probe, static_cast<Uint32>(c))) return e.face;
    }
    return std::nullopt;
}
