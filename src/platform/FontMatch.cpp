#include "platform/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// fontconfig's best match for `pattern`, accepted only when it is of the family asked for (it
// always answers something).
std::optional<FontLibrary::Face> Match(FcPattern* pattern, bool requireFamily) {
    FcChar8* wanted = nullptr;
    std::string wantedFamily;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &wanted) == FcResultMatch)
        wantedFamily = reinterpret_cast<char*>(wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<FontLibrary::Face> face;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            std::string fam;
            bool familyOk = !requireFamily;
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
                if (i == 0) fam = reinterpret_cast<char*>(family);
                if (Lower(reinterpret_cast<char*>(family)) == Lower(wantedFamily)) familyOk = true;
            }
            if (familyOk) face = FontLibrary::Face{reinterpret_cast<char*>(file), index, fam};
        }
        FcPatternDestroy(match);
    }
    return face;
}

}  // namespace

void FontMatch::Init() {
    // fontconfig keeps its parsed configuration until FcFini; give it back at exit.
    if (FcInit()) std::atexit([] { FcFini(); });
}

std::optional<FontLibrary::Face> FontMatch::Pattern(const std::string& text) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
    if (!p) return std::nullopt;
    auto face = Match(p, true);
    FcPatternDestroy(p);
    return face;
}

// An installed face holding `c`, preferring a bold sans-serif face.
std::optional<FontLibrary::Face> FontMatch::WithChar(char32_t c) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:weight=bold"));
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, static_cast<FcChar32>(c));
    FcPatternAddCharSet(p, FC_CHARSET, set);
    FcPatternDel(p, FC_FAMILY);
    auto face = Match(p, false);
    FcCharSetDestroy(set);
    FcPatternDestroy(p);
    return face;
}

