#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/FontLibrary.h"
#include "platform/Node.h"
#include "platform/TextLayout.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

struct LanguageCase {
    const char* language;
    const char* font;
    const char* text;
};

// Each language in the face the game gives it, with the letters that trip fonts up.
const LanguageCase kLanguages[] = {
    {"Korean", "Fonts/BMDOHYEON_ttf", "랜드마크를 지어 보세요! 보물 상자, 힌트 0123"},
    {"Japanese", "Fonts/NotoSansJP-Bold", "ランドマークを建てよう！宝箱、ヒント。ゲーム"},
    {"SimplifiedChinese", "Arial.ttf", "建造这个国家的地标！宝藏、提示。游戏结束"},
    {"TraditionalChinese", "Arial.ttf", "建造這個國家的地標！寶藏、提示。遊戲結束"},
    {"German", "Fonts/Roboto-Medium", "Baue das Wahrzeichen! Größe, Straße, Äpfel, Übung, Öl"},
    {"Spanish", "Fonts/Roboto-Medium", "¡Construye el monumento! ¿Año? Canción, pingüino"},
    {"French", "Fonts/Roboto-Medium", "Bâtis le monument ! Château, où, Noël, garçon, œuvre"},
    {"English", "Fonts/Roboto-Medium", "Build the landmark!"},
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language << " in " << c.font; }

class FontCoverage : public ::testing::TestWithParam<LanguageCase> {};

}  // namespace

TEST_P(FontCoverage, EveryGlyphIsInTheLanguagesFace) {
    const auto& c = GetParam();
    TTF_Font* font = FontLibrary::Get(c.font, 24);
    ASSERT_NE(font, nullptr) << c.font;
    for (char32_t ch : FontLibrary::DecodeUtf8(c.text)) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(ch)))
            << c.language << ": U+" << std::hex << static_cast<uint32_t>(ch) << " missing in " << c.font;
    }
    // And the face drawn is the one fonts.json names, not a fallback.
    EXPECT_EQ(FontLibrary::ForText(c.font, 24, c.text), font);
}

INSTANTIATE_TEST_SUITE_P(Languages, FontCoverage, ::testing::ValuesIn(kLanguages),
                         [](const auto& p) { return std::string(p.param.language); });

TEST(Fonts, NamesResolveToTheInstalledFaces) {
    EXPECT_EQ(FontLibrary::Resolve("Fonts/Roboto-Medium")->family, "Roboto");
    EXPECT_EQ(FontLibrary::Resolve("Fonts/NotoSansJP-Bold")->family, "Noto Sans CJK JP");
    EXPECT_EQ(FontLibrary::Resolve("Fonts/BMDOHYEON_ttf")->family, "NanumSquareRound");
    EXPECT_EQ(FontLibrary::Resolve("Arial.ttf")->family, "Noto Sans CJK SC");
}

TEST(Fonts, MissingFaceOrGlyphsFallBackWithOneLogLine) {
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    // A name fonts.json does not know: the built-in face, logged once.
    EXPECT_NE(FontLibrary::Get("Fonts/NoSuchFont", 20), nullptr);
    EXPECT_NE(FontLibrary::Get("Fonts/NoSuchFont", 30), nullptr);
    EXPECT_EQ(Debug::Captured().size(), 1u);
    // Roboto has no Hangul: a face that has it draws the text, logged once.
    Debug::ClearCaptured();
    const char* korean = "보물 상자";
    TTF_Font* roboto = FontLibrary::Get("Fonts/Roboto-Medium", 20);
    EXPECT_FALSE(FontLibrary::Covers(roboto, korean));
    TTF_Font* used = FontLibrary::ForText("Fonts/Roboto-Medium", 20, korean);
    ASSERT_NE(used, nullptr);
    EXPECT_NE(used, roboto);
    EXPECT_TRUE(FontLibrary::Covers(used, korean));
    FontLibrary::ForText("Fonts/Roboto-Medium", 20, korean);
    EXPECT_EQ(Debug::Captured().size(), 1u);
    Debug::SetCapture(false);
}

TEST(Fonts, BrokenUtf8DecodesToReplacementCharacters) {
    EXPECT_EQ(FontLibrary::DecodeUtf8("a\xC3\xA4"), U"a\u00E4");
    EXPECT_EQ(FontLibrary::DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(FontLibrary::DecodeUtf8("\xFF"
                                      "b"),
              U"\uFFFDb");
    EXPECT_EQ(TextLayout::EncodeUtf8(FontLibrary::DecodeUtf8("日本 ok")), "日本 ok");
}

TEST(TextLayoutTest, WrapsAtSpacesBetweenCjkCharactersAndAtNewlines) {
    TTF_Font* latin = FontLibrary::Get("Fonts/Roboto-Medium", 20);
    TextLayout one = TextLayout::Build(latin, "Build the landmark of the country", 0);
    ASSERT_EQ(one.lines.size(), 1u);
    TextLayout wrapped = TextLayout::Build(latin, "Build the landmark of the country", one.width / 2);
    EXPECT_GE(wrapped.lines.size(), 2u);
    for (const auto& l : wrapped.lines) {
        EXPECT_LE(l.width, one.width / 2);
        EXPECT_NE(l.text.front(), ' ');
        EXPECT_NE(l.text.back(), ' ');
    }
    TTF_Font* cjk = FontLibrary::Get("Arial.ttf", 20);
    TextLayout chinese = TextLayout::Build(cjk, "建造这个国家的地标，宝藏与提示。", 100);
    EXPECT_GE(chinese.lines.size(), 2u);
    for (size_t i = 1; i < chinese.lines.size(); ++i) {
        EXPECT_NE(chinese.lines[i].text.rfind("，", 0), 0u) << "a line starts with a comma";
    }
    TextLayout lines = TextLayout::Build(latin, "one\ntwo\n\nfour", 0);
    EXPECT_EQ(lines.lines.size(), 4u);
    EXPECT_EQ(lines.height, 3 * lines.lineHeight + TTF_FontHeight(latin));
    TextLayout word = TextLayout::Build(latin, "Supercalifragilistic", 40);  // one word, too wide
    EXPECT_GE(word.lines.size(), 3u);
}

TEST(TextLayoutTest, PreferredHeightGrowsAsTheRectangleNarrows) {
    TextLayout::InstallMeasure();
    World::Get().Clear();
    Node& canvas = Node::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    Node& n = Node::Create("Label", &canvas);
    auto& rt = n.AddComponent<RectTransform>();
    auto& t = n.AddComponent<Text>();
    t.font = "Fonts/Roboto-Medium";
    t.fontSize = 30;
    t.text = "A treasure is hidden somewhere in this country";
    rt.sizeDelta = {2000, 50};
    float wide = t.preferredHeight();
    rt.sizeDelta = {200, 50};
    float narrow = t.preferredHeight();
    EXPECT_GT(wide, 25);
    EXPECT_GE(narrow, wide * 3);
    t.wrap = false;
    EXPECT_FLOAT_EQ(t.preferredHeight(), wide);
    World::Get().Clear();
}
