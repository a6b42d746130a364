#include "platform/services/PlatformText.h"

namespace {
PlatformText::Lookup& TheLookup() {
    static PlatformText::Lookup lookup;
    return lookup;
}
PlatformText::FontSource& TheFont() {
    static PlatformText::FontSource font;
    return font;
}
}  // namespace

void PlatformText::Install(Lookup lookup, FontSource font) {
    TheLookup() = std::move(lookup);
    TheFont() = std::move(font);
}

void PlatformText::Uninstall() {
    TheLookup() = nullptr;
    TheFont() = nullptr;
}

std::string PlatformText::Get(std::string_view id, std::string_view english) {
    if (TheLookup()) {
        if (auto text = TheLookup()(id); text && !text->empty()) return *text;
    }
    return std::string(english);
}

std::string PlatformText::Font() {
    std::string font = TheFont() ? TheFont()() : std::string();
    return font.empty() ? "Fonts/Roboto-Medium" : font;
}
